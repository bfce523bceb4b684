// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/modaldialog.h"
#include "app/savetarget.h"

class QPrinter;
class QWidget;

// Every message box, file dialog and font dialog of the program goes through
// this thin layer. The program uses the system's dialogs; a test installs its
// own port that answers in advance and reports a dialog it did not expect
// instead of blocking on a modal window. Whichever port answers, the layer
// reports each dialog as it closes (setModalDialogListener), and so do the
// program's own dialogs (runModal).

enum class MessageKind {
  Error,        // a failure from the core: error icon, full stop added
  Information,  // a message of the program's own
  Plain,        // no icon (the event dump)
};

struct FileDialogSetup {
  QString title;
  QStringList filters;  // "Numarill tape file (*.tape)", ...
  QString folder;       // the initial folder
  QString fileName;     // the proposed name, without folder
  QString defaultSuffix;
  int filterIndex = 1;  // the filter selected at first, counted from 1
};

// A file dialog titled `title` that starts as the core says.
FileDialogSetup fileDialogSetup(const QString& title, const FileDialogStart& start);

// What a file dialog returned. (A plain struct rather than std::optional: GCC 12
// reports false maybe-uninitialized warnings for optionals of Qt strings.)
struct FileChoice {
  bool accepted = false;  // false when the user cancelled
  QString path;
  int filterIndex = 1;  // the filter selected when the dialog closed, counted from 1
};

// What the print dialog returned; the printer itself carries the rest (the
// printer or file chosen, the page size, the copies).
struct PrintChoice {
  bool accepted = false;       // false when the user cancelled
  bool selectionOnly = false;  // the "Selection" range: the selected lines alone
  int fromPage = 0;            // the page range, counted from 1; 0 and 0: every page
  int toPage = 0;
};

// What the note dialog returned.
struct NoteChoice {
  bool accepted = false;  // false when the user cancelled
  QString text;           // the note as typed; empty removes the note
};

struct FontChoice {
  bool accepted = false;
  QFont font;
  // Whether the user picked another family; when not, the stored family name
  // stays as it is, even one the system lacks.
  bool familyPicked = true;
};

class DialogPort {
 public:
  virtual ~DialogPort() = default;
  // Shows a modal message box captioned "Numarill" with an OK button.
  virtual void message(QWidget* parent, MessageKind kind, const QString& text) = 0;
  virtual FileChoice openFile(QWidget* parent, const FileDialogSetup& setup) = 0;
  // Asks before overwriting an existing file.
  virtual FileChoice saveFile(QWidget* parent, const FileDialogSetup& setup) = 0;
  // The tape font dialog: a family and a size of 8 to 16 points, no effects,
  // opened on `initial`.
  virtual FontChoice font(QWidget* parent, const QFont& initial) = 0;
  // The print dialog for `printer`; it offers the "Selection" range only when
  // `selectionAvailable`.
  virtual PrintChoice print(QWidget* parent, QPrinter& printer, bool selectionAvailable) = 0;
  // The note dialog: one line of text, opened on the line's note `initial`.
  virtual NoteChoice note(QWidget* parent, const QString& initial) = 0;
  // A question box captioned "Numarill" with the given buttons, the first the
  // default and the last the one Escape presses. Returns the index of the
  // button chosen.
  virtual int question(QWidget* parent, const QString& text, const QStringList& buttons) = 0;
};

// The port in use: the system dialogs unless a test installed its own, each
// call reported to the listener when the dialog has closed.
DialogPort& dialogs();
// Installs a port (nullptr: back to the system dialogs). The caller keeps ownership.
void setDialogs(DialogPort* port);
// The port a test installed, or nullptr.
DialogPort* installedDialogs();

// Who hears of every modal dialog that closes: the main window, which tells its
// controller (an empty function: nobody).
void setModalDialogListener(std::function<void(ModalDialog)> listener);
// Tells the listener that a modal dialog closed.
void reportModalDialogClosed(ModalDialog dialog);

// Gives the keyboard back, when a dialog closes, to the window that was active
// when it opened: the window system gives it to the dialog's owner, the main
// window, also after a dialog opened from the tape window. Every dialog of this
// layer and of runModal holds one while it is open.
class KeyboardReturn {
 public:
  KeyboardReturn();
  ~KeyboardReturn();
  KeyboardReturn(const KeyboardReturn&) = delete;
  KeyboardReturn& operator=(const KeyboardReturn&) = delete;

 private:
  QPointer<QWidget> m_opener;
};

// The text of an error box: the message with a full stop added when it has none.
QString errorText(const QString& message);

// Shortcuts for the messages the program shows.
void showError(QWidget* parent, const QString& message);
void showMessage(QWidget* parent, const QString& text);
