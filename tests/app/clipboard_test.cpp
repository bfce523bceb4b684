// SPDX-License-Identifier: GPL-3.0-or-later
// Copy, copy result and paste through the controller: the clipboard's text and
// private bytes, paste filtering with every option and separator setting, and
// the enabling of each command.
#include "controllerfixture.h"
#include "support/errorcapture.h"
#include "tape/clipboardblock.h"
#include "tape/tapefile.h"

namespace {

using Block = std::vector<std::uint8_t>;

// Helpers for setting the selection and answering paste questions.
class Clipboard : public ControllerTest {
 protected:
  void selectLines(const std::vector<int>& lines) {
    c.setSelection(lines);
    if (!lines.empty()) c.setCurrentLine(lines.front());
  }
  // Pastes a text; a question the paste asks gets `answer`.
  void pasteText(const std::string& text,
                 Controller::PasteAnswer answer = Controller::PasteAnswer::AsOneNumber) {
    clipboard.setContents(text, nullptr);
    // Only a paste that returns PasteQuestion gets an answer. Any other outcome is left as it is.
    if (c.acEdPasteExecute() == CommandNeeds::PasteQuestion) c.answerPaste(answer);
  }
};

// An empty tape gives nullopt, and no selection covers the whole tape. Otherwise the selected
// lines must form one gap-free run, in any order, and give {lowest, highest}.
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

// The text puts a tab between number and operator and ends each line with a line feed. Numbers
// follow the display format, so Fixed2 gives "12.00". The private block follows the display format
// too.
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
  // All rows copy from the same tape, and each row sets its own format and selection first.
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
  // With pattern 3, a negative amount shows as "$1-". The copied text keeps that form, and pasting
  // the block into a new tape gives -5 again.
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

// A selection with a gap leaves the clipboard exactly as it was, with its text and without a
// private block.
TEST_F(Clipboard, GapSelectionCopiesNothing) {
  keys("1+2+3+4=");
  clipboard.setContents("before", nullptr);
  selectLines({1, 3});
  c.acEdCopyExecute();
  EXPECT_EQ(clipboard.text(), "before");
  EXPECT_FALSE(clipboard.hasPrivate());
}

// During a number change, copy and paste are disabled, while copy result stays enabled. Calling
// either command anyway changes nothing: the clipboard keeps "7" and the log is unchanged.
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
  // Equals ends the number change, so an operator change can start.
  c.acEqualExecute();

  select(0);
  c.acTpOpExecute();
  EXPECT_FALSE(c.isActionEnabled(ActionId::acEdCopy));
  EXPECT_FALSE(c.isActionEnabled(ActionId::acEdPaste));
}

TEST_F(Clipboard, Enabling) {
  // Copy needs a line. Paste is enabled once the clipboard has been set, even to an empty text.
  EXPECT_FALSE(c.isActionEnabled(ActionId::acEdCopy)) << "an empty tape";
  EXPECT_FALSE(c.isActionEnabled(ActionId::acEdPaste)) << "an empty clipboard";
  keys("1+");
  EXPECT_TRUE(c.isActionEnabled(ActionId::acEdCopy));
  clipboard.setContents("", nullptr);
  EXPECT_TRUE(c.isActionEnabled(ActionId::acEdPaste));
}

TEST_F(Clipboard, CopyResultTakesTheDisplay) {
  keys("12+3=");
  // Copy result replaces the text and drops any private block. An error is copied as shown, e.g.
  // "Division by zero".
  const Block block = {1, 0xFF};
  clipboard.setContents("x", &block);
  c.acEdResultExecute();
  EXPECT_EQ(clipboard.text(), "15");
  EXPECT_FALSE(clipboard.hasPrivate());
  keys("/0=");
  c.acEdResultExecute();
  EXPECT_EQ(clipboard.text(), "Division by zero");
}

