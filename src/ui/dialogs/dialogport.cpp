// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/dialogport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "settings/numarillsettings.h"
#include "tape/tapenote.h"

namespace {

// The window title of every message, question and note box; the file dialogs take their title from
// the setup instead.
const QString kCaption = QStringLiteral("Numarill");

// The real Qt dialogs, each built on the stack and run with exec(), so each call blocks until the
// user closes it. ReportingDialogs falls back to this port whenever no test has installed one.
class SystemDialogs : public DialogPort {
 public:
  void message(QWidget* parent, MessageKind kind, const QString& text) override {
    QMessageBox box(parent);
    box.setWindowTitle(kCaption);
    box.setText(text);
    // Plain text, so a message that contains markup characters is shown as typed and not as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Ok);
    switch (kind) {
      case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
      case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
      case MessageKind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    box.exec();
  }

  // The last button gets RejectRole when there are two or more, and all the others get AcceptRole.
  // Example: {"Save", "Discard", "Cancel"} makes Save the default, and Escape presses Cancel,
  // which returns 2. A single button is both the default and the Escape button.
  int question(QWidget* parent, const QString& text, const QStringList& buttons) override {
    QMessageBox box(parent);
    box.setWindowTitle(kCaption);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::Question);
    QList<QPushButton*> added;
    for (int i = 0; i < buttons.size(); ++i)
      added.append(box.addButton(buttons[i], i == buttons.size() - 1 && i > 0
                                                 ? QMessageBox::RejectRole
                                                 : QMessageBox::AcceptRole));
    // With no buttons, no box is shown and 0 is returned.
    if (added.isEmpty()) return 0;
    box.setDefaultButton(added.front());
    box.setEscapeButton(added.back());
    box.exec();
    // If the box closes without a push button being clicked, clickedButton() is not in the list
    // and indexOf gives -1. That case counts as the last button, as Escape does: with three
    // buttons, it returns 2.
    const int chosen = int(added.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
    return chosen < 0 ? int(added.size()) - 1 : chosen;
  }

  NoteChoice note(QWidget* parent, const QString& initial) override {
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("NoteDialog"));
    dialog.setWindowTitle(kCaption);
    dialog.setLabelText(QStringLiteral("&Note for the highlighted line (empty removes it):"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(initial);
    // Room for the longest note in UTF-16 units; the core checks the characters.
    if (auto* edit = dialog.findChild<QLineEdit*>())
      edit->setMaxLength(int(2 * TapeNote::MaxCharacters));
    // A cancelled note returns a default NoteChoice: accepted is false and text is empty.
    if (dialog.exec() != QDialog::Accepted) return {};
    return {true, dialog.textValue()};
  }

  FileChoice openFile(QWidget* parent, const FileDialogSetup& setup) override {
    QFileDialog dialog(parent);
    setUp(dialog, setup);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only a file that already exists can be chosen.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog);
  }

  FileChoice saveFile(QWidget* parent, const FileDialogSetup& setup) override {
    QFileDialog dialog(parent);
    setUp(dialog, setup);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Clearing this option makes the dialog ask before it replaces an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    return run(dialog);
  }

  FontChoice font(QWidget* parent, const QFont& initial) override {
    // A dialog of its own rather than QFontDialog: the tape takes 8 to 16
    // points and no effects, and QFontDialog offers every size and underline.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("TapeFontDialog"));
    dialog.setWindowTitle(QStringLiteral("Tape font"));
    auto* family = new QFontComboBox(&dialog);
    family->setObjectName(QStringLiteral("cbFontFamily"));
    family->setCurrentFont(initial);
    auto* size = new QComboBox(&dialog);
    size->setObjectName(QStringLiteral("cbFontSize"));
    // The sizes are listed in ascending order, so a size's index is its point size minus
    // MinTapeFontSize.
    for (int points = MinTapeFontSize; points <= MaxTapeFontSize; ++points)
      size->addItem(QString::number(points), points);
    // A size out of range is clamped first. With 8 to 16, a 20-point font opens at 16 (index 8). A
    // pixel-sized font, whose pointSize() is -1, opens at 8 (index 0).
    size->setCurrentIndex(std::clamp(initial.pointSize(), MinTapeFontSize, MaxTapeFontSize) -
                          MinTapeFontSize);
    // Digits, separators and an operator, as the tape shows them, in the font being chosen.
    auto* sample = new QLabel(QStringLiteral("1,234.56   +"), &dialog);
    sample->setObjectName(QStringLiteral("lblFontSample"));
    sample->setMinimumHeight(40);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("&Font:"), family);
    form->addRow(QStringLiteral("&Size:"), size);
    form->addRow(QStringLiteral("Sample:"), sample);
    form->addRow(buttons);

    // A family the system lacks shows as the one that stands in for it; only
    // a family other than both is a pick, however it was chosen (a click, or
    // Enter in the box, which chooses the shown one).
    const QString shownAtStart = family->currentText();
    const auto picked = [&] {
      const QString now = family->currentFont().family();
      return now != initial.family() && now != shownAtStart;
    };
    const auto shown = [&] {
      // The font is built from a family and a point size alone, so other attributes of `initial`,
      // such as weight or italic, are not carried into the result.
      QFont font(picked() ? family->currentFont().family() : initial.family());
      font.setPointSize(size->currentData().toInt());
      return font;
    };
    const auto showSample = [&] { sample->setFont(shown()); };
    // `&dialog` is the context of both connections, so they end with the dialog. The lambdas
    // capture locals by reference, which stay alive for as long as the dialog does.
    QObject::connect(family, &QFontComboBox::currentFontChanged, &dialog, showSample);
    QObject::connect(size, &QComboBox::currentIndexChanged, &dialog, showSample);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // This first call shows the sample in the initial font before any change is made.
    showSample();
    if (dialog.exec() != QDialog::Accepted) return {};
    // When no other family was picked, the font carries `initial.family()`, even a family the
    // system lacks.
    return {true, shown(), picked()};
  }

