// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <string>

#include "engine/enginecontext.h"
#include "settings/numarillsettings.h"
#include "tape/printlayout.h"

class QPagedPaintDevice;
class TapeList;

// What a printout shows: which lines of which tape, in what number format and
// font, under what header.
struct TapePrintout {
  const TapeList* tape = nullptr;
  EngineContext engine;  // the number conventions and the display format
  PrintedLines lines;
  QString title;  // printTitle: the tape file's name or "Untitled tape"
  QString time;   // printTimeText of the moment of printing
  QFont font;     // the tape font
};

// A printout of the tape as it stands now: the whole tape or the selection,
// titled with the file name (empty: "Untitled tape") and the current local time.
TapePrintout makePrintout(const TapeList& tape, const EngineContext& engine, PrintRange range,
                          const std::string& tapeFileName, const QFont& font);

// Told after each page painted: how many of the pages to paint are done, and
// how many there are. Returns false to cancel the printout.
using PrintProgress = std::function<bool(int pagesDone, int pageCount)>;

// Raised when a PrintProgress cancelled: a printer's job is aborted, a PDF
// file is not written.
struct PrintCancelled {};

// Paints pages of a printout on a printer or PDF writer, as the tape window
// shows the tape but black on white: numbers right-aligned left of the operator
// column, a rule under total and error lines, in the tape font. `fromPage`
// and `toPage` are the print dialog's page range (0 and 0: every page); each
// page carries the header and the footer "Page N of M" of the whole printout.
// Returns the printout's page count. Raises NumarillError when the device
// cannot be painted on, PrintCancelled when `progress` cancelled.
int paintPrintout(QPagedPaintDevice& device, const TapePrintout& printout, int fromPage = 0,
                  int toPage = 0, const PrintProgress& progress = {});

// The printout's layout on a device, without painting it.
PrintLayout printoutLayout(QPagedPaintDevice& device, const TapePrintout& printout);

// Writes the printout as a PDF file of A4 pages, atomically: the file is
// replaced only once the whole document was made. Raises NumarillError naming
// the file on failure, PrintCancelled (writing nothing) when `progress`
// cancelled. Returns the page count.
int writePrintoutPdf(const std::string& path, const TapePrintout& printout,
                     const PrintProgress& progress = {});
