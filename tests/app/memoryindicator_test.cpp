// SPDX-License-Identifier: GPL-3.0-or-later
// The memory indicator formats the memory only when the memory or the number
// format changed, yet always shows what the current format makes of it.
#include "controllerfixture.h"

namespace {

// A view that counts how often the memory indicator is set.
class CountingView : public ShownView {
 public:
  int memorySets = 0;
  void setMemoryIndicator(bool enabled, const MemoryHint& hint) override {
    ++memorySets;
    ShownView::setMemoryIndicator(enabled, hint);
  }
};

TEST(MemoryIndicator, FollowsMemoryAndFormat) {
  CountingView view;
  MemoryClipboard clipboard;
  Controller c(view, clipboard);
  const auto keys = [&](const std::string& text) {
    for (TCalcEvent event : parseKeyText(text).events) c.pressKey(event);
  };
  keys("1");
  EXPECT_EQ(view.memoryHint.shortHint, "Memory empty");
  keys("2.5[MS]");
  EXPECT_EQ(view.memoryHint.shortHint, "Memory = 12.5");
  const int sets = view.memorySets;
  keys("+1=*2=");
  EXPECT_EQ(view.memorySets, sets) << "events that leave the memory alone do not set it again";

  RegionalSettings comma;
  comma.decimalSeparator = ",";
  c.setRegionalSettings(comma);
  keys("+");
  EXPECT_EQ(view.memoryHint.shortHint, "Memory = 12,5") << "a new regional setting shows at once";
  c.acFixFloatExecute(DisplayMode::Fixed2);
  EXPECT_EQ(view.memoryHint.shortHint, "Memory = 12,50");
  keys("[MC]");
  EXPECT_EQ(view.memoryHint.shortHint, "Memory empty");
  keys("5[+/-][MS][MC]");
  EXPECT_EQ(view.memoryHint.shortHint, "Memory empty");
}

}  // namespace