  PrintChoice print(QWidget* parent, QPrinter& printer, bool selectionAvailable) override {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selectionAvailable);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // A cancelled print dialog returns accepted false, and the printer's range is not read.
    if (dialog.exec() != QDialog::Accepted) return {};
    PrintChoice choice;
    choice.accepted = true;
    // Only the Selection and PageRange cases are read. For any other range, fromPage and toPage
    // stay 0, which means every page.
    choice.selectionOnly = printer.printRange() == QPrinter::Selection;
    if (printer.printRange() == QPrinter::PageRange) {
      choice.fromPage = printer.fromPage();
      choice.toPage = printer.toPage();
    }
    return choice;
  }

 private:
  static void setUp(QFileDialog& dialog, const FileDialogSetup& setup) {
    dialog.setWindowTitle(setup.title);
    dialog.setNameFilters(setup.filters);
    // filterIndex counts from 1: with three filters, 2 selects filters[1]. An index of 0, or one
    // past the list, leaves the dialog's own choice.
    if (setup.filterIndex >= 1 && setup.filterIndex <= setup.filters.size())
      dialog.selectNameFilter(setup.filters.at(setup.filterIndex - 1));
    dialog.setDefaultSuffix(setup.defaultSuffix);
    dialog.setDirectory(setup.folder);
    // An empty name leaves the name box as the dialog opens it, in the given folder.
    if (!setup.fileName.isEmpty()) dialog.selectFile(setup.fileName);
    dialog.setSizeGripEnabled(true);
  }

  static FileChoice run(QFileDialog& dialog) {
    // A cancel, or an accept with no file, gives accepted false. Otherwise only the first selected
    // file is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const qsizetype filter = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    // The filter's position is turned back into a count from 1, so the second filter returns 2. A
    // selected filter that is not found in the list returns 1.
    return {true, dialog.selectedFiles().constFirst(), filter < 0 ? 1 : int(filter) + 1};
  }
};

SystemDialogs& systemDialogs() {
  // A function-local static, so it is created on first use.
  static SystemDialogs port;
  return port;
}

// The port a test installed, or nullptr. It is not owned here; setDialogs only stores the pointer.
DialogPort* g_port = nullptr;

std::function<void(ModalDialog)>& listener() {
  // Empty until setModalDialogListener installs a function.
  static std::function<void(ModalDialog)> installed;
  return installed;
}

// Reports a dialog when it has closed, however its call ends.
// The keyboard goes back to the window it came from first.
class ClosedReport {
 public:
  explicit ClosedReport(ModalDialog dialog) : m_dialog(dialog) {}
  // The destructor runs once the wrapped call returns or throws. The keyboard is given back first,
  // so the listener hears of the closing only after the opener is active again.
  ~ClosedReport() {
    m_keyboard.reset();
    reportModalDialogClosed(m_dialog);
  }
  ClosedReport(const ClosedReport&) = delete;
  ClosedReport& operator=(const ClosedReport&) = delete;

