// SPDX-License-Identifier: GPL-3.0-or-later
#include "factortext.h"

#include <cmath>

#include "base/numarillerror.h"
#include "engine/numberformat.h"
#include "engine/textvalue.h"

namespace FactorText {

namespace {

// Reads the number after the operation letter or raises the load's message for it. The message
// quotes the text without its letter, so "xabc" gives "'abc' is not a valid floating point value".
Extended requireNumber(std::string_view text, std::string_view decimalSeparator) {
  if (std::optional<Extended> value = number(text, decimalSeparator)) return *value;
  throw NumarillError(invalidNumberMessage(text.empty() ? text : text.substr(1)));
}

// An overflow becomes an error here, so a composed factor is never written out as an infinite
// number.
Extended checkedResult(Extended value) {
  if (std::isinf(value)) throw NumarillError("Floating point overflow");
  return value;
}

Extended checkedProduct(Extended a, Extended b) { return checkedResult(a * b); }

Extended checkedQuotient(Extended a, Extended b) {
  // The divisor is tested before dividing because a floating-point division by zero yields an
  // infinity or NaN instead of failing. 0/0, or NaN over zero, counts as an invalid operation; any
  // other number over zero counts as a division by zero.
  if (b == 0) {
    if (a == 0 || std::isnan(a)) throw NumarillError("Invalid floating point operation");
    throw NumarillError("Floating point division by zero");
  }
  return checkedResult(a / b);
}

}  // namespace

char operation(std::string_view text) {
  if (text.empty()) return '\0';
  const char c = text[0];
  // Only A to Z are folded, so "X12" gives 'x' and "D3" gives 'd'.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool composes(std::string_view text) {
  const char op = operation(text);
  return op == 'x' || op == 'd';
}

std::optional<Extended> number(std::string_view text, std::string_view decimalSeparator) {
  if (text.empty()) return std::nullopt;
  // Everything after the first character is read, so a text made of the letter alone passes an
  // empty string on.
  return TextToValue(text.substr(1), decimalSeparator);
}

std::string invalidNumberMessage(std::string_view numberText) {
  return "'" + std::string(numberText) + "' is not a valid floating point value";
}

Composed composeValue(std::string_view t1, std::string_view t2, std::string_view decimalSeparator) {
  return composeValue(operation(t1), requireNumber(t1, decimalSeparator), operation(t2),
                      requireNumber(t2, decimalSeparator));
}

Composed composeValue(char op1, Extended a, char op2, Extended b) {
  const bool multiply1 = op1 == 'x';
  // Any letter other than 'x' is taken as a division here.
  const bool multiply2 = op2 == 'x';
  char letter;
  Extended value;
  if (multiply1 == multiply2) {
    // Two multiplications or two divisions in a row make one of the same kind.
    letter = multiply1 ? 'x' : 'd';
    value = checkedProduct(a, b);
  } else if (b >= a) {
    // Mixed: keep the number at least 1 by choosing the operation.
    letter = multiply1 ? 'd' : 'x';
    value = checkedQuotient(b, a);
  } else {
    letter = multiply1 ? 'x' : 'd';
    value = checkedQuotient(a, b);
  }
  return {letter, value};
}

std::string text(const Composed& composed, const RegionalSettings& regional) {
  return composed.letter + FormatNumber(DisplayMode::Ungrouped, composed.value, regional);
}

std::string compose(std::string_view t1, std::string_view t2, const RegionalSettings& regional) {
  return text(composeValue(t1, t2, regional.decimalSeparator), regional);
}

Extended sizeValue(std::string_view text, std::string_view decimalSeparator) {
  return sizeValue(operation(text), requireNumber(text, decimalSeparator));
}

Extended sizeValue(char op, Extended number) {
  // "d0.3048" gives 1/0.3048, about 3.28. "d0" raises a division by zero.
  return op == 'd' ? checkedQuotient(1, number) : number;
}

}  // namespace FactorText
