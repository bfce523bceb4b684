// SPDX-License-Identifier: GPL-3.0-or-later
#include "numberformat.h"

#include <algorithm>
#include <cmath>

#include "decimal128.h"
#include "decimaldigits.h"
#include "usualnumber.h"

namespace {

// Smallest magnitude written in fixed form and the start of the scientific form.
constexpr Extended kScientificAbove = 1e19L;
constexpr Extended kScientificBelow = 1e-19L;

int decimalsOf(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Fixed2:
      return 2;
    case DisplayMode::Fixed3:
      return 3;
    case DisplayMode::Fixed4:
      return 4;
    case DisplayMode::Float:
    case DisplayMode::Currency:
    case DisplayMode::Ungrouped:
      break;
  }
  return 18;  // "#" decimals: only the significant ones are written
}

bool padsDecimals(DisplayMode mode) {
  return mode == DisplayMode::Fixed2 || mode == DisplayMode::Fixed3 ||
         mode == DisplayMode::Fixed4 || mode == DisplayMode::Currency;
}

// Writes the digits of places [from, to) of d.d0d1d2... at `p` ('0' outside the
// significant digits) and returns the end. Whole runs are copied: the numbers
// are short, and a loop per digit costs more in its set-up than in its bytes.
char* writeDigits(char* p, std::string_view digits, int from, int to) {
  const int count = int(digits.size());
  const int zerosBefore = std::clamp(-from, 0, to - from);
  p = std::fill_n(p, zerosBefore, '0');
  from += zerosBefore;
  const int stop = std::min(to, count);
  if (from < stop) {
    p = std::copy_n(digits.data() + from, stop - from, p);
    from = stop;
  }
  return std::fill_n(p, std::max(to - from, 0), '0');
}

// Writes the fixed form of a rounded number at `p`, which has room for it, and
// returns its end: integer part (grouped unless the separator is empty), then
// `fractionDigits` digits of the fraction.
char* writeFixed(char* p, const DecimalDigits& d, int integerDigits, int fractionDigits,
                 std::string_view point, std::string_view thousands) {
  const std::string_view digits = d.digits.view();
  if (d.isZero() || d.exponent < 0) {
    *p++ = '0';
  } else {
    // Groups of three from the right: the first one may be shorter.
    int group = integerDigits % 3 == 0 ? 3 : integerDigits % 3;
    for (int i = 0; i < integerDigits; i += group, group = 3) {
      if (i > 0) p = std::copy(thousands.begin(), thousands.end(), p);
      p = writeDigits(p, digits, i, i + group);
    }
  }
  if (fractionDigits > 0) {
    p = std::copy(point.begin(), point.end(), p);
    p = writeDigits(p, digits, d.exponent + 1, d.exponent + 1 + fractionDigits);
  }
  return p;
}

// Appends the fixed form of a rounded number: integer part (grouped unless the
// separator is empty), then the fraction with `decimals` digits when padded, or
// with only its significant digits. An ordinary number is put together on the
// stack and appended at once.
void appendFixed(std::string& out, const DecimalDigits& d, int decimals, bool pad,
                 std::string_view point, std::string_view thousands) {
  const bool integerZero = d.isZero() || d.exponent < 0;
  const int integerDigits = integerZero ? 1 : d.exponent + 1;
  const int groups = thousands.empty() ? 0 : (integerDigits - 1) / 3;
  // The significant fraction digits, at most `decimals`; all of them when padded.
  int fractionDigits = 0;
  if (!d.isZero()) {
    const int last = int(d.digits.size()) - 1;  // index of the last significant digit
    fractionDigits = std::clamp(last - d.exponent, 0, decimals);
  }
  if (pad) fractionDigits = decimals;
  const std::size_t size = std::size_t(integerDigits) + std::size_t(groups) * thousands.size() +
                           (fractionDigits > 0 ? point.size() + std::size_t(fractionDigits) : 0);
  char local[64];
  if (size <= sizeof local) {
    out.append(local, writeFixed(local, d, integerDigits, fractionDigits, point, thousands));
    return;
  }
  const std::size_t start = out.size();
  out.resize(start + size);
  writeFixed(out.data() + start, d, integerDigits, fractionDigits, point, thousands);
}

std::string fixedText(const DecimalDigits& d, int decimals, bool pad, std::string_view point,
                      std::string_view thousands) {
  std::string text;
  appendFixed(text, d, decimals, pad, point, thousands);
  return text;
}

// One non-zero digit, the decimals, "e", the exponent's sign and its digits.
std::string scientificText(const DecimalDigits& rounded18, DisplayMode mode,
                           const std::string& point) {
  const int decimals =
      mode == DisplayMode::Float || mode == DisplayMode::Ungrouped ? 17 : decimalsOf(mode);
  const DecimalDigits m = roundSignificant(rounded18, decimals + 1);
  std::string fraction(m.digits.size() > 1 ? m.digits.substr(1) : std::string_view());
  if (padsDecimals(mode)) fraction.append(std::size_t(decimals) - fraction.size(), '0');
  std::string text(m.digits.substr(0, 1));
  if (!fraction.empty()) text += point + fraction;
  text += m.exponent < 0 ? "e-" : "e+";
  text += std::to_string(std::abs(m.exponent));
  return text;
}