 private:
  ModalDialog m_dialog;
  // Constructed in place along with the report, which is before the dialog opens, so it records
  // the window that was active at that point. It is held as an optional so the destructor can end
  // it before reporting.
  std::optional<KeyboardReturn> m_keyboard{std::in_place};
};

// The port the program calls: the installed one, each dialog reported.
class ReportingDialogs : public DialogPort {
 public:
  void message(QWidget* parent, MessageKind kind, const QString& text) override {
    // The report is created before the call, so the active window is captured before the dialog
    // takes it.
    const ClosedReport report(ModalDialog::Message);
    port().message(parent, kind, text);
  }
  FileChoice openFile(QWidget* parent, const FileDialogSetup& setup) override {
    const ClosedReport report(ModalDialog::OpenFile);
    return port().openFile(parent, setup);
  }
  FileChoice saveFile(QWidget* parent, const FileDialogSetup& setup) override {
    const ClosedReport report(ModalDialog::SaveFile);
    return port().saveFile(parent, setup);
  }
  FontChoice font(QWidget* parent, const QFont& initial) override {
    const ClosedReport report(ModalDialog::TapeFont);
    return port().font(parent, initial);
  }
  PrintChoice print(QWidget* parent, QPrinter& printer, bool selectionAvailable) override {
    const ClosedReport report(ModalDialog::Print);
    return port().print(parent, printer, selectionAvailable);
  }
  NoteChoice note(QWidget* parent, const QString& initial) override {
    const ClosedReport report(ModalDialog::Note);
    return port().note(parent, initial);
  }
  int question(QWidget* parent, const QString& text, const QStringList& buttons) override {
    // A question box is reported as ModalDialog::Message, the same as a plain message box.
    const ClosedReport report(ModalDialog::Message);
    return port().question(parent, text, buttons);
  }

 private:
  // The port is looked up on every call, so setDialogs takes effect with the next dialog, even
  // while the reporting wrapper stays the same.
  static DialogPort& port() { return g_port ? *g_port : systemDialogs(); }
};

}  // namespace

// Converts the core's std::string fields with fromStdString (UTF-8). filterIndex is passed on
// unchecked; setUp ignores an index out of range.
FileDialogSetup fileDialogSetup(const QString& title, const FileDialogStart& start) {
  FileDialogSetup setup;
  setup.title = title;
  for (const std::string& filter : start.filters)
    setup.filters.append(QString::fromStdString(filter));
  setup.folder = QString::fromStdString(start.folder);
  setup.fileName = QString::fromStdString(start.fileName);
  setup.defaultSuffix = QString::fromStdString(start.defaultSuffix);
  setup.filterIndex = start.filterIndex;
  return setup;
}

DialogPort& dialogs() {
  // Callers always get this wrapper, never the installed port itself, so every dialog is reported.
  static ReportingDialogs reporting;
  return reporting;
}

void setDialogs(DialogPort* port) { g_port = port; }

DialogPort* installedDialogs() { return g_port; }

void setModalDialogListener(std::function<void(ModalDialog)> replacement) {
  listener() = std::move(replacement);
}

void reportModalDialogClosed(ModalDialog dialog) {
  // With an empty listener, nothing is reported.
  if (listener()) listener()(dialog);
}

QString errorText(const QString& message) {
  // "Division by zero" becomes "Division by zero."; "Done." is returned as it is.
  if (message.endsWith(QLatin1Char('.'))) return message;
  return message + QLatin1Char('.');
}

// Records the window that is active now. The QPointer turns null if that window is destroyed
// before the dialog closes.
KeyboardReturn::KeyboardReturn() : m_opener(QApplication::activeWindow()) {}

KeyboardReturn::~KeyboardReturn() {
  QWidget* opener = m_opener.data();
  // Nothing is done when the opener is gone, is hidden, or already has the keyboard.
  if (!opener || !opener->isVisible() || QApplication::activeWindow() == opener) return;
  // A dialog still open (the next one, or the one this one came from) keeps it.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != opener) return;
  opener->activateWindow();
}

void showError(QWidget* parent, const QString& message) {
  // An error box gets the error icon and a closing full stop.
  dialogs().message(parent, MessageKind::Error, errorText(message));
}

void showMessage(QWidget* parent, const QString& text) {
  dialogs().message(parent, MessageKind::Information, text);
}
