// SPDX-License-Identifier: GPL-3.0-or-later
// The one dispatcher of the program's commands. Every action, whether a click
// in the desktop window, a key of the key map or a terminal command, comes
// through runCommand: the controller runs its part here and returns what is
// left for the front end (a dialog to show, most often), so that neither front
// end keeps a list of its own of what each command does.
//
// To add a command: give it an ActionId (app/actions.h), its enabling in
// isActionEnabled, and a case below that runs it and returns
// CommandNeeds::Nothing, or returns the CommandNeeds value of the dialog it
// needs (a new value where no existing one fits, which each front end then
// answers). The switch lists every action and has no default, so the compiler
// names an action without a case.
#include "app/controller.h"

CommandNeeds Controller::runCommand(ActionId id) {
  using enum ActionId;
  // A front end offers only enabled commands, but a click or a key may come
  // before it caught up with a change.
  if (!isActionEnabled(id)) return CommandNeeds::Nothing;
  // clang-format off
  switch (id) {
    // The keypad and the Convert key run as their keys do: equals accepts a
    // number change and an operator key replaces a changed operator.
    case acDig00: case acDig01: case acDig02: case acDig03: case acDig04:
    case acDig05: case acDig06: case acDig07: case acDig08: case acDig09:
    case acBpDiv: case acBpMul: case acBpSub: case acBpAdd: case acBpPow:
    case acUpRev: case acUpSqt: case acUpInv:
    case acSamCE: case acSamCA: case acSamMC: case acSamMS: case acSamMP: case acSamMM:
    case acEqual: case acXSciE: case acXBkSp: case acXPcnt: case acXMemR: case acXDPnt:
    case acConvert:
      runKeyAction(id);
      return CommandNeeds::Nothing;
    case acFilNew: acFilNewExecute(); return CommandNeeds::Nothing;
    case acFilOpen: return CommandNeeds::OpenDialog;
    case acFilSave: return CommandNeeds::SaveDialog;
    case acFilPrint: return CommandNeeds::PrintDialog;
    case acFilExportPdf: return CommandNeeds::ExportPdfDialog;
    case acFilExit: return CommandNeeds::Exit;
    case acEdCopy: acEdCopyExecute(); return CommandNeeds::Nothing;
    case acEdPaste: return acEdPasteExecute();
    case acEdResult: acEdResultExecute(); return CommandNeeds::Nothing;
    case acEdOptions: return CommandNeeds::PasteOptionsDialog;
    case acConvOpt: return CommandNeeds::ConvertOptionsDialog;
    case acConvInv: acConvInvExecute(); return CommandNeeds::Nothing;
    case acVuFloat: case acVu2Dec: case acVu3Dec: case acVu4Dec: case acVuCurr:
      acFixFloatExecute(displayModeFromCode(actionInfo(id).tag));
      return CommandNeeds::Nothing;
    case acOptKeepTape: acOptKeepTapeExecute(); return CommandNeeds::Nothing;
    case acVuVisible: acVuVisibleExecute(); return CommandNeeds::Nothing;
    case acVuFont: return CommandNeeds::TapeFontDialog;
    case acTpDefFont: return CommandNeeds::DefaultTapeFont;
    case acTpRollback: acTpRollbackExecute(); return CommandNeeds::Nothing;
    case acTpNum: acTpNumExecute(); return CommandNeeds::Nothing;
    case acTpOp: acTpOpExecute(); return CommandNeeds::Nothing;
    case acTpUndo: acTpUndoExecute(); return CommandNeeds::Nothing;
    case acTpNote: return CommandNeeds::NoteDialog;
    case acTpDelLine: deleteLine(); return CommandNeeds::Nothing;
    case acTpInsLine: beginInsertLine(); return CommandNeeds::Nothing;
    case acHelpHelp: return CommandNeeds::HelpWindow;
    case acHelpAbout: return CommandNeeds::AboutBox;
    case acFilExportCsv: return CommandNeeds::ExportCsvDialog;
    case acEdFind: return CommandNeeds::FindBar;
    case popClearSel: clearSelection(); return CommandNeeds::Nothing;
  }
  // clang-format on
  actionInfo(id);  // stops the program: no such action
  return CommandNeeds::Nothing;
}
