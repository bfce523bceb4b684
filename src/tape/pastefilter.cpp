#include "pastefilter.h"

namespace {

// Spaces and control characters: what trimming removes.
bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

bool isKept(char c) {
  switch (c) {
    case '*':
    case '+':
    case '-':
    case '/':
    case '=':
    case 'E':
    case '^':
    case 'e':
      return true;
    default:
      return c >= '0' && c <= '9';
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

}  // namespace

std::string filterPasteText(std::string_view text, PasteOptions options,
                            std::string_view decimalSeparator,
                            std::string_view thousandsSeparator) {
  const PasteAddWhere addWhere = options.where;
  const int what = int(options.what);
  const char op = what >= 0 && what < int(PasteOperators.size()) ? PasteOperators[std::size_t(what)]
                                                                 : PasteOperators[0];

  const std::string plain = withoutAll(trimmed(text), thousandsSeparator);

  std::string kept;
  kept.reserve(plain.size());
  std::size_t i = 0;
  while (i < plain.size()) {
    // The decimal separator may be several bytes; it stays whole.
    if (!decimalSeparator.empty() &&
        plain.compare(i, decimalSeparator.size(), decimalSeparator) == 0) {
      kept += decimalSeparator;
      i += decimalSeparator.size();
      continue;
    }
    const char c = plain[i++];
    if (c == '\r' || c == '\n') {
      // A line ends with CR LF, a lone LF or a lone CR, whatever program
      // wrote the text; CR LF is one line end.
      if (c == '\r' && i < plain.size() && plain[i] == '\n') ++i;
      kept += addWhere == PasteAddWhere::AfterLine ? op : ' ';
    } else {
      // Every byte of another character becomes a space; how many spaces a
      // character leaves does not matter, as runs of spaces are removed or
      // joined below.
      kept += isKept(c) ? c : ' ';
    }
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

PasteOptions pasteOptionsFromCodes(int where, int what) {
  const auto inRange = [](int value, int highest) { return value >= 0 && value <= highest; };
  return {
      inRange(where, int(PasteAddWhere::AfterLine)) ? PasteAddWhere(where) : PasteAddWhere::Nothing,
      inRange(what, int(PasteAddWhat::Divide)) ? PasteAddWhat(what) : PasteAddWhat::Add};
}
