// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/tapecsv.h"

#include "engine/machine.h"
#include "tape/tapelist.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

char csvSeparator(const RegionalSettings& regional) {
  // Regions that write decimals with a comma get ';', so "1,5" is not split into two fields.
  return regional.decimalSeparator == "," ? ';' : ',';
}

std::string csvField(std::string_view text, char separator) {
  // Quoting is needed for the separator, a quote, CR or LF, or a space at either end. With ';' as
  // separator, "1,5" stays bare but "a;b" becomes "\"a;b\"".
  const bool quoted =
      text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos ||
      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quoted) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    // Each quote is written twice: x"y becomes "x""y" inside the enclosing quotes.
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

std::string machineNumber(Extended value, DisplayMode mode) {
  RegionalSettings plain;
  // These settings are fixed rather than taken from the user's region, so the machine column has
  // the same form everywhere.
  plain.decimalSeparator = ".";
  plain.thousandsSeparator = "";
  plain.currencySymbol = "";
  // The currency format shows two decimals; its symbol and its parentheses
  // are no part of the number.
  return FormatNumber(mode == DisplayMode::Currency ? DisplayMode::Fixed2 : mode, value, plain);
}

std::string_view csvLineKind(const TapeLine& line) {
  switch (line.LineOp) {
    case CalcEvent::Total:
      return "total";
    case CalcEvent::Error:
      return "error";
    case CalcEvent::Equals:
      return "result";
    case CalcEvent::MemoryClear:
    case CalcEvent::MemoryStore:
    case CalcEvent::MemoryAdd:
    case CalcEvent::MemorySubtract:
    case CalcEvent::MemoryRecall:
      return "memory";
    case CalcEvent::ClearEntry:
    case CalcEvent::ClearAll:
      return "clear";
    case CalcEvent::ChangeSign:
    case CalcEvent::SquareRoot:
    case CalcEvent::Reciprocal:
    case CalcEvent::Percent:
      return "function";
    case CalcEvent::Divide:
    case CalcEvent::Multiply:
    case CalcEvent::Subtract:
    case CalcEvent::Add:
    case CalcEvent::Power:
    case CalcEvent::NoOperator:
      return "entry";
    // Any operator not listed above, including codes added to CalcEvent later, is reported as
    // "other".
    default:
      return "other";
  }
}

std::string csvHeader(char separator) {
  std::string row;
  for (const std::string_view name : {"Line", "Number", "Value", "Operator", "Kind", "Note"}) {
    // The separator goes only between names, so the header has no trailing separator.
    if (!row.empty()) row += separator;
    row += name;
  }
  return row + std::string(kLineEnd);
}

std::string csvRow(const TapeList& tape, int index, const EngineContext& context, char separator) {
  const TapeLine& line = tape.line(index);
  // The Line column counts from 1, while index counts from 0.
  std::string row = std::to_string(index + 1);
  for (const std::string& field :
       {FormatValue(line.LineValue, context), machineNumber(line.LineValue, context.fixFloat),
        std::string(OpText(line.LineOp)), std::string(csvLineKind(line)), tape.note(index)}) {
    row += separator;
    row += csvField(field, separator);
  }
  return row + std::string(kLineEnd);
}

std::string tapeCsv(const TapeList& tape, const EngineContext& context) {
  const char separator = csvSeparator(context.regional);
  std::string text = csvHeader(separator);
  for (int i = 0; i < tape.count(); ++i) text += csvRow(tape, i, context, separator);
  return text;
}
