// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

#include "number.h"

// Decimal digits held in place, so that formatting a number allocates nothing for
// them. Room for the 39 digits of the largest integer the exact conversion
// writes (below 2^128) and a carry.
class DigitRun {
 public:
  static constexpr std::size_t kCapacity = 40;

  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  char operator[](std::size_t i) const { return m_digits[i]; }
  char& operator[](std::size_t i) { return m_digits[i]; }
  char front() const { return m_digits[0]; }
  std::string_view view() const { return {m_digits, m_size}; }
  std::string_view substr(std::size_t from, std::size_t count = kCapacity) const {
    return view().substr(from, count);
  }

  void push_back(char digit) { m_digits[m_size++] = digit; }
  void append(std::string_view digits) {
    for (char digit : digits) push_back(digit);
  }
  void append(std::size_t count, char digit) {
    for (std::size_t i = 0; i < count; ++i) push_back(digit);
  }
  // Keeps the first `count` digits (count <= size()).
  void truncate(std::size_t count) { m_size = count; }
  void prepend(char digit) {
    for (std::size_t i = m_size; i > 0; --i) m_digits[i] = m_digits[i - 1];
    m_digits[0] = digit;
    ++m_size;
  }

 private:
  char m_digits[kCapacity] = {};
  std::size_t m_size = 0;
};

// A positive decimal number as significant digits and the power of ten of the
// first one: value = d0.d1d2... × 10^exponent. No leading or trailing zeros;
// empty digits mean zero.
struct DecimalDigits {
  DigitRun digits;
  int exponent = 0;

  bool isZero() const { return digits.empty(); }
};

// |x| rounded half away from zero to at most 18 significant digits, decided on
// the exact binary value. x must be finite.
DecimalDigits roundTo18Digits(Extended x);

// Rounds half away from zero to at most `count` significant digits (count may be
// zero or negative: the number then rounds to zero or up to one unit of the
// first place dropped).
DecimalDigits roundSignificant(const DecimalDigits& d, int count);

// Rounds half away from zero to `places` digits after the decimal point.
DecimalDigits roundDecimals(const DecimalDigits& d, int places);
