#pragma once

// The modal dialogs of the desktop program, as the dialog layer reports each
// one closing to the controller.
enum class ModalDialog {
  Message,       // a message box: an error, a message of the program's own, the event dump
  OpenFile,      // the Open dialog
  SaveFile,      // the Save tape and Export as PDF dialogs
  Print,         // the print dialog
  TapeFont,      // the tape font dialog
  PasteOptions,  // the paste options dialog
  Note,          // the note of a tape line
  About,         // the About box
};

// Whether the first key-down after the dialog closed is swallowed, whether OK
// or Cancel closed it: after the save, export, print, paste options and note dialogs,
// which a key may close whose key-down the main window would otherwise take as
// typed. (After Open the opened tape swallows it: a cancelled or failed open
// does not.)
bool swallowsNextKey(ModalDialog dialog);
