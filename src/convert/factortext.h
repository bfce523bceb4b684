// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/number.h"
#include "engine/regionalsettings.h"

// Factor texts: one operation letter and a number, as "x12" (multiply by 12),
// "d0.3048" (divide by 0.3048) or "s1" (special calculation 1). The number uses
// the locale's decimal separator.
namespace FactorText {

// The operation letter in lower case, or '\0' for an empty text.
char operation(std::string_view text);

// Whether the text multiplies or divides, the two operations that compose.
bool composes(std::string_view text);

// The number after the letter read in the locale's format, or nothing when it is
// not a valid floating-point number.
std::optional<Extended> number(std::string_view text, std::string_view decimalSeparator);

// The message the load reports for a number that cannot be read.
std::string invalidNumberMessage(std::string_view numberText);

// A composed conversion before it is written as text.
struct Composed {
  char letter;
  Extended value;
};

// Composes the conversion A to B (t1) with B to C (t2) into the one for A to C.
// Both texts must compose. Products and quotients are computed in the extended
// type; a division by zero, an invalid operation or an overflow raises a
// NumarillError. Two mixed operations divide the larger number by the smaller,
// so that the result stays at least 1 for numbers of at least 1.
Composed composeValue(std::string_view t1, std::string_view t2, std::string_view decimalSeparator);
// The same with the two texts' numbers already read.
Composed composeValue(char op1, Extended a, char op2, Extended b);

// The factor text of a composed conversion: its letter and its number in the
// floating-point form without digit grouping.
std::string text(const Composed& composed, const RegionalSettings& regional);

// composeValue() written as text().
std::string compose(std::string_view t1, std::string_view t2, const RegionalSettings& regional);

// How many of the target unit make one of the source unit: the number, or its
// reciprocal for a text that divides. Used to order units from the smallest to
// the largest.
Extended sizeValue(std::string_view text, std::string_view decimalSeparator);
Extended sizeValue(char op, Extended number);

}  // namespace FactorText
