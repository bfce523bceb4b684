// SPDX-License-Identifier: GPL-3.0-or-later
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
