// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// The one error type of the core for file, settings, clipboard and
// conversion-data failures. Its message is the whole text the user sees: the
// desktop program shows it in a message box captioned "Numarill" (adding a full
// stop when the text lacks one), the terminal front end prints it.
class NumarillError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // A message whose cause can also be told alone, for a caller that puts the
  // failure in its own words ("Permission denied", "No space left on device").
  NumarillError(const std::string& message, std::string reason)
      : std::runtime_error(message), m_reason(std::move(reason)) {}

  // The cause alone; empty when the message gives none apart.
  const std::string& reason() const { return m_reason; }

 private:
  std::string m_reason;
};
