// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/conversionreporter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Whatever the icon, a report is written as its text with each CR LF turned into a line feed and
// one line feed after it.
TEST(ConversionReporter, StreamReporterPrintsPlainLines) {
  std::ostringstream out;
  StreamConversionReporter reporter(out);
  reporter.report("first\r\n\r\nsecond", MessageIcon::Error);
  reporter.report("third", MessageIcon::Information);
  EXPECT_EQ(out.str(), "first\n\nsecond\nthird\n");
}

}  // namespace