// The general form for numbers of 1e18 and more that are not written in the
// scientific form: up to `significant` digits and "E" with the plain exponent.
std::string generalText(const DecimalDigits& rounded18, int significant, const std::string& point) {
  const DecimalDigits g = roundSignificant(rounded18, significant);
  std::string text(g.digits.substr(0, 1));
  if (g.digits.size() > 1) {
    text += point;
    text += g.digits.substr(1);
  }
  return text + "E" + std::to_string(g.exponent);
}

std::string currencyText(const std::string& number, bool negative, const RegionalSettings& r) {
  const std::string& s = r.currencySymbol;
  if (!negative) {
    switch (r.positiveCurrencyPattern) {
      case 1:
        return number + s;
      case 2:
        return s + " " + number;
      case 3:
        return number + " " + s;
      default:
        return s + number;
    }
  }
  switch (r.negativeCurrencyPattern) {
    case 1:
      return "-" + s + number;
    case 2:
      return s + "-" + number;
    case 3:
      return s + number + "-";
    case 4:
      return "(" + number + s + ")";
    case 5:
      return "-" + number + s;
    case 6:
      return number + "-" + s;
    case 7:
      return number + s + "-";
    case 8:
      return "-" + number + " " + s;
    case 9:
      return "-" + s + " " + number;
    case 10:
      return number + " " + s + "-";
    case 11:
      return s + " " + number + "-";
    case 12:
      return s + " -" + number;
    case 13:
      return number + "- " + s;
    case 14:
      return "(" + s + " " + number + ")";
    case 15:
      return "(" + number + " " + s + ")";
    default:
      return "(" + s + number + ")";
  }
}

}  // namespace

DisplayMode displayModeFromCode(int code) {
  return code >= 0 && code <= int(DisplayMode::Currency) ? DisplayMode(code) : DisplayMode::Float;
}

std::string FormatNumber(DisplayMode mode, Extended x, const RegionalSettings& regional) {
  // The usual numbers take the quick way; it gives the general way's text.
  char text[kUsualMagnitudeRoom + 1];
  // A number that is zero once rounded shows no sign; only zero is, here.
  const bool negative = std::signbit(x) && x != 0;
  if (mode == DisplayMode::Currency) {
    if (const char* end = writeUsualMagnitude(text, x, 2, true, regional.decimalSeparator,
                                              regional.thousandsSeparator))
      return currencyText(std::string(text, std::size_t(end - text)), negative, regional);
  } else {
    text[0] = '-';
    char* const start = negative ? text + 1 : text;
    const std::string_view thousands =
        mode == DisplayMode::Ungrouped ? std::string_view() : regional.thousandsSeparator;
    if (const char* end = writeUsualMagnitude(start, x, decimalsOf(mode), padsDecimals(mode),
                                              regional.decimalSeparator, thousands))
      return std::string(text, std::size_t(end - text));
  }
  return formatNumberGeneral(mode, x, regional);
}

std::string formatNumberGeneral(DisplayMode mode, Extended x, const RegionalSettings& regional) {
  const Extended magnitude = std::fabs(x);
  const bool scientific =
      magnitude >= kScientificAbove || (magnitude != 0 && magnitude <= kScientificBelow);
  return formatDigits(mode, std::signbit(x), roundTo18Digits(x), scientific, regional);
}

std::string FormatNumber(DisplayMode mode, Decimal128 x, const RegionalSettings& regional) {
  // The exact decimal value: its 18 significant digits rounded half away from
  // zero, and the scientific form from 10^19 and up to 10^-19, as the binary
  // numbers have them.
  const DecimalDigits exact = exactDigits(x);
  const bool scientific =
      !exact.isZero() && (exact.exponent >= 19 || exact.exponent < -19 ||
                          (exact.exponent == -19 && exact.digits.view() == "1"));
  return formatDigits(mode, x.signBit(), roundSignificant(exact, 18), scientific, regional);
}

std::string formatDigits(DisplayMode mode, bool negative, const DecimalDigits& rounded,
                         bool scientific, const RegionalSettings& regional) {
  const std::string& point = regional.decimalSeparator;
  const bool large = !rounded.isZero() && rounded.exponent >= 18;
  const std::string sign = negative ? "-" : "";

  if (mode == DisplayMode::Currency) {
    if (large) return sign + generalText(rounded, 18, point);
    const DecimalDigits cents = roundDecimals(rounded, 2);
    const std::string number = fixedText(cents, 2, true, point, regional.thousandsSeparator);
    return currencyText(number, negative && !cents.isZero(), regional);
  }

  if (scientific) return sign + scientificText(rounded, mode, point);
  if (large) return sign + generalText(rounded, 15, point);

  const int decimals = decimalsOf(mode);
  const DecimalDigits fixed = roundDecimals(rounded, decimals);
  const std::string_view thousands =
      mode == DisplayMode::Ungrouped ? std::string_view() : regional.thousandsSeparator;
  // A number that rounds to zero shows no sign.
  std::string text(negative && !fixed.isZero() ? "-" : "");
  appendFixed(text, fixed, decimals, padsDecimals(mode), point, thousands);
  return text;
}
