// Copy, copy result and paste through the controller: the clipboard's text and
// private bytes, paste filtering with every option and separator setting, and
// the enabling of each command.
#include "controllerfixture.h"
#include "support/errorcapture.h"
#include "tape/clipboardblock.h"
#include "tape/tapefile.h"

namespace {

using Block = std::vector<std::uint8_t>;

class Clipboard : public ControllerTest {
 protected:
  void selectLines(const std::vector<int>& lines) {
    c.setSelection(lines);
    if (!lines.empty()) c.setCurrentLine(lines.front());
  }
  void pasteText(const std::string& text) {
    clipboard.setContents(text, nullptr);
    c.acEdPasteExecute();
  }
};

TEST_F(Clipboard, SelectedLinesRange) {
  EXPECT_EQ(c.SelectedLines(), std::nullopt) << "an empty tape copies nothing";
  keys("1+2+3+4+5=");  // lines 0..5
  struct Row {
    const char* name;
    std::vector<int> selected;
    std::optional<std::pair<int, int>> range;
  };
  const Row rows[] = {
      {"nothing selected: the whole tape", {}, std::pair{0, 5}},
      {"one line", {3}, std::pair{3, 3}},
      {"a run selected in any order", {4, 2, 3}, std::pair{2, 4}},
      {"run reaching the last line", {4, 5}, std::pair{4, 5}},
      {"a gap copies nothing", {1, 3}, std::nullopt},
      {"a later line after a run", {0, 1, 2, 5}, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    selectLines(row.selected);
    EXPECT_EQ(c.SelectedLines(), row.range);
  }
}

TEST_F(Clipboard, CopyPutsTextAndPrivateBlock) {
  struct Row {
    const char* name;
    DisplayMode mode;
    std::vector<int> selected;
    std::string text;
    Block block;
  };
  const Row rows[] = {
      {"whole tape",
       DisplayMode::Float,
       {},
       "12\t+\n3\t=\n15\tT\n",
       {0x01, 0x02, 0x0D, 0x03, 0x28, 0xFF}},
      {"first line: its operator becomes equals",
       DisplayMode::Float,
       {0},
       "12\t+\n",
       {0x01, 0x02, 0x28, 0xFF}},
      {"total line alone", DisplayMode::Float, {2}, "15\tT\n", {0x01, 0x05, 0x28, 0xFF}},
      {"last two lines", DisplayMode::Float, {1, 2}, "3\t=\n15\tT\n", {0x03, 0x28, 0xFF}},
      {"number typed as shown in fixed format",
       DisplayMode::Fixed2,
       {},
       "12.00\t+\n3.00\t=\n15.00\tT\n",
       {0x01, 0x02, 0x35, 0x00, 0x00, 0x0D, 0x03, 0x28, 0xFF}},
  };
  keys("12+3=");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    c.acFixFloatExecute(row.mode);
    selectLines(row.selected);
    c.acEdCopyExecute();
    EXPECT_EQ(clipboard.text(), row.text);
    ASSERT_TRUE(clipboard.hasPrivate());
    EXPECT_EQ(clipboard.privateBlock(), row.block);
  }
}

TEST_F(Clipboard, CopyOfFirstLineOfFirstEvent) {
  keys("+5=");  // the first line's event is the very first of the log
  ASSERT_EQ(c.tape().line(0).EventIndex, -1);
  selectLines({0});
  c.acEdCopyExecute();
  EXPECT_EQ(clipboard.privateBlock(), (Block{0x00, 0x28, 0xFF}));
}

TEST_F(Clipboard, CopyOfNegativeCurrencyTypesTheSign) {
  regional([](RegionalSettings& r) { r.negativeCurrencyPattern = 3; });  // "$1-"
  keys("5[+/-]+1=");
  c.acFixFloatExecute(DisplayMode::Currency);
  selectLines({0});
  c.acEdCopyExecute();
  EXPECT_EQ(clipboard.text(), "$5.00-\t+\n");
  EXPECT_EQ(clipboard.privateBlock(), (Block{20, 5, 53, 0, 0, 40, 0xFF}));
  c.acFilNewExecute();
  c.acEdPasteExecute();
  EXPECT_EQ(c.CalcState().Value, -5);
}

TEST_F(Clipboard, GapSelectionCopiesNothing) {
  keys("1+2+3+4=");
  clipboard.setContents("before", nullptr);
  selectLines({1, 3});
  c.acEdCopyExecute();
  EXPECT_EQ(clipboard.text(), "before");
  EXPECT_FALSE(clipboard.hasPrivate());
}

TEST_F(Clipboard, CopyAndPasteAreDisabledWhileChanging) {
  keys("12+3=");
  clipboard.setContents("7", nullptr);
  select(0);
  c.acTpNumExecute();
  EXPECT_FALSE(c.isActionEnabled(ActionId::acEdCopy));
  EXPECT_FALSE(c.isActionEnabled(ActionId::acEdPaste));
  EXPECT_TRUE(c.isActionEnabled(ActionId::acEdResult));
  c.acEdCopyExecute();
  EXPECT_EQ(clipboard.text(), "7");
  const auto log = c.EventLog();
  c.acEdPasteExecute();
  EXPECT_EQ(c.EventLog(), log);
  c.acEqualExecute();

  select(0);
  c.acTpOpExecute();
  EXPECT_FALSE(c.isActionEnabled(ActionId::acEdCopy));
  EXPECT_FALSE(c.isActionEnabled(ActionId::acEdPaste));
}

TEST_F(Clipboard, Enabling) {
  EXPECT_FALSE(c.isActionEnabled(ActionId::acEdCopy)) << "an empty tape";
  EXPECT_FALSE(c.isActionEnabled(ActionId::acEdPaste)) << "an empty clipboard";
  keys("1+");
  EXPECT_TRUE(c.isActionEnabled(ActionId::acEdCopy));
  clipboard.setContents("", nullptr);
  EXPECT_TRUE(c.isActionEnabled(ActionId::acEdPaste));
}

TEST_F(Clipboard, CopyResultTakesTheDisplay) {
  keys("12+3=");
  const Block block = {1, 0xFF};
  clipboard.setContents("x", &block);
  c.acEdResultExecute();
  EXPECT_EQ(clipboard.text(), "15");
  EXPECT_FALSE(clipboard.hasPrivate());
  keys("/0=");
  c.acEdResultExecute();
  EXPECT_EQ(clipboard.text(), "Division by zero");
}

TEST_F(Clipboard, PastedBlockRebuildsTheCopiedCalculation) {
  keys("12+3=");
  const auto before = tape();
  selectLines({});
  c.acEdCopyExecute();
  c.acFilNewExecute();
  c.acEdPasteExecute();
  EXPECT_EQ(tape(), before);
  EXPECT_EQ(view.display, "15");
  EXPECT_EQ(c.tape().current(), 2);
  EXPECT_EQ(c.tape().selectedIndexes(), std::vector<int>{2});
  expectLogReproducesTape();
}

TEST_F(Clipboard, PrivateBlockWinsOverText) {
  const Block block = {5, 13, 0xFF, 7};
  clipboard.setContents("99", &block);
  c.acEdPasteExecute();
  EXPECT_EQ(c.EventLog(), events("5+"));
}

TEST_F(Clipboard, NothingToPasteKeepsUndo) {
  keys("12+3=");
  select(1);
  c.acTpRollbackExecute();
  ASSERT_TRUE(c.isActionEnabled(ActionId::acTpUndo));
  const Block onlyMarker = {0xFF};
  clipboard.setContents("1", &onlyMarker);
  c.acEdPasteExecute();
  pasteText(" abc \r\n");
  EXPECT_TRUE(c.isActionEnabled(ActionId::acTpUndo));
  pasteText("4");
  EXPECT_FALSE(c.isActionEnabled(ActionId::acTpUndo))
      << "a pasted event ends the possibility to undo";
}

TEST_F(Clipboard, PastedTextTable) {
  struct Row {
    const char* name;
    std::string text;
    int where;
    int what;
    std::vector<std::string> tape;
    std::string display;
  };
  const std::string lines = "12\r\n34\r\n56\r\n";
  const Row rows[] = {
      {"lines joined by add", lines, 2, 0, {"12 +", "34 +"}, "56"},
      {"lines joined by multiply", lines, 2, 1, {"12 *", "34 *"}, "56"},
      {"lines as one number", lines, 0, 0, {}, "123456"},
      {"spaces, after each line: one number", "12 34 56", 2, 0, {}, "123456"},
      {"spaces, after each number", "12 34 56", 1, 2, {"12 -", "34 -"}, "56"},
      {"line feeds end lines", "12\n34\n56", 2, 0, {"12 +", "34 +"}, "56"},
      {"spreadsheet column with line feeds",
       "1,250.00\n380.50\n99.99\n",
       2,
       0,
       {"1,250 +", "380.5 +"},
       "99.99"},
      {"last operator counts", "12 - 3", 1, 0, {"12 +"}, "3"},
      {"pasted equals", "2*3=", 0, 0, {"2 *", "3 =", "6 T"}, "6"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    c.acFilNewExecute();
    c.setPasteOptions({PasteAddWhere(row.where), PasteAddWhat(row.what)});
    pasteText(row.text);
    EXPECT_EQ(tape(), row.tape);
    EXPECT_EQ(view.display, row.display);
    if (c.tape().count() > 0) {
      EXPECT_EQ(c.tape().current(), c.tape().count() - 1);
    }
  }
}

TEST_F(Clipboard, PastedTextWithSeparators) {
  struct Row {
    const char* name;
    std::string decimal;
    std::string thousands;
    std::string text;
    std::vector<TCalcEvent> log;
  };
  const Row rows[] = {
      {"negative exponent", ".", ",", "1.5E-3", {1, 53, 5, 43, 20, 3}},
      {"point thousands, comma decimal", ",", ".", "1.234,5", {1, 2, 3, 4, 53, 5}},
      {"comma thousands, point decimal", ".", ",", "1,234.5", {1, 2, 3, 4, 53, 5}},
      {"space thousands", ",", " ", "1 234,5", {1, 2, 3, 4, 53, 5}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    c.acFilNewExecute();
    regional([&](RegionalSettings& r) {
      r.decimalSeparator = row.decimal;
      r.thousandsSeparator = row.thousands;
    });
    pasteText(row.text);
    EXPECT_EQ(c.EventLog(), row.log);
  }
}

TEST_F(Clipboard, PasteBeyondWhatATapeHoldsIsRefusedBeforeFeeding) {
  keys("12+");
  const std::vector<TCalcEvent> log = c.EventLog();
  const std::size_t room = c.pasteRoom();
  ASSERT_EQ(room, TapeFile::MaxEvents - 3);
  const std::string tooMany = "The clipboard holds too much to paste: " + std::to_string(room + 1) +
                              " events, at most " + std::to_string(room) + " fit on the tape";
  struct Row {
    const char* name;
    std::string text;
    std::optional<Block> block;
    std::string message;
  };
  Block block(room + 1, 1);
  block.push_back(ClipBlock::EndMarker);
  const std::size_t longest = Controller::MaxPasteTextLength;
  const Row rows[] = {
      {"a block one event over", "", block, tooMany},
      {"a text one event over", std::string(room + 1, '7'), std::nullopt, tooMany},
      {"a text one event over after filtering", "5" + std::string(room, '+'), std::nullopt,
       tooMany},
      {"a text too long to read", std::string(longest + 1, ' '), std::nullopt,
       "The clipboard holds too much to paste: a text of " + std::to_string(longest + 1) +
           " characters, at most " + std::to_string(longest)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    clipboard.setContents(row.text, row.block ? &*row.block : nullptr);
    EXPECT_EQ(errorOf([&] { c.acEdPasteExecute(); }), row.message);
    EXPECT_EQ(c.EventLog(), log);
    EXPECT_EQ(c.tape().count(), 1);
  }

  // A long text with few typeable characters is counted after filtering.
  pasteText(std::string(room + 1, 'x') + "5");
  EXPECT_EQ(c.EventLog(), events("12+5"));
}

}  // namespace
