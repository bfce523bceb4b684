// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "base/numarillerror.h"

// The message of the NumarillError an action raises, or "(no error)" when it
// raises none, so that a test compares the message the user would see.
inline std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const NumarillError& e) {
    return e.what();
  }
  return "(no error)";
}