// Copying the whole tape and pasting it into a new one rebuilds the same lines. The total line (2)
// is then current and selected, and the display shows 15.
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
  // When a block is present, the text "99" is ignored, and only events("5+") reach the log, so the
  // 7 after 0xFF is not fed either.
  const Block block = {5, 13, 0xFF, 7};
  clipboard.setContents("99", &block);
  c.acEdPasteExecute();
  EXPECT_EQ(c.EventLog(), events("5+"));
}

TEST_F(Clipboard, NothingToPasteKeepsUndo) {
  keys("12+3=");
  select(1);
  // A rollback makes Undo possible. Pasting nothing typeable, such as a block of 0xFF alone or
  // text with no digits, keeps it. Pasting "4" feeds an event and ends it.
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

// where and what are cast from ints. As the rows show, where 0 pastes one number, 1 adds after
// each number and 2 adds after each line, while what 0, 1 and 2 give +, * and -.
TEST_F(Clipboard, PastedTextTable) {
  struct Row {
    const char* name;
    std::string text;
    int where;
    int what;
    std::vector<std::string> tape;
    std::string display;
  };
  // Every line ends in CR LF. Each row starts a new tape, so rows do not affect each other.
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
    // A pasted text that leaves lines on the tape always makes the last line current.
    if (c.tape().count() > 0) {
      EXPECT_EQ(c.tape().current(), c.tape().count() - 1);
    }
  }
}

