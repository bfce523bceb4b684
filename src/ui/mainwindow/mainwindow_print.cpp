// SPDX-License-Identifier: GPL-3.0-or-later
// Print tape and Export as PDF: the dialogs of the two commands. What a page
// shows and how the lines fall on pages is the printout's (ui/desktop/printing.h and
// the core's print layout).
#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QProgressDialog>
#include <functional>
#include <memory>
#include <utility>

#include "ui/desktop/busycursor.h"
#include "ui/desktop/printing.h"
#include "ui/dialogs/dialogport.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/tapewindow/tapeview.h"
#include "ui/tapewindow/tapewindow.h"

namespace {

// Shows the progress of a long printout in a dialog with Cancel, lets the
// windows repaint after each page, and tells whether to go on. Application
// modal: nothing may change the tape while its pages are painted.
class PrintProgressWindow {
 public:
  PrintProgressWindow(QWidget* parent, QString label)
      : m_parent(parent), m_label(std::move(label)) {}

  bool operator()(int pagesDone, int pageCount) {
    if (!printShowsProgress(pageCount)) return true;
    if (!m_dialog) {
      m_dialog = std::make_unique<QProgressDialog>(m_label, QStringLiteral("Cancel"), 0, pageCount,
                                                   m_parent);
      m_dialog->setWindowTitle(QStringLiteral("Numarill"));
      m_dialog->setWindowModality(Qt::ApplicationModal);
      m_dialog->setMinimumDuration(500);
      m_dialog->setAutoReset(false);
    }
    m_dialog->setValue(pagesDone);
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
  }

 private:
  QWidget* m_parent;
  QString m_label;
  std::unique_ptr<QProgressDialog> m_dialog;
};

}  // namespace

QFont TMainForm::tapeFont() const {
  return m_tapeForm ? m_tapeForm->list()->font() : TTapeForm::defaultTapeFont();
}

void TMainForm::acFilPrintExecute() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QFile::decodeName(printTitle(m_controller.tapeFileName()).c_str()));
  const PrintChoice choice =
      dialogs().print(this, printer, m_controller.tape().selectedCount() > 0);
  if (!choice.accepted) return;
  const TapePrintout printout =
      makePrintout(m_controller.tape(), m_controller.engine(),
                   choice.selectionOnly ? PrintRange::Selection : PrintRange::WholeTape,
                   m_controller.tapeFileName(), tapeFont());
  const BusyCursor busy;
  PrintProgressWindow progress(this, QStringLiteral("Printing the tape..."));
  try {
    paintPrintout(printer, printout, choice.fromPage, choice.toPage, std::ref(progress));
  } catch (const PrintCancelled&) {
    // The print job was aborted; nothing to report.
  }
}

void TMainForm::acFilExportPdfExecute() {
  if (!m_controller.isActionEnabled(ActionId::acFilExportPdf)) return;
  const FileChoice choice = dialogs().saveFile(
      this, fileDialogSetup(QStringLiteral("Export as PDF"),
                            m_controller.fileDialogStart(TapeDialog::ExportPdf)));
  if (!choice.accepted) return;
  const std::string path = dialogTarget(
      TapeDialog::ExportPdf, QFile::encodeName(choice.path).toStdString(), choice.filterIndex);
  const BusyCursor busy;
  PrintProgressWindow progress(this, QStringLiteral("Exporting the tape as PDF..."));
  try {
    writePrintoutPdf(path,
                     makePrintout(m_controller.tape(), m_controller.engine(), PrintRange::WholeTape,
                                  m_controller.tapeFileName(), tapeFont()),
                     std::ref(progress));
  } catch (const PrintCancelled&) {
    // A cancelled export writes nothing.
    return;
  }
  m_controller.pdfExported(path);
}

void TMainForm::acFilExportCsvExecute() {
  if (!m_controller.isActionEnabled(ActionId::acFilExportCsv)) return;
  const FileChoice choice = dialogs().saveFile(
      this, fileDialogSetup(QStringLiteral("Export as CSV"),
                            m_controller.fileDialogStart(TapeDialog::ExportCsv)));
  if (!choice.accepted) return;
  const BusyCursor busy;
  // A write that fails raises its message, which runAction shows.
  m_controller.WriteTapeCsv(dialogTarget(
      TapeDialog::ExportCsv, QFile::encodeName(choice.path).toStdString(), choice.filterIndex));
}
