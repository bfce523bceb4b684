// SPDX-License-Identifier: GPL-3.0-or-later
#include "pastefilter.h"

namespace {

// Spaces and control characters: what trimming removes.
bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

bool isKept(char c) {
  switch (c) {
    case '*':
    case '+':
    case '-':
    case '/':
    case '=':
    case '^':
      return true;
    default:
      return isDigitChar(c);
  }
}

std::string withoutAll(std::string_view text, std::string_view part) {
  if (part.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i, part.size()) == part) {
      i += part.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The length of the UTF-8 character that starts with `lead` (1 for a stray
// continuation byte).
std::size_t utf8Length(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Whether the character at `at` (of `length` bytes) is a letter of a word: the
// Latin letters, accented ones included, and the letters of the Greek, Cyrillic,
// Hebrew, Arabic, Japanese, Chinese and Korean scripts. Signs, currency symbols
// and blanks are not.
bool isLetterAt(std::string_view text, std::size_t at, std::size_t length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (length == 1) return (lead >= 'A' && lead <= 'Z') || (lead >= 'a' && lead <= 'z');
  if (at + length > text.size()) return false;
  char32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k)
    code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  const auto in = [code](char32_t low, char32_t high) { return code >= low && code <= high; };
  return (in(0xC0, 0x24F) && code != 0xD7 && code != 0xF7) || in(0x370, 0x52F) ||
         in(0x5D0, 0x5EA) || in(0x620, 0x64A) || in(0x3040, 0x30FF) || in(0x4E00, 0x9FFF) ||
         in(0xAC00, 0xD7A3);
}

bool startsAt(std::string_view text, std::size_t at, std::string_view part) {
  return !part.empty() && at <= text.size() && text.substr(at, part.size()) == part;
}

// What each character of a text is, for the paste: a kept character as it is
// (the decimal separator whole), a line end as '\n' (CR LF, a lone LF or a lone
// CR: one each), a byte of a letter as 'a', anything else as ' '. An "e" or "E"
// is the exponent key, kept as 'e', only directly after a digit or the decimal
// separator and before a digit, or before a sign and a digit; elsewhere it is
// a letter.
std::string classified(std::string_view plain, std::string_view decimalSeparator) {
  std::string out;
  out.reserve(plain.size());
  std::size_t i = 0;
  while (i < plain.size()) {
    if (startsAt(plain, i, decimalSeparator)) {
      out += decimalSeparator;
      i += decimalSeparator.size();
      continue;
    }
    const char c = plain[i];
    if (c == '\r' || c == '\n') {
      ++i;
      if (c == '\r' && i < plain.size() && plain[i] == '\n') ++i;
      out += '\n';
      continue;
    }
    if (c == 'e' || c == 'E') {
      const bool afterNumber =
          i > 0 && (isDigitChar(plain[i - 1]) ||
                    (!decimalSeparator.empty() && i >= decimalSeparator.size() &&
                     plain.compare(i - decimalSeparator.size(), decimalSeparator.size(),
                                   decimalSeparator) == 0));
      const bool beforeDigits =
          (i + 1 < plain.size() && isDigitChar(plain[i + 1])) ||
          (i + 2 < plain.size() && (plain[i + 1] == '+' || plain[i + 1] == '-') &&
           isDigitChar(plain[i + 2]));
      out += afterNumber && beforeDigits ? c : 'a';
      ++i;
      continue;
    }
    if (isKept(c)) {
      out += c;
      ++i;
      continue;
    }
    // Every byte of another character stands for it: how many a character
    // leaves does not matter, as runs of blanks are removed or joined.
    const std::size_t length = utf8Length(static_cast<unsigned char>(c));
    const char mark = isLetterAt(plain, i, length) ? 'a' : ' ';
    for (std::size_t k = 0; k < length && i < plain.size(); ++k, ++i) out += mark;
  }
  return out;
}

// Counts the numbers of one classified line: runs of digits and decimal
// separators holding a digit, with their exponent.
int numbersIn(std::string_view line, std::string_view decimalSeparator) {
  int count = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    const bool separator = startsAt(line, i, decimalSeparator);
    if (!isDigitChar(line[i]) && !separator) {
      ++i;
      continue;
    }
    bool digit = false;
    while (i < line.size()) {
      if (isDigitChar(line[i])) {
        digit = true;
        ++i;
      } else if (startsAt(line, i, decimalSeparator)) {
        i += decimalSeparator.size();
      } else {
        break;
      }
    }
    // A kept exponent letter always stands between the number and its digits.
    if (i < line.size() && (line[i] == 'e' || line[i] == 'E')) {
      ++i;
      if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
      while (i < line.size() && isDigitChar(line[i])) ++i;
    }
    if (digit) ++count;
  }
  return count;
}

}  // namespace

std::string filterPasteText(std::string_view text, PasteOptions options,
                            std::string_view decimalSeparator,
                            std::string_view thousandsSeparator) {
  const PasteAddWhere addWhere = options.where;
  const int what = int(options.what);
  const char op = what >= 0 && what < int(PasteOperators.size()) ? PasteOperators[std::size_t(what)]
                                                                 : PasteOperators[0];

  std::string kept = classified(withoutAll(trimmed(text), thousandsSeparator), decimalSeparator);
  for (char& c : kept) {
    if (c == '\n')
      c = addWhere == PasteAddWhere::AfterLine ? op : ' ';
    else if (c == 'a')
      c = ' ';
  }

  const std::string_view middle = trimmed(kept);
  std::string result;
  result.reserve(middle.size());
  for (std::size_t k = 0; k < middle.size(); ++k) {
    const char c = middle[k];
    if (c != ' ') {
      result += c;
    } else if (addWhere == PasteAddWhere::AfterNumber && middle[k - 1] != ' ') {
      // The first space of a run stands for the whole run; trimming leaves no
      // space at either end, so middle[k - 1] exists.
      result += op;
    }
  }
  return result;
}

PastedText readPasteText(std::string_view text, PasteOptions options,
                         std::string_view decimalSeparator, std::string_view thousandsSeparator) {
  PastedText pasted;
  pasted.typed = filterPasteText(text, options, decimalSeparator, thousandsSeparator);
  const std::string kept = classified(withoutAll(text, thousandsSeparator), decimalSeparator);

  // The lines, counted from 1 as the clipboard holds them.
  int lineNumber = 0;
  int numberLines = 0;
  int severalNumbers = 0;  // the first line with several numbers
  int wordsBeside = 0;     // the first line with words beside its number
  std::size_t from = 0;
  while (from <= kept.size()) {
    std::size_t to = kept.find('\n', from);
    if (to == std::string::npos) to = kept.size();
    const std::string_view line = std::string_view(kept).substr(from, to - from);
    ++lineNumber;
    const int numbers = numbersIn(line, decimalSeparator);
    pasted.numbers += numbers;
    if (numbers > 0) {
      ++numberLines;
      if (numbers > 1 && severalNumbers == 0) severalNumbers = lineNumber;
      if (line.find('a') != std::string_view::npos && wordsBeside == 0) wordsBeside = lineNumber;
    }
    from = to + 1;
  }

  // Rows of a table: a guess at the column of amounts, or at which row is a
  // total, could give a plausible wrong sum.
  if (numberLines > 1 && (severalNumbers != 0 || wordsBeside != 0)) {
    pasted.refusal =
        severalNumbers != 0
            ? "The clipboard holds a table: line " + std::to_string(severalNumbers) +
                  " holds several numbers. Copy only the column of the amounts, without a "
                  "total, and paste again"
            : "The clipboard holds a table: line " + std::to_string(wordsBeside) +
                  " holds words beside its number (a label or a total). Copy only the column of "
                  "the amounts, without a total, and paste again";
    return pasted;
  }

  // Numbers that stand apart would be typed as one: the user chooses. Adding
  // them types "+" only where a run of blanks, line ends or words stands
  // between two numbers; an operator the text holds stays as it is.
  if (options.where == PasteAddWhere::Nothing && pasted.numbers > 1) {
    std::string marked =
        classified(withoutAll(trimmed(text), thousandsSeparator), decimalSeparator);
    for (char& c : marked)
      if (c == '\n' || c == 'a') c = ' ';
    const std::string_view middle = trimmed(marked);
    const auto endsNumber = [&](std::size_t end) {
      return isDigitChar(middle[end - 1]) ||
             (end >= decimalSeparator.size() &&
              startsAt(middle, end - decimalSeparator.size(), decimalSeparator));
    };
    const auto startsNumber = [&](std::size_t at) {
      return isDigitChar(middle[at]) || startsAt(middle, at, decimalSeparator);
    };
    std::string added;
    added.reserve(middle.size());
    std::size_t k = 0;
    while (k < middle.size()) {
      if (middle[k] != ' ') {
        added += middle[k++];
        continue;
      }
      // Trimming leaves no blank at either end: a run has a character on
      // both sides.
      const std::size_t runStart = k;
      while (middle[k] == ' ') ++k;
      if (endsNumber(runStart) && startsNumber(k)) {
        added += '+';
        pasted.asks = true;
      }
    }
    if (pasted.asks) pasted.addedUp = std::move(added);
  }
  return pasted;
}

std::string pasteQuestionText(int numbers) {
  return "The clipboard holds " + std::to_string(numbers) +
         " numbers. Add them up (+ after each line), paste them as one number, or cancel?";
}

PasteOptions pasteOptionsFromCodes(int where, int what) {
  const auto inRange = [](int value, int highest) { return value >= 0 && value <= highest; };
  return {
      inRange(where, int(PasteAddWhere::AfterLine)) ? PasteAddWhere(where) : PasteAddWhere::Nothing,
      inRange(what, int(PasteAddWhat::Divide)) ? PasteAddWhat(what) : PasteAddWhat::Add};
}
