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
  if (!m_controller.IsActionEnabled(ActionId::acFilPrint)) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QFile::decodeName(printTitle(m_controller.Dialogs().saveFileName).c_str()));
  const PrintChoice choice =
      dialogs().print(this, printer, m_controller.Tape().SelectedCount() > 0);
  // As after the tape dialogs, the key that closed the dialog is not typed.
  m_controller.setSkipNextKey();
  if (!choice.accepted) return;
  const TapePrintout printout =
      makePrintout(m_controller.Tape(), m_controller.Engine(),
                   choice.selectionOnly ? PrintRange::Selection : PrintRange::WholeTape,
                   m_controller.Dialogs().saveFileName, tapeFont());
  const BusyCursor busy;
  PrintProgressWindow progress(this, QStringLiteral("Printing the tape..."));
  try {
    paintPrintout(printer, printout, choice.fromPage, choice.toPage, std::ref(progress));
  } catch (const PrintCancelled&) {
    // The print job was aborted; nothing to report.
  }
}

void TMainForm::acFilExportPdfExecute() {
  if (!m_controller.IsActionEnabled(ActionId::acFilExportPdf)) return;
  const FileDialogStart start = m_controller.PdfDialogStart();
  FileDialogSetup setup;
  setup.title = QStringLiteral("Export as PDF");
  setup.filters = {QStringLiteral("PDF file (*.pdf)")};
  setup.folder = QString::fromStdString(start.folder);
  setup.fileName = QString::fromStdString(start.fileName);
  setup.defaultSuffix = QStringLiteral("pdf");
  const FileChoice choice = dialogs().saveFile(this, setup);
  m_controller.setSkipNextKey();
  if (!choice.accepted) return;
  // The extension is always ".pdf", as the tape dialogs force theirs.
  const std::string path = Controller::PdfTarget(QFile::encodeName(choice.path).toStdString());
  const BusyCursor busy;
  PrintProgressWindow progress(this, QStringLiteral("Exporting the tape as PDF..."));
  try {
    writePrintoutPdf(path,
                     makePrintout(m_controller.Tape(), m_controller.Engine(), PrintRange::WholeTape,
                                  m_controller.Dialogs().saveFileName, tapeFont()),
                     std::ref(progress));
  } catch (const PrintCancelled&) {
    // A cancelled export writes nothing.
    return;
  }
  m_controller.PdfExported(path);
}
