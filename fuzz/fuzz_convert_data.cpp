// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion data file: load any bytes, then ask every question the convert
// options dialog asks.
#include <string_view>
#include <vector>

#include "base/numarillerror.h"
#include "convert/tconvertlist.h"
#include "fuzztarget.h"

namespace {

class CountingReporter : public ConversionReporter {
 public:
  void report(const std::string& text, MessageIcon) override { m_length += text.size(); }

 private:
  std::size_t m_length = 0;
};

void exercise(const TConvertList& list) {
  std::vector<UnitEntry> units;
  for (int c = 0; c < list.CategoryCount(); ++c) {
    (void)list.CategoryName(c);
    list.GetUnits(c, units);
    const int n = static_cast<int>(units.size());
    for (int from = 0; from < n && from < 64; ++from) {
      for (int to = 0; to < n && to < 64; ++to) {
        try {
          (void)list.GetFactor(c, from, to);
        } catch (const NumarillError&) {
          // A missing link is an answer, not a failure.
        }
      }
    }
  }
}

}  // namespace

int fuzzConvertData(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CountingReporter reporter;
  RegionalSettings regional;
  // The first byte picks the decimal separator, so both kinds of locale are met.
  if (size > 0 && (data[0] & 1)) {
    regional.decimalSeparator = ",";
    regional.thousandsSeparator = ".";
  }
  const TConvertList list = TConvertList::fromData(text, reporter, regional);
  exercise(list);
  return 0;
}

NUMARILL_FUZZ_ENTRY(fuzzConvertData)
