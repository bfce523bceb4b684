// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/printlayout.h"

#include <gtest/gtest.h>

#include <climits>

#include "tape/tapecolors.h"
#include "tape/tapelist.h"
#include "tape/taperowlayout.h"

namespace {

// A page of 1000 units: 100 for the header, 50 for the footer, lines of 17.
// 850 units of body hold 50 whole lines (850 / 17 = 50 exactly).
constexpr PrintPageMetrics A4Like{1000, 100, 50, 17};

// The expected layout lists, in order, the line count, the whole lines per page, the page count,
// the body top (the header height) and the footer top (the page height less the footer). With
// A4Like that gives 50 lines per page, 100 and 950.
TEST(PrintLayout, Table) {
  struct Row {
    const char* name;
    PrintPageMetrics metrics;
    int lineCount;
    PrintLayout expected;
  };
  // With lines of 20 the body of 850 holds 42 whole lines and half a line. So 43 lines take two
  // pages. A body of 20 with lines of 50 still gets one line per page, giving 3 pages. For INT_MAX
  // lines the page count is INT_MAX / 1000 + 1, reached without overflow.
  const Row rows[] = {
      {"three lines fit one page", A4Like, 3, {3, 50, 1, 100, 950}},
      {"a full page is one page", A4Like, 50, {50, 50, 1, 100, 950}},
      {"one line more starts a second page", A4Like, 51, {51, 50, 2, 100, 950}},
      {"an empty tape prints one page", A4Like, 0, {0, 50, 1, 100, 950}},
      {"a partial line of room is left empty", {1000, 100, 50, 20}, 43, {43, 42, 2, 100, 950}},
      {"a line taller than the body still gets a page", {100, 40, 40, 50}, 3, {3, 1, 3, 40, 60}},
      {"header and footer fill the page", {100, 70, 70, 10}, 2, {2, 1, 2, 70, 70}},
      {"zero heights count as one", {0, 0, 0, 0}, 5, {5, 1, 5, 0, 1}},
      {"a hundred thousand lines", A4Like, 100000, {100000, 50, 2000, 100, 950}},
      {"the largest count does not overflow",
       {1000, 0, 0, 1},
       INT_MAX,
       {INT_MAX, 1000, INT_MAX / 1000 + 1, 0, 1000}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(layOutPrint(row.metrics, row.lineCount), row.expected);
  }
}

// linesOnPage gives the first line index and the line count for a page counted from 1. Page 0, or
// a page past the last one, gives an empty PrintPageLines.
TEST(PrintLayout, linesOnPage) {
  const PrintLayout layout = layOutPrint(A4Like, 120);  // pages of 50, 50 and 20 lines
  struct Row {
    const char* name;
    int page;
    PrintPageLines expected;
  };
  const Row rows[] = {
      {"first page", 1, {0, 50}},
      {"middle page", 2, {50, 50}},
      {"last page holds the rest", 3, {100, 20}},
      {"page past the end", 4, {}},
      {"page zero", 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(linesOnPage(layout, row.page), row.expected);
  }
}

TEST(PrintLayout, EveryLineIsOnExactlyOnePage) {
  // The body is 997 - 61 - 43 = 893, which holds 893 / 19 = 47 lines. So 1234 lines fill 26 pages,
  // and a 27th page holds 12.
  const PrintLayout layout = layOutPrint({997, 61, 43, 19}, 1234);
  // next is the index the following page must start at, so a gap or an overlap between pages fails
  // the first check.
  int next = 0;
  for (int page = 1; page <= layout.pageCount; ++page) {
    const PrintPageLines lines = linesOnPage(layout, page);
    EXPECT_EQ(lines.first, next);
    EXPECT_GT(lines.count, 0);
    // The lines of the page end above the footer: no line is cut by the break.
    EXPECT_LE(layout.bodyTop + lines.count * 19, layout.footerTop);
    next += lines.count;
  }
  EXPECT_EQ(next, 1234);
}

// pagesToPrint clamps a range of 1-based pages to the 7 pages there are. 0 to 0 means every page,
// a from of 0 starts at 1, and a range that prints nothing comes back as {1, 0}.
TEST(PrintLayout, pagesToPrint) {
  struct Row {
    const char* name;
    int from;
    int to;
    PrintPageRange expected;
  };
  const Row rows[] = {
      {"no range prints every page", 0, 0, {1, 7}},
      {"a range inside", 2, 4, {2, 4}},
      {"a range past the end is cut", 5, 99, {5, 7}},
      {"a range after the end prints nothing", 8, 9, {1, 0}},
      {"a backwards range prints nothing", 4, 2, {1, 0}},
      {"a range from page zero starts at one", 0, 3, {1, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(pagesToPrint(row.from, row.to, 7), row.expected);
  }
}

// Builds a tape of count lines, each a default TCalcState.
TapeList tapeOfLines(int count) {
  TapeList tape;
  for (int i = 0; i < count; ++i) tape.appendLine(TCalcState());
  return tape;
}

// Collects the tape line index of each printed line, in print order.
std::vector<int> tapeLinesOf(const PrintedLines& lines) {
  std::vector<int> indexes;
  for (int i = 0; i < lines.size(); ++i) indexes.push_back(lines.tapeLine(i));
  return indexes;
}

TEST(PrintedLines, WholeTapeIsEveryLineInOrder) {
  TapeList tape = tapeOfLines(4);
  tape.selectLine(2);
  EXPECT_EQ(tapeLinesOf(PrintedLines::of(tape, PrintRange::WholeTape)),
            (std::vector<int>{0, 1, 2, 3}));
}

TEST(PrintedLines, SelectionIsTheSelectedLinesInTapeOrderWithGaps) {
  TapeList tape = tapeOfLines(6);
  tape.setSelection({4, 1, 2});
  EXPECT_EQ(tapeLinesOf(PrintedLines::of(tape, PrintRange::Selection)),
            (std::vector<int>{1, 2, 4}));
}

TEST(PrintedLines, EmptySelectionPrintsNoLine) {
  const TapeList tape = tapeOfLines(3);
  EXPECT_EQ(PrintedLines::of(tape, PrintRange::Selection).size(), 0);
}

TEST(PrintTexts, Table) {
  // printTitle keeps only the last part of a path. An empty name gives "Untitled tape".
  EXPECT_EQ(printTitle(""), "Untitled tape");
  EXPECT_EQ(printTitle("/home/ann/tapes/March.tape"), "March.tape");
  EXPECT_EQ(printTitle("March.tape"), "March.tape");
  EXPECT_EQ(printTimeText({2024, 3, 9, 14, 5}), "2024-03-09 14:05");
  EXPECT_EQ(printFooter(3, 12), "Page 3 of 12");
  EXPECT_EQ(printFooter(1, 1), "Page 1 of 1");
}

TEST(PrintColumns, CentredWithoutNotesAndAtTheLeftWithThem) {
  // Digits 10 wide, the operator column 50: a column of 350.
  EXPECT_EQ(printColumns(1000, 10, 50, false), (PrintColumns{325, 350, 675, 0}));
  EXPECT_EQ(printColumns(1000, 10, 50, true), (PrintColumns{0, 350, 360, 640}));
  EXPECT_EQ(printColumns(300, 10, 50, false), (PrintColumns{0, 300, 300, 0}))
      << "narrower where the page is";
  EXPECT_EQ(printColumns(300, 10, 50, true), (PrintColumns{0, 300, 310, 0})) << "no room for notes";
}

TEST(TapeRowLayout, NotesTakeWhatAWideRowHasBeyondTheNumbers) {
  // "sqrtW" 30 wide, digits 7: the block of a tape with notes is 18 * 7 + 30 + 16 = 172.
  const TapeRowLayout plain = tapeRowLayout(150, 30, 7, false);
  EXPECT_EQ(plain.numberWidth, 104);
  EXPECT_EQ(plain.operatorLeft, 112);
  EXPECT_EQ(plain.operatorWidth, 38);
  EXPECT_EQ(plain.noteWidth, 0);
  const TapeRowLayout narrow = tapeRowLayout(150, 30, 7, true);
  // At a width of 150 notes would need more room, so asking for notes changes nothing.
  EXPECT_EQ(narrow.numberWidth, plain.numberWidth) << "the default width shows no notes";
  EXPECT_EQ(narrow.noteWidth, 0);
  const TapeRowLayout wide = tapeRowLayout(400, 30, 7, true);
  // With notes the numbers take 18 digits, 18 * 7 = 126, and the operator starts 8 later at 134.
  // The notes take what is left after the 172 block and a further 4: 400 - 172 - 4 = 224.
  EXPECT_EQ(wide.numberWidth, 126);
  EXPECT_EQ(wide.operatorLeft, 134);
  EXPECT_EQ(wide.noteLeft, 172);
  EXPECT_EQ(wide.noteWidth, 224);
  EXPECT_EQ(tapeRowLayout(400, 30, 7, false).operatorLeft, 362) << "no notes: as always";
  // A note column needs the room of eight digits.
  EXPECT_EQ(tapeRowLayout(172 + 4 + 55, 30, 7, true).noteWidth, 0);
  // Eight digits of 7 make 56, so a width of 232 gives a note column of 56 and a width one unit
  // less gives none.
  EXPECT_EQ(tapeRowLayout(172 + 4 + 56, 30, 7, true).noteWidth, 56);
}

TEST(NoteColor, MutedButReadable) {
  const Rgb black{0, 0, 0};
  const Rgb white{255, 255, 255};
  // noteColor must change the text colour yet keep MinimumTapeContrast against the background.
  // This is checked on white, on dark grey and on a blue selection.
  const Rgb onWhite = noteColor(black, white);
  EXPECT_NE(onWhite, black) << "muted";
  EXPECT_GE(contrastRatio(onWhite, white), MinimumTapeContrast);
  const Rgb onDark = noteColor(white, {30, 30, 30});
  EXPECT_NE(onDark, white);
  EXPECT_GE(contrastRatio(onDark, {30, 30, 30}), MinimumTapeContrast);
  const Rgb selected = noteColor(white, {48, 140, 198});
  EXPECT_GE(contrastRatio(selected, {48, 140, 198}), MinimumTapeContrast);
}

}  // namespace
