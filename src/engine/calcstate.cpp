// SPDX-License-Identifier: GPL-3.0-or-later
#include "calcstate.h"

#include "enginecontext.h"
#include "textvalue.h"

namespace {

// The most digits a typed number's mantissa holds.
constexpr int kMaxDigits = 18;

// Replaces the first (or every) occurrence of `from` in `text` by `to`; false
// when there is none. Builds a new string: GCC 12 warns falsely on in-place
// std::string::replace.
bool replaceText(std::string& text, std::string_view from, std::string_view to, bool all) {
  std::string out;
  std::size_t start = 0;
  bool found = false;
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start);
    out.append(to);
    start = at + from.size();
    found = true;
    if (!all) break;
  }
  if (!found) return false;
  out.append(text, start);
  text = std::move(out);
  return true;
}

}  // namespace

template <class Num>
BasicCalcState<Num> BasicCalcState<Num>::CreateLine(const BasicCalcState& source, Num lineValue) {
  BasicCalcState line = source;
  line.LineValue = lineValue;
  return line;
}

template <class Num>
void BasicCalcState<Num>::Reset() {
  LineValue = 0;
  Text = "0";
  Shown = DisplayMode::Float;
  Value = 0;
  Operand = 0;
  PendingOp = CalcEvent::NoOperator;
  LineOp = CalcEvent::NoOperator;
  State = csEntry;
}

template <class Num>
bool BasicCalcState<Num>::IsClear() const {
  return LineValue == 0 && Text == "0" && Value == 0 && Operand == 0 &&
         PendingOp == CalcEvent::NoOperator && State == csEntry;
}

template <class Num>
bool BasicCalcState<Num>::HasDecimalSeparator(const EngineContext& context) const {
  const std::string& separator = context.regional.decimalSeparator;
  // The usual one-byte separator is looked for as a byte, without a substring search.
  if (separator.size() == 1) return Text.find(separator.front()) != std::string::npos;
  return !separator.empty() && Text.find(separator) != std::string::npos;
}

template <class Num>
void BasicCalcState<Num>::ConvertText(const EngineContext& context) {
  // A lone "-" (or an empty text) is the start of a negative entry: negative zero.
  if (auto v = textToNumber<Num>(Text, context.regional.decimalSeparator)) {
    Value = *v;
  } else {
    Value = -Num(0);
  }
}

template <class Num>
void BasicCalcState<Num>::StartEntry(int digit) {
  Text.assign(1, char('0' + digit));
  Shown = DisplayMode::Float;
  Value = digit;
}

template <class Num>
bool BasicCalcState<Num>::AppendDigit(int digit, const EngineContext& context) {
  const char typed = char('0' + digit);
  if (Text == "0") {
    // The leading zero is replaced, so "0" then 0 stays "0"; no limit applies.
    Text.assign(1, typed);
    Value = digit;
    return true;
  }
  const std::string& separator = context.regional.decimalSeparator;
  // A number without an exponent, the usual case, takes the digit without
  // another parse: up to 18 digits, whatever sign and separator it has.
  if (const auto plain = readPlainNumber(Text, separator)) {
    if (plain->digitCount >= kMaxDigits) return false;
    Text.push_back(typed);
    Value = plainNumberValue<Num>(plain->withDigit(digit));
    return true;
  }
  // The length limit counts characters: 18 digits, plus the signs, the
  // separator and the "e" that the text may hold, plus 5 exponent digits.
  const bool hasExponent = HasExponent();
  std::size_t limit = kMaxDigits;
  std::size_t length = Text.size();
  if (HasDecimalSeparator(context)) {
    limit += 1;
    length -= separator.size() - 1;
  }
  if (Text.front() == '-') limit += 1;
  if (hasExponent && Text.find("e-") != std::string::npos) limit += 1;
  if (hasExponent) limit += 5;
  if (length >= limit) return false;

  // The digit is taken back when the number it makes is refused.
  Text.push_back(typed);
  // The exponent must stay valid with either sign, so that a later sign change of
  // the exponent always leaves a text that converts.
  if (hasExponent) {
    std::string flipped = Text;
    replaceText(flipped, "e", "e-", false);
    replaceText(flipped, "e--", "e", false);
    if (!textToNumber<Num>(flipped, separator)) {
      Text.pop_back();
      return false;
    }
  }
  const auto value = textToNumber<Num>(Text, separator);
  if (!value) {
    Text.pop_back();
    return false;
  }
  Value = *value;
  return true;
}

template <class Num>
void BasicCalcState<Num>::AppendPoint(const EngineContext& context) {
  Text += context.regional.decimalSeparator;
  ConvertText(context);
}

template <class Num>
void BasicCalcState<Num>::AppendExponent(const EngineContext& context) {
  Text += 'e';
  ConvertText(context);
}

template <class Num>
void BasicCalcState<Num>::ChangeSign(const EngineContext& context) {
  if (Text.find("e-") != std::string::npos) {
    replaceText(Text, "e-", "e", true);
  } else if (HasExponent()) {
    replaceText(Text, "e", "e-", true);
  } else if (Text.find('-') != std::string::npos) {
    replaceText(Text, "-", "", true);
  } else {
    Text = "-" + Text;
  }
  if (Text.empty()) Text = "0";
  ConvertText(context);
  if (Text == "-0") Text = "-";
}

template <class Num>
void BasicCalcState<Num>::Backspace(const EngineContext& context) {
  if (Text.size() > 1) {
    // The separator may be more than one byte; it goes as one character.
    const std::string& sep = context.regional.decimalSeparator;
    if (!sep.empty() && Text.size() >= sep.size() &&
        Text.compare(Text.size() - sep.size(), sep.size(), sep) == 0) {
      Text.erase(Text.size() - sep.size());
    } else {
      Text.pop_back();
    }
    if (Text.empty()) Text = "0";
  } else {
    Text = "0";
  }
  // "-5" loses its 5 and leaves "-": the start of a negative entry, whose value
  // is negative zero, the same as the sign key on "0" gives.
  ConvertText(context);
}

template <class Num>
void BasicCalcState<Num>::SetValue(Num x, const EngineContext& context) {
  Value = x;
  Text.clear();
  Shown = context.fixFloat;
}

template <class Num>
std::string BasicCalcState<Num>::displayText(const EngineContext& context) const {
  // Typed text is never empty: Reset, backspace and the sign key leave at least "0" or "-".
  return Text.empty() ? FormatNumber(Shown, Value, context.regional) : Text;
}

template class BasicCalcState<Extended>;
template class BasicCalcState<Decimal128>;