// Without additions, numbers that stand apart ask before anything is fed;
// each answer of the question, and the texts a table gives.
TEST_F(Clipboard, NumbersThatStandApartAskFirst) {
  using Answer = Controller::PasteAnswer;
  // The question counts the numbers found. The column below holds 3, and only that row's text is
  // compared.
  const std::string question =
      "The clipboard holds 3 numbers. Add them up (+ after each line), paste them as one "
      "number, or cancel?";
  struct Row {
    const char* name;
    std::string text;
    Answer answer;
    std::vector<std::string> tape;
    std::string display;
  };
  const std::string column = "1,250.00\n380.50\n99.99\n";
  // AsOneNumber joins every digit and point it finds into "1250.00380509999". Cancel feeds
  // nothing, so the display shows 0. A header word such as "Amount" is skipped, and operators in
  // the text are kept.
  const Row rows[] = {
      {"add them", column, Answer::AddThem, {"1,250 +", "380.5 +"}, "99.99"},
      {"as one number", column, Answer::AsOneNumber, {}, "1250.00380509999"},
      {"cancel", column, Answer::Cancel, {}, "0"},
      {"add them, carriage returns and line feeds",
       "12\r\n34\r\n56\r\n",
       Answer::AddThem,
       {"12 +", "34 +"},
       "56"},
      {"add them, lone carriage returns", "12\r34\r56", Answer::AddThem, {"12 +", "34 +"}, "56"},
      {"add them, a header row", "Amount\n12\n34\n56", Answer::AddThem, {"12 +", "34 +"}, "56"},
      {"add them keeps the text's own operators",
       "12 * 34 56",
       Answer::AddThem,
       {"12 *", "34 +"},
       "56"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    c.acFilNewExecute();
    c.setPasteOptions({});
    clipboard.setContents(row.text, nullptr);
    ASSERT_EQ(c.acEdPasteExecute(), CommandNeeds::PasteQuestion);
    // The question is asked before any event is fed, so Cancel leaves the log empty.
    EXPECT_TRUE(c.EventLog().empty()) << "nothing is fed before the answer";
    const Controller::PasteQuestion asked = c.pasteQuestion();
    EXPECT_EQ(asked.buttons,
              (std::vector<std::string>{"&Add them", "Paste as &one number", "Cancel"}));
    if (row.text == column) {
      EXPECT_EQ(asked.text, question);
    }
    c.answerPaste(row.answer);
    EXPECT_EQ(tape(), row.tape);
    EXPECT_EQ(view.display, row.display);
    // Answering clears the question, so a second answer finds nothing pending.
    EXPECT_EQ(c.pasteQuestion().text, "") << "the question is answered once";
    expectLogReproducesTape();
  }

  // A number alone, numbers an operator joins, and the options that add
  // operators ask nothing.
  struct Quiet {
    const char* name;
    std::string text;
    PasteOptions options;
    std::string display;
  };
  // No question is asked for a single number, for numbers an operator already joins, or when an
  // option adds operators. acEdPasteExecute then returns Nothing and feeds at once.
  const Quiet quiet[] = {
      {"one number with separators", "1,250.00", {}, "1250.00"},
      {"words with e around a number", "Fee: 12.50 (see receipt)", {}, "12.50"},
      {"numbers an operator joins", "12 + 34", {}, "34"},
      {"after each line", column, {PasteAddWhere::AfterLine, PasteAddWhat::Add}, "99.99"},
      {"after each number", column, {PasteAddWhere::AfterNumber, PasteAddWhat::Add}, "99.99"},
  };
  for (const Quiet& row : quiet) {
    SCOPED_TRACE(row.name);
    c.acFilNewExecute();
    c.setPasteOptions(row.options);
    clipboard.setContents(row.text, nullptr);
    EXPECT_EQ(c.acEdPasteExecute(), CommandNeeds::Nothing);
    EXPECT_EQ(view.display, row.display);
  }
}

// Rows of a table are refused with a message, whatever the options: no rule
// tells the column of amounts, nor a total row, and a guess gives a plausible
// wrong sum.
TEST_F(Clipboard, RowsOfATableAreRefused) {
  const std::string sheet =
      "Date\tDescription\tAmount\n2024-03-01\tOffice supplies\t584.93\n2024-03-02\tPaper\t3.10\n"
      "Total\t\t588.03\n";
  const std::string severalNumbers =
      "The clipboard holds a table: line 2 holds several numbers. Copy only the column of the "
      "amounts, without a total, and paste again";
  const std::string sumRow =
      "The clipboard holds a table: line 3 holds words beside its number (a label or a total). "
      "Copy only the column of the amounts, without a total, and paste again";
  struct Row {
    const char* name;
    std::string text;
    std::string message;
  };
  const Row rows[] = {
      {"a sheet copied whole", sheet, severalNumbers},
      {"a column with its SUM row", "584.93\n3.10\nSUM 588.03\n", sumRow},
      {"a description beside each amount", "Office supplies\t584.93\r\nPaper\t3.10\r\n",
       "The clipboard holds a table: line 1 holds words beside its number (a label or a total). "
       "Copy only the column of the amounts, without a total, and paste again"},
  };
  keys("7+");
  const std::vector<TCalcEvent> log = c.EventLog();
  for (const Row& row : rows) {
    // The text is refused at every paste position. The log stays as "7+" left it, and no question
    // is left open.
    for (int where = 0; where <= 2; ++where) {
      SCOPED_TRACE(std::string(row.name) + ", where " + std::to_string(where));
      c.setPasteOptions({PasteAddWhere(where), PasteAddWhat::Add});
      clipboard.setContents(row.text, nullptr);
      // errorOf returns the message of the error the paste raises.
      EXPECT_EQ(errorOf([&] { c.acEdPasteExecute(); }), row.message);
      EXPECT_EQ(c.EventLog(), log);
      EXPECT_EQ(c.pasteQuestion().text, "");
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
  // With the separators set to match, "1.234,5", "1,234.5" and "1 234,5" all give the same log.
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
  // With this tape, room is MaxEvents - 3. The rows below are each exactly one event over it.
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
  // The block holds room + 1 copies of the byte 1, followed by the end marker.
  Block block(room + 1, 1);
  block.push_back(ClipBlock::EndMarker);
  const std::size_t longest = Controller::MaxPasteTextLength;
  // Texts are counted after filtering: "5" followed by room pluses is room + 1 events. A text
  // longer than MaxPasteTextLength is refused by its character count instead. Each refusal leaves
  // the log and the one-line tape unchanged.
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
