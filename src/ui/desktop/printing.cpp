// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/printing.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "base/atomicfile.h"
#include "base/numarillerror.h"
#include "engine/machine.h"
#include "tape/tapelinelook.h"
#include "tape/tapelist.h"
#include "ui/tapewindow/tapedelegate.h"

namespace {

// Sizes on a device, from the tape font measured on it. The tape window's
// spacing is given in screen pixels at 96 dots per inch; a printer's pixels are
// smaller, so it is scaled to keep the same look.
struct PageGeometry {
  // All sizes are in device pixels, computed once by measure and read by both the page layout and
  // the painting, so the two agree.
  QFont font;
  int pageWidth = 0;
  int pageHeight = 0;
  // Converts a tape-window spacing to device pixels: at 600 dots per inch dotsPer96 is 6.25, so
  // scale(16) is 100.
  int scale(double screenPixels) const { return int(std::lround(screenPixels * dotsPer96)); }
  double dotsPer96 = 1;
  int textHeight = 0;
  int lineHeight = 0;
  int operatorWidth = 0;
  int columnLeft = 0;
  int columnWidth = 0;
  int noteLeft = 0;
  int noteWidth = 0;
  PrintPageMetrics metrics;
};

PageGeometry measure(QPagedPaintDevice& device, const QFont& tapeFont, bool withNotes) {
  PageGeometry g;
  g.font = tapeFont;
  g.pageWidth = device.width();
  g.pageHeight = device.height();
  // The dpi is clamped to at least 1, so a device that reports 0 still gives a positive factor.
  g.dotsPer96 = std::max(device.logicalDpiY(), 1) / 96.0;
  const QFontMetrics metrics(g.font, &device);
  g.textHeight = metrics.height();
  // A line is as tall as the sample text's ink plus a 3-pixel gap, scaled.
  g.lineHeight = metrics.boundingRect(QStringLiteral("Ay")).height() + g.scale(3);
  g.operatorWidth = metrics.horizontalAdvance(QStringLiteral("sqrtW"));
  // The operator column is the measured operator width plus a scaled 16-pixel gap; printColumns
  // decides whether the notes get a column.
  const PrintColumns columns =
      printColumns(g.pageWidth, metrics.horizontalAdvance(QLatin1Char('0')),
                   g.operatorWidth + g.scale(16), withNotes);
  g.columnLeft = columns.left;
  g.columnWidth = columns.width;
  g.noteLeft = columns.noteLeft;
  g.noteWidth = columns.noteWidth;
  g.metrics.pageHeight = g.pageHeight;
  // Header and footer each reserve two text heights, though each draws one line of text, which
  // leaves a blank line between them and the body.
  g.metrics.headerHeight = 2 * g.textHeight;
  g.metrics.footerHeight = 2 * g.textHeight;
  g.metrics.lineHeight = g.lineHeight;
  return g;
}

void paintHeaderAndFooter(QPainter& painter, const PageGeometry& g, const TapePrintout& printout,
                          int page, int pageCount) {
  const QRect header(0, 0, g.pageWidth, g.textHeight);
  painter.drawText(header, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, printout.title);
  painter.drawText(header, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, printout.time);
  const QRect footer(0, g.pageHeight - g.textHeight, g.pageWidth, g.textHeight);
  painter.drawText(footer, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                   QString::fromStdString(printFooter(page, pageCount)));
}

// tapeLine indexes the whole tape, not the printed range, so the note and last-line tests see the
// line's place in the tape.
void paintLine(QPainter& painter, const PageGeometry& g, const TapePrintout& printout, int tapeLine,
               int top) {
  const TapeLine& line = printout.tape->line(tapeLine);
  const QRect r(g.columnLeft, top, g.columnWidth, g.lineHeight);
  // The number's box ends at the column's right edge less the operator width and 16, and the
  // operator's box starts at that edge less the operator width and 8, so 8 scaled pixels separate
  // them.
  const QRect numberRect(r.left(), r.top(), r.width() - g.operatorWidth - g.scale(16), r.height());
  const QRect operatorRect(r.left() + r.width() - g.operatorWidth - g.scale(8), r.top(),
                           g.operatorWidth + g.scale(8), r.height());
  const QFontMetrics metrics(painter.font(), painter.device());

  const QString number = QString::fromStdString(FormatValue(line.LineValue, printout.engine));
  painter.drawText(numberRect, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                   TapeDelegate::elideLeft(number, metrics, numberRect.width() - g.scale(4)));
  // The clip keeps a long operator text inside its box; save and restore drop the clip again
  // before the note is drawn.
  painter.save();
  painter.setClipRect(operatorRect);
  painter.drawText(
      QRect(operatorRect.left() + g.scale(4), r.top(), operatorRect.width(), r.height()),
      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromUtf8(OpText(line.LineOp)));
  painter.restore();

  const std::string& note = printout.tape->note(tapeLine);
  // A note is drawn only when printColumns gave notes a column and this line has one.
  if (g.noteWidth > 0 && !note.empty()) {
    painter.drawText(QRect(g.noteLeft, r.top(), g.noteWidth, r.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     metrics.elidedText(QString::fromStdString(note), Qt::ElideRight, g.noteWidth));
  }

  // Whether this is the tape's last line is passed to lineLook, which decides whether a rule is
  // drawn under it.
  const bool last = tapeLine == printout.tape->count() - 1;
  if (lineLook(line, last).rule) {
    // The rule sits 2 scaled pixels above the line's bottom and ends one pixel inside the column's
    // right edge.
    const int y = r.top() + r.height() - g.scale(2);
    painter.drawLine(r.left(), y, r.left() + r.width() - 1, y);
  }
}

}  // namespace

// The printout keeps a pointer to the tape, which must outlive it, and copies only the engine's
// regional conventions and fixFloat; the time is read once, so every page shows the same time.
TapePrintout makePrintout(const TapeList& tape, const EngineContext& engine, PrintRange range,
                          const std::string& tapeFileName, const QFont& font) {
  TapePrintout printout;
  printout.tape = &tape;
  printout.engine.regional = engine.regional;
  printout.engine.fixFloat = engine.fixFloat;
  printout.lines = PrintedLines::of(tape, range);
  printout.title = QFile::decodeName(printTitle(tapeFileName).c_str());
  const QDateTime now = QDateTime::currentDateTime();
  printout.time =
      QString::fromStdString(printTimeText({now.date().year(), now.date().month(), now.date().day(),
                                            now.time().hour(), now.time().minute()}));
  printout.font = font;
  return printout;
}

PrintLayout printoutLayout(QPagedPaintDevice& device, const TapePrintout& printout) {
  // Measures with the same arguments as paintPrintout, so the page count matches what is painted.
  return layOutPrint(measure(device, printout.font, !printout.tape->notes().empty()).metrics,
                     printout.lines.size());
}

int paintPrintout(QPagedPaintDevice& device, const TapePrintout& printout, int fromPage, int toPage,
                  const PrintProgress& progress) {
  const PageGeometry g = measure(device, printout.font, !printout.tape->notes().empty());
  const PrintLayout layout = layOutPrint(g.metrics, printout.lines.size());
  const PrintPageRange pages = pagesToPrint(fromPage, toPage, layout.pageCount);
  const int first = pages.first;
  const int last = pages.last;
  // An empty page range returns the count without starting the painter, so nothing is printed.
  if (first > last) return layout.pageCount;

  QPainter painter;
  if (!painter.begin(&device)) throw NumarillError("The printer could not be started");
  painter.setFont(g.font);
  // The pen is one scaled pixel wide but never thinner than one device pixel.
  painter.setPen(QPen(Qt::black, std::max(g.scale(1), 1)));
  painter.setBrush(Qt::NoBrush);
  for (int page = first; page <= last; ++page) {
    // begin already opened the first page, so a new page is asked for only from the second page
    // on.
    if (page != first && !device.newPage()) {
      painter.end();
      throw NumarillError("The printer could not start a new page");
    }
    paintHeaderAndFooter(painter, g, printout, page, layout.pageCount);
    const PrintPageLines lines = linesOnPage(layout, page);
    for (int i = 0; i < lines.count; ++i)
      paintLine(painter, g, printout, printout.lines.tapeLine(lines.first + i),
                layout.bodyTop + i * g.lineHeight);
    // Progress is reported after each page as pages done and pages to do; a false answer aborts a
    // printer, ends the painter and throws PrintCancelled.
    if (progress && !progress(page - first + 1, last - first + 1)) {
      if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->abort();
      painter.end();
      throw PrintCancelled{};
    }
  }
  if (!painter.end()) throw NumarillError("The printout could not be finished");
  return layout.pageCount;
}

int writePrintoutPdf(const std::string& path, const TapePrintout& printout,
                     const PrintProgress& progress) {
  QByteArray bytes;
  int pageCount = 0;
  {
    // The PDF is built in memory; the braces destroy the writer and buffer before the bytes are
    // used.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Numarill"));
    writer.setTitle(printout.title);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    try {
      pageCount = paintPrintout(writer, printout, 0, 0, progress);
    } catch (const NumarillError& error) {
      throw NumarillError("Cannot write file \"" + shownPath(path) + "\". " + error.what());
    }
  }
  // Reached only when the whole PDF was painted, so a failed or cancelled export writes nothing to
  // path.
  writeFileAtomically(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
  return pageCount;
}
