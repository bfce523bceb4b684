#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/actions.h"
#include "app/controllerview.h"
#include "engine/calcevent.h"
#include "engine/calcstate.h"
#include "engine/machine.h"
#include "engine/regionalsettings.h"
#include "tape/clipboardport.h"
#include "tape/tapelist.h"

// How an event reaches ProcessEvent.
enum class Input {
  Interactive,  // a key or button: the lines it emits become the selected line
  Fed,          // pasted, read from a tape file or part of a conversion
};

// The main window's logic without widgets: the live calculator state, the event
// log and its undo companion, the tape editing modes, tape files, the clipboard,
// the current conversion and the enabling of every command. The desktop window
// and the terminal front end forward user intent here and show what the view
// interface reports; they decide nothing themselves.
class Controller {
 public:
  Controller(ControllerView& view, ClipboardPort& clipboard);

  // Live state.
  TCalcState CalcState;
  TCalcState UndoState;
  std::vector<TCalcEvent> EventLog;
  std::vector<TCalcEvent> CutTail;
  int CutPoint = 0;
  int EditLine = 0;
  bool ChangeNumberMode = false;
  bool ChangeOperatorMode = false;
  Color DisplayColor = Colors::Lime;
  bool SkipNextKey = false;
  bool LedEditable = false;

  // Paste options: where (0 nothing, 1 after each number, 2 after each line) and
  // what (index into "+*-/").
  int PasteAddWhere = 0;
  int PasteAddWhat = 0;

  // The conversion on the Convert key.
  std::string ConvCategory = "length";
  std::string ConvFrom = "feet";
  std::string ConvTo = "inches";
  std::string ConvFactor = "12";
  int ConvSpecial = 0;
  int ConvOperator = 11;
  // Whether the conversion list loaded; empty until it was built.
  std::optional<bool> ConvListLoaded;
  // Records whether the conversion list loaded. A failed load shows "Conversion
  // file corrupted" as the Convert key's hint until the next invert or the next
  // conversion taken from the dialog rewrites the hint.
  void setConvListLoaded(bool loaded);

  // What the file dialogs remember between uses; the shell reads and writes it.
  struct FileDialogMemory {
    std::string openFolder;
    std::string openFileName;
    std::string saveFolder;
    std::string saveFileName;
  } Dialogs;

  TapeList& Tape() { return m_tape; }
  const TapeList& Tape() const { return m_tape; }
  const std::string& DisplayText() const { return m_displayText; }

  // --- Input and display -------------------------------------------------
  void ProcessEvent(TCalcEvent event, Input input);
  // What the Machine reported for the last event fed through ProcessEvent.
  const MachineResult& LastResult() const { return m_lastResult; }
  // A keypad key pressed (on screen, from the keyboard map or the terminal): obeys
  // the keypad's enabling and the editing modes. False when the key is disabled.
  bool PressKey(TCalcEvent event);
  void FlashTimerFired();
  void UpdateLed();
  void UpdateMemoryIndicator();
  void ShowActiveOperator(int code);
  int FixFloat() const;
  void acFixFloatExecute(int mode);

  // --- Tape editing ------------------------------------------------------
  void CutLog(int index);
  bool TakeHighlightedLine(bool forOperator);
  void TrimTape();
  bool ReplayTail(bool ignoreErrors);
  void acTpRollbackExecute();
  void acTpNumExecute();
  void acEqualExecute();
  void acTpOpExecute();
  void acBpChgExecute(TCalcEvent op);
  void acTpUndoExecute();
  void acFilNewExecute();
  // The highlighted line if it may be edited: the current item, not the last
  // line, at most one line selected, and not a total, error or clear-all line.
  std::optional<int> EditableHighlightedLine() const;

  // --- Tape files --------------------------------------------------------
  // Each raises NumarillError with the message to show; a failed open or save
  // changes nothing else (the old file included). A successful open makes the
  // file the save dialog's proposal; a saved tape file becomes the open dialog's.
  void LoadTape(const std::string& fileName);
  void WriteTapeFile(const std::string& fileName);
  void WriteTapeText(const std::string& fileName);
  // Every tape line as "number<TAB>operator".
  std::vector<std::string> TapeText() const;

  // --- Clipboard ---------------------------------------------------------
  // The copied range: the whole tape when nothing is selected, else the first
  // unbroken run of selected lines; empty when the selection has gaps.
  std::optional<std::pair<int, int>> SelectedLines() const;
  void acEdCopyExecute();
  void acEdResultExecute();
  void acEdPasteExecute();

  // --- Conversion --------------------------------------------------------
  void ApplyConversion(int special, int op, const std::string& factor);
  void acConvertExecute();
  void acConvInvExecute();
  void TakeConversion(const std::string& category, const std::string& from, const std::string& to,
                      const std::string& factor, int special, int op);
  std::string ConvertHint() const;

  // --- Diagnostics -------------------------------------------------------
  // The event dump: every logged event with its code, and the tape line it made.
  std::string EventDump() const;

  // --- Enabling and the keyboard (controller_enabling.cpp) ---------------
  bool IsEventEnabled(TCalcEvent event) const;
  bool IsActionEnabled(ActionId id) const;
  bool IsActionChecked(ActionId id) const;
  // Enabled and checked, for every action at once.
  ActionStateSet ActionStates() const;
  // Runs the action of a key the key map handled: nothing while it is disabled;
  // equals accepts a number change and an operator accepts an operator change;
  // the Convert key converts; any other key is its event, typed. Returns whether
  // it ran. Actions without a key (menu commands) are not run here.
  bool RunKeyAction(ActionId id);
  // The tape window is shown: the check of "Tape visible".
  bool TapeVisible() const { return m_tapeVisible; }
  void setTapeVisible(bool visible) { m_tapeVisible = visible; }
  // The convert options dialog is open; only one may be, so its command waits.
  bool ConvFormOpen() const { return m_convFormOpen; }
  void setConvFormOpen(bool open) { m_convFormOpen = open; }

 private:
  void setDisplay(const std::string& text);
  void setDisplayColor(Color color);
  void leaveEditMode();
  void selectLast();
  void feed(const std::vector<TCalcEvent>& events, Input input);

  bool m_tapeVisible = true;
  bool m_convFormOpen = false;
  ControllerView& m_view;
  ClipboardPort& m_clipboard;
  // The Convert key's hint says the conversion file is corrupted.
  bool m_convertHintCorrupted = false;
  TapeList m_tape;
  std::string m_displayText = "0";
  MachineResult m_lastResult;
  // What the memory indicator shows, kept so that an event that changes neither
  // the memory nor the number format does not format the memory again: on a
  // long tape that formatting was most of the cost of feeding an event.
  struct ShownMemory {
    Extended memory;
    int fixFloat;
    RegionalSettings regional;
  };
  std::optional<ShownMemory> m_shownMemory;
};
