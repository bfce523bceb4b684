// Print tape and Export as PDF: the dialogs of the two commands. What a page
// shows and how the lines fall on pages is the printout's (tape/printu.h and
// the core's print layout).
#include <QFileInfo>
#include <QPrinter>

#include "app/dialogsu.h"
#include "app/mainu.h"
#include "tape/printu.h"
#include "tape/tapeu.h"
#include "tape/tapeu_view.h"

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
  paintPrintout(printer, printout, choice.fromPage, choice.toPage);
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
  writePrintoutPdf(path,
                   makePrintout(m_controller.Tape(), m_controller.Engine(), PrintRange::WholeTape,
                                m_controller.Dialogs().saveFileName, tapeFont()));
  m_controller.PdfExported(path);
}
