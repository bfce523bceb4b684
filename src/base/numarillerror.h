#pragma once

#include <stdexcept>

// The one error type of the core for file, settings, clipboard and
// conversion-data failures. Its message is the whole text the user sees: the
// desktop program shows it in a message box captioned "Numarill" (adding a full
// stop when the text lacks one), the terminal front end prints it.
class NumarillError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
