#pragma once

#include <optional>
#include <string_view>

#include "number.h"

// Converts an entry text to a number: blanks, an optional sign, digits with an
// optional decimal separator and fraction, an optional exponent ("e" or "E", an
// optional sign, digits that may be missing), blanks. At least one digit or the
// separator must follow the sign. The value is the decimal number correctly
// rounded to the extended format; it fails only when that rounds to infinity.
std::optional<Extended> TextToValue(std::string_view text, std::string_view decimalSeparator);
