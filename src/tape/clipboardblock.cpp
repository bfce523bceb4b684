// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipboardblock.h"

#include <algorithm>
#include <string>

namespace {

// Converts between text, numbers as the tape shows them and calculator event codes, and packs
// events into the private clipboard block and back. shownNumberToEvents strips a shown number down
// to its own characters and passes them to TextToEvents. buildClipBlock joins a number's events
// with logged events, closes a trailing binary operator with equals and appends the end marker.
// ReadClipEvents reads events back up to that marker.
bool isExponentLetter(char c) { return c == 'E' || c == 'e'; }

bool startsWith(std::string_view text, std::size_t at, std::string_view part) {
  return !part.empty() && text.substr(at, part.size()) == part;
}

}  // namespace

std::vector<TCalcEvent> TextToEvents(std::string_view text, std::string_view decimalSeparator) {
  using namespace CalcEvent;
  std::vector<TCalcEvent> events;
  // A multi-byte decimal separator yields one event, so there is at most one event per byte and
  // this reservation is enough.
  events.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // A sign is a sign change where a number or an exponent begins.
    const bool signPlace = i == 0 || isExponentLetter(text[i - 1]);
    if (c >= '0' && c <= '9') {
      // A digit's event code is its value, 0 to 9.
      events.push_back(c - '0');
    } else if (startsWith(text, i, decimalSeparator)) {
      events.push_back(DecimalPoint);
      i += decimalSeparator.size();
      continue;
    } else if (isExponentLetter(c)) {
      events.push_back(Exponent);
    } else if (c == '+') {
      if (!signPlace) events.push_back(Add);
    } else if (c == '-') {
      events.push_back(signPlace ? CalcEvent::ChangeSign : Subtract);
    } else if (c == '(') {
      events.push_back(CalcEvent::ChangeSign);
    } else if (c == '*') {
      events.push_back(Multiply);
    } else if (c == '/') {
      events.push_back(Divide);
    } else if (c == '^') {
      events.push_back(Power);
    } else if (c == '=') {
      events.push_back(Equals);
    }
    ++i;
  }
  return events;
}

std::vector<TCalcEvent> shownNumberToEvents(std::string_view shown,
                                            const RegionalSettings& regional) {
  // Keep the number's own characters: digits, the decimal separator, the
  // exponent letter and the exponent's sign. A minus sign anywhere else, or an
  // opening parenthesis, marks the number negative.
  std::string number;
  bool negative = false;
  std::size_t i = 0;
  while (i < shown.size()) {
    // The currency symbol is skipped first, so an "e" in its letters is never kept as an exponent
    // key.
    if (startsWith(shown, i, regional.currencySymbol)) {
      i += regional.currencySymbol.size();
      continue;
    }
    if (startsWith(shown, i, regional.decimalSeparator)) {
      number += regional.decimalSeparator;
      i += regional.decimalSeparator.size();
      continue;
    }
    const char c = shown[i];
    // This looks at the kept number, not the raw text, so a sign counts as the exponent's only
    // directly after a kept E.
    const bool afterExponent = !number.empty() && isExponentLetter(number.back());
    if ((c >= '0' && c <= '9') || isExponentLetter(c) ||
        ((c == '-' || c == '+') && afterExponent)) {
      number += c;
    } else if (c == '-' || c == '(') {
      negative = true;
    }
    ++i;
  }
  // A leading "-" stands at position 0, where TextToEvents makes it ChangeSign: "(1.5E-3)" types
  // ChangeSign, 1, DecimalPoint, 5, Exponent, ChangeSign, 3.
  return TextToEvents(negative ? "-" + number : number, regional.decimalSeparator);
}

std::vector<std::uint8_t> buildClipBlock(std::span<const TCalcEvent> numberEvents,
                                         std::span<const TCalcEvent> logEvents) {
  std::vector<std::uint8_t> block;
  // The extra byte is for the end marker.
  block.reserve(numberEvents.size() + logEvents.size() + 1);
  for (TCalcEvent e : numberEvents) block.push_back(static_cast<std::uint8_t>(e));
  for (TCalcEvent e : logEvents) block.push_back(static_cast<std::uint8_t>(e));
  // Only the last byte before the marker is checked: events 5 and 13 become 5 and 40.
  if (!block.empty() && CalcEvent::isBinaryOperator(block.back())) block.back() = CalcEvent::Equals;
  block.push_back(ClipBlock::EndMarker);
  return block;
}

std::vector<TCalcEvent> ReadClipEvents(std::span<const std::uint8_t> block) {
  // With no marker, find returns the end and every byte is kept; an empty block gives no events.
  const auto end = std::find(block.begin(), block.end(), ClipBlock::EndMarker);
  return std::vector<TCalcEvent>(block.begin(), end);
}
