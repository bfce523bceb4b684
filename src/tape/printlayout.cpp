// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/printlayout.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "tape/tapelist.h"

// Works out where printed tape lines fall on pages and across the page, and formats the header and
// footer texts. layOutPrint clamps the measured heights and derives the lines per page and the
// page count. linesOnPage and pagesToPrint then use that layout to choose a page's lines and the
// pages the dialog asked for. PrintedLines maps positions in the printout to tape lines, either
// one to one or through the selected indexes. printColumns centres the number column, or puts it
// at the left edge with the notes after it.
PrintLayout layOutPrint(const PrintPageMetrics& metrics, int lineCount) {
  const int pageHeight = std::max(metrics.pageHeight, 1);
  const int headerHeight = std::clamp(metrics.headerHeight, 0, pageHeight);
  // The footer may only take what the header leaves, so footerTop never lies above bodyTop.
  const int footerHeight = std::clamp(metrics.footerHeight, 0, pageHeight - headerHeight);
  const int lineHeight = std::max(metrics.lineHeight, 1);

  PrintLayout layout;
  layout.lineCount = std::max(lineCount, 0);
  layout.bodyTop = headerHeight;
  layout.footerTop = pageHeight - footerHeight;
  layout.linesPerPage = std::max((layout.footerTop - layout.bodyTop) / lineHeight, 1);
  // Rounded up without overflow, for any count up to INT_MAX.
  layout.pageCount = std::max(
      layout.lineCount / layout.linesPerPage + (layout.lineCount % layout.linesPerPage != 0), 1);
  return layout;
}

PrintPageLines linesOnPage(const PrintLayout& layout, int page) {
  if (page < 1 || page > layout.pageCount) return {};
  // Computed in long long, so page times linesPerPage cannot overflow int.
  const long long first = static_cast<long long>(page - 1) * layout.linesPerPage;
  // This happens for an empty printout: page 1 of 0 lines gives first 0, count 0.
  if (first >= layout.lineCount) return {int(std::min<long long>(first, layout.lineCount)), 0};
  // The last page takes the remainder: page 3 of 85 lines at 42 gives first 84, count 1.
  return {int(first), int(std::min<long long>(layout.linesPerPage, layout.lineCount - first))};
}

PrintPageRange pagesToPrint(int from, int to, int pageCount) {
  if (from == 0 && to == 0) return {1, pageCount};
  const int first = std::max(from, 1);
  const int last = std::min(to, pageCount);
  // {1, 0} is the empty range the header describes.
  if (first > last) return {1, 0};
  return {first, last};
}

PrintedLines PrintedLines::of(const TapeList& tape, PrintRange range) {
  switch (range) {
    case PrintRange::WholeTape:
      return wholeTape(tape.count());
    case PrintRange::Selection:
      return selection(tape.selectedIndexes());
  }
  // Reached only for a range value outside the enumerators.
  return wholeTape(tape.count());
}

PrintedLines PrintedLines::wholeTape(int lineCount) {
  PrintedLines lines;
  lines.m_count = std::max(lineCount, 0);
  return lines;
}

PrintedLines PrintedLines::selection(std::vector<int> ascendingIndexes) {
  PrintedLines lines;
  lines.m_selection = true;
  lines.m_indexes = std::move(ascendingIndexes);
  return lines;
}

PrintColumns printColumns(int pageWidth, int digitWidth, int operatorColumnWidth, bool withNotes) {
  PrintColumns columns;
  columns.width =
      std::max(0, std::min(pageWidth, PrintedColumnDigits * digitWidth + operatorColumnWidth));
  if (!withNotes) {
    // Page 2000, digit 40, operator column 100: width 1300, left 350.
    columns.left = (pageWidth - columns.width) / 2;
    columns.noteLeft = columns.left + columns.width;
    return columns;
  }
  // One digit's room between the operator column and the note.
  columns.noteLeft = columns.width + digitWidth;
  columns.noteWidth = std::max(0, pageWidth - columns.noteLeft);
  return columns;
}

std::string printTitle(const std::string& tapeFileName) {
  // A path that is empty or ends in a separator has an empty filename and is titled "Untitled
  // tape".
  const std::string name = std::filesystem::path(tapeFileName).filename().string();
  return name.empty() ? std::string("Untitled tape") : name;
}

std::string printTimeText(const PrintTime& time) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute);
  return text;
}

std::string printFooter(int page, int pageCount) {
  return "Page " + std::to_string(page) + " of " + std::to_string(pageCount);
}
