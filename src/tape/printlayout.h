// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

class TapeList;

// The pages of a printed tape. A printout is a column of tape lines under a
// header (the tape's name and the time of printing) and above a footer ("Page N
// of M"); every page holds the same number of whole lines, so a page break
// never cuts through a line. The printer's shell measures the heights in its
// own device units and paints what this layout says; the same layout serves
// the printer and the PDF file.

// Heights of a page's parts, in device units.
struct PrintPageMetrics {
  int pageHeight = 0;    // the printable height of a page
  int headerHeight = 0;  // the header line and the space below it
  int footerHeight = 0;  // the space above the footer line and the line itself
  int lineHeight = 0;    // one tape line: the text height plus 3, as in the tape window
};

struct PrintLayout {
  int lineCount = 0;     // tape lines printed
  int linesPerPage = 1;  // whole lines that fit between header and footer; at least 1
  int pageCount = 1;     // at least 1: an empty printout is one page with header and footer
  int bodyTop = 0;       // where the first line of every page starts
  int footerTop = 0;     // where the footer starts

  bool operator==(const PrintLayout&) const = default;
};

// The layout of `lineCount` lines on pages of the given metrics. Heights below
// 1 count as 1. A line taller than the room between header and footer still
// gets a page of its own (it is cut at the page's foot): a printout always
// shows every line.
PrintLayout layOutPrint(const PrintPageMetrics& metrics, int lineCount);

// A printout of more pages than this shows its progress, with a way to cancel
// it: painting a page of a long tape takes a noticeable moment, and a tape of
// the largest size fills tens of thousands of pages.
inline constexpr int PagesPrintedWithoutProgress = 10;
inline bool printShowsProgress(int pagesToPaint) {
  return pagesToPaint > PagesPrintedWithoutProgress;
}

// The printed lines (positions 0..lineCount-1 of the printout) on one page.
struct PrintPageLines {
  int first = 0;
  int count = 0;

  bool operator==(const PrintPageLines&) const = default;
};
// `page` counts from 1; a page outside 1..pageCount holds no lines.
PrintPageLines linesOnPage(const PrintLayout& layout, int page);

// Which pages to print of a printout of `pageCount` pages, as the print dialog
// asks for them: `from` and `to` count from 1, and from = to = 0 means every
// page. A range beyond the printout is cut to it; a range that misses it
// wholly, or runs backwards, prints nothing (first > last).
struct PrintPageRange {
  int first = 1;
  int last = 0;

  bool operator==(const PrintPageRange&) const = default;
};
PrintPageRange pagesToPrint(int from, int to, int pageCount);

// What a printout holds: the whole tape, or the selected lines alone.
enum class PrintRange {
  WholeTape,
  Selection,  // the selected lines in tape order, also when they are not next to each other
};

// The tape lines of a printout, in tape order.
class PrintedLines {
 public:
  static PrintedLines of(const TapeList& tape, PrintRange range);
  static PrintedLines wholeTape(int lineCount);
  static PrintedLines selection(std::vector<int> ascendingIndexes);

  int size() const { return m_selection ? int(m_indexes.size()) : m_count; }
  // The tape line at a position of the printout.
  int tapeLine(int position) const {
    return m_selection ? m_indexes[std::size_t(position)] : position;
  }

 private:
  bool m_selection = false;
  int m_count = 0;
  std::vector<int> m_indexes;
};

// Where the printed lines go across a page, in device units: a column as wide
// as PrintedColumnDigits digits and the operator column (`operatorColumnWidth`,
// the operator text and its spacing), centred on the page as a paper tape would
// be and narrower where the page is. A printout whose lines have notes starts
// the column at the page's left edge and prints the notes after it, in the rest
// of the page's width (noteWidth 0: no room).
inline constexpr int PrintedColumnDigits = 30;
struct PrintColumns {
  int left = 0;
  int width = 0;
  int noteLeft = 0;
  int noteWidth = 0;

  bool operator==(const PrintColumns&) const = default;
};
PrintColumns printColumns(int pageWidth, int digitWidth, int operatorColumnWidth, bool withNotes);

// The header's left part: the tape file's name without its folder, or
// "Untitled tape" for a tape that was never opened or saved.
std::string printTitle(const std::string& tapeFileName);

// The header's right part: the local date and time the printout was made,
// "2024-03-09 14:05".
struct PrintTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  int hour = 0;
  int minute = 0;
};
std::string printTimeText(const PrintTime& time);

// The footer: "Page 3 of 12".
std::string printFooter(int page, int pageCount);
