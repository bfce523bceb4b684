// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "convert/conversionreporter.h"

// Keeps every message of a conversion load, in order.
class RecordingReporter : public ConversionReporter {
 public:
  struct Message {
    std::string text;
    MessageIcon icon;
  };
  void report(const std::string& text, MessageIcon icon) override {
    messages.push_back({text, icon});
  }
  std::vector<Message> messages;
};
