// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/actions.h"
#include "app/controllerview.h"
#include "app/keymap.h"
#include "app/livecalculation.h"
#include "app/modaldialog.h"
#include "app/programsettings.h"
#include "app/savetarget.h"
#include "convert/conversion.h"
#include "convert/conversionreporter.h"
#include "engine/calcevent.h"
#include "engine/calcstate.h"
#include "engine/enginecontext.h"
#include "engine/machine.h"
#include "engine/regionalsettings.h"
#include "tape/clipboardport.h"
#include "tape/pastefilter.h"
#include "tape/tapefile.h"
#include "tape/tapelist.h"
#include "tape/tapepress.h"
#include "tape/tapesearch.h"

class TConvertList;

// Where an opened tape file comes from.
enum class TapeOrigin {
  UserFile,  // a file the user named: the dialogs remember it
  Kept,      // the tape kept from the last session: it becomes no file of the user's
};

// How an event reaches ProcessEvent.
enum class Input {
  Interactive,  // a key or button: the lines it emits become the selected line
  Fed,          // pasted, read from a tape file or part of a conversion
};

// What a command leaves to the front end once Controller::runCommand has done
// the controller's part: nothing, or a dialog or window to show, or a part of
// the front end's own to change. A front end answers a dialog with the
// controller's calls for its result (LoadTape, SaveTape, setPasteOptions, ...).
enum class CommandNeeds {
  Nothing,               // the command ran, or it is disabled now and did nothing
  OpenDialog,            // Open: a tape file to open
  SaveDialog,            // Save: the file and the format to save as
  PrintDialog,           // Print: the printer, the pages and the lines to print
  ExportPdfDialog,       // Export as PDF: the file to write
  ExportCsvDialog,       // Export as CSV: the file to write
  FindBar,               // Find: the text to look for on the tape
  PasteOptionsDialog,    // Paste options: what paste adds to plain text
  ConvertOptionsDialog,  // Conversion options: the Convert key's conversion
  TapeFontDialog,        // Tape font: the tape window's font
  NoteDialog,            // Note: the highlighted line's note
  DefaultTapeFont,       // the tape window's font back to its default
  HelpWindow,            // the help, at the topic of the active window
  AboutBox,              // the program's name, version and copyright
  PasteQuestion,         // Paste: whether to add up the numbers of the text (pasteQuestion)
  Exit,                  // the program ends as when its main window is closed
};

// The main window's logic without widgets: the live calculator state, the event
// log and its undo companion, the tape editing modes, tape files, the clipboard,
// the current conversion with the conversion list, the options that persist
// between runs and the enabling of every command. The desktop window and the
// terminal front end forward user intent here and show what the view interface
// reports; they decide nothing themselves.
//
// The controller alone changes its state. Front ends read it through the const
// accessors below, named after the state they show, and change it only through
// the operations (a command, a setting taken at start, a dialog's result).
class Controller {
 public:
  Controller(ControllerView& view, ClipboardPort& clipboard);
  ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // --- Live state --------------------------------------------------------
  // The calculation the tape stands for, whole; the accessors below read parts of it.
  const LiveCalculation& live() const { return m_live; }
  const TCalcState& CalcState() const { return m_live.calcState; }
  // The state an Undo starts the replay of CutTail from.
  const TCalcState& UndoState() const { return m_live.undoState; }
  // Every event that reached the calculator, in order: feeding it from a clear
  // state with an empty memory rebuilds the tape.
  const std::vector<TCalcEvent>& EventLog() const { return m_live.eventLog; }
  // Counts the changes of EventLog and of keptLog, so that a watcher (the tape
  // keeper) sees a change without comparing logs. Only its changes mean anything.
  std::uint64_t logRevision() const { return m_logRevision; }
  // The log to keep for the next session: the tape the user saw. While a
  // change of a number or an operator is open, and after a rollback or a new
  // tape until the next event ends the chance to undo it, EventLog is cut
  // short and the rest waits in CutTail; the tape as it stood before is then
  // the part of the log before the cut followed by CutTail, so that a crash in
  // the middle of an edit never reopens a cut tape. Otherwise it is EventLog.
  std::vector<TCalcEvent> keptLog() const;
  // The notes of the tape keptLog holds: the lines before a cut keep today's
  // notes, the cut lines the notes they had before the edit.
  TapeNotes keptNotes() const;
  // Counts the tapes with events and without a saved copy (never saved, or
  // changed since they were saved or opened) that opening a user's tape file
  // replaced: the tape keeper moves the kept file aside before it keeps the
  // opened tape in its place.
  std::uint64_t unsavedTapesReplaced() const { return m_unsavedTapesReplaced; }
  // The events cut off by the last edit, rollback or new tape, for Undo.
  const std::vector<TCalcEvent>& CutTail() const { return m_live.cutTail; }
  int CutPoint() const { return m_live.cutPoint; }
  int EditLine() const { return m_live.editLine; }
  bool ChangeNumberMode() const { return m_live.changeNumberMode; }
  bool ChangeOperatorMode() const { return m_live.changeOperatorMode; }
  // A line is being inserted: the display takes a number, then an operator.
  bool insertLineMode() const { return m_live.insertLineMode; }
  // Any of the three editing modes is active.
  bool isEditing() const {
    return m_live.changeNumberMode || m_live.changeOperatorMode || m_live.insertLineMode;
  }
  // What the user does to end the change in progress, for the status bar while
  // it lasts ("Change number, press OK", "Press new operator", "Insert a number
  // and an operator"); empty when no
  // change is in progress. The window caption says the same after "Numarill - ".
  std::string modeInstruction() const;
  // The display's normal colour, which the current editing mode sets.
  Color DisplayColor() const { return m_live.displayColor; }
  // The LED as last shown: green while the display is editable.
  bool LedEditable() const { return m_ledEditable; }

  // The key filter of both windows' key-downs and key-ups (and of typed key
  // commands): the auto-repeat rule, told here of every dialog that closes.
  KeyFilter& keyFilter() { return m_keyFilter; }
  const KeyFilter& keyFilter() const { return m_keyFilter; }
  // A modal dialog closed (the dialog layer reports every one).
  void modalDialogClosed(ModalDialog dialog);

  // What paste adds to plain text (the paste options dialog sets it).
  const PasteOptions& pasteOptions() const { return m_pasteOptions; }
  void setPasteOptions(const PasteOptions& options) { m_pasteOptions = options; }

  // Whether the tape window is shown ("Tape visible").
  bool tapeVisible() const { return m_tapeVisible; }

  // "Keep tape between sessions": the option that the tape keeper follows.
  bool keepTape() const { return m_keepTape; }
  // The view hears of the change (keepTapeChanged).
  void acOptKeepTapeExecute();

  // The options that persist between runs, as the settings file keeps them in
  // its section [Settings]. applySettings takes them at start: it shows nothing,
  // as the display is set when the window is first shown.
  MainSettings settings() const;
  void applySettings(const MainSettings& settings);

  // What the file dialogs remember between uses (their initial folders and the
  // proposed file names); the controller sets it as files are opened and saved.
  struct FileDialogMemory {
    std::string openFolder;
    std::string openFileName;
    std::string saveFolder;
    std::string saveFileName;
    // The save dialog's filter at the last save or open.
    SaveFormat saveFormat = SaveFormat::TapeFile;
    // The folder of the last PDF export; empty: the tape's folder.
    std::string pdfFolder;
    // The folder of the last CSV export; empty: the tape's folder.
    std::string csvFolder;

    bool operator==(const FileDialogMemory&) const = default;
  };
  const FileDialogMemory& dialogs() const { return m_dialogs; }
  // Where a tape dialog starts. Open: the folder and name of the last open (or
  // of the last tape file saved). Save tape: the folder of the last save (or
  // open, or the start folder), with that file's name and its format's filter.
  // Export as PDF: the folder of the last export, else the tape's, proposing the
  // tape's name with ".pdf". The file an answer names is dialogTarget's.
  FileDialogStart fileDialogStart(TapeDialog dialog) const;
  // Writes the tape as the save dialog's choice says: the file chosen, with the
  // extension of the format of the filter selected.
  void saveTape(const std::string& chosen, int filterIndex);
  // An export to `fileName` was written: the next one starts in its folder.
  void pdfExported(const std::string& fileName);

  // The tape's lines, current line and selection, to read and to watch (a
  // TapeListObserver); they change only through the controller.
  const TapeList& tape() const { return m_tape; }
  // The whole calculator state of tape line `index` as the Machine emitted it
  // (the tape keeps only a TapeLine of it): rebuilt by replaying the event log
  // from the nearest state kept before it, a few thousand events at most.
  TCalcState lineState(int index) const;
  // The display's text, made now from what the display shows: the calculator's
  // number (as typed, or formatted in today's display format), or a message.
  std::string displayText() const;

  // --- Input and display -------------------------------------------------
  void ProcessEvent(TCalcEvent event, Input input);
  // What the Machine reported for the last event fed through ProcessEvent.
  const MachineResult& lastResult() const { return m_live.lastResult; }
  // A keypad key pressed (on screen, from the keyboard map or the terminal): obeys
  // the keypad's enabling and the editing modes. False when the key is disabled.
  bool pressKey(TCalcEvent event);
  // Presses keys one after another as pressKey does, for a front end that reads
  // nothing between them (the terminal reads its display at the prompt): the
  // view is shown what the keys leave once, after the last, instead of after
  // each (showStep), as a feed does. A key that an editing mode takes is shown
  // at once, after what came before it. `pressed` hears of each key in turn,
  // and whether it ran (pressKey's answer).
  void pressKeys(std::span<const TCalcEvent> events,
                 const std::function<void(TCalcEvent event, bool ran)>& pressed);
  // Makes room in the event log for `events` more events at once, for a front
  // end that knows how many may come: a long run of keys then does not grow the
  // log step by step, copying it each time.
  void reserveLog(std::size_t events);
  void flashTimerFired();
  void UpdateLed();
  void UpdateMemoryIndicator();
  void ShowActiveOperator(TCalcEvent code);
  // The display format (the View menu's choice).
  DisplayMode FixFloat() const { return m_live.engine.fixFloat; }
  void acFixFloatExecute(DisplayMode mode);
  // The regional number conventions every number is typed and shown with. The
  // front end sets them at start, from the user's locale.
  void setRegionalSettings(const RegionalSettings& regional);
  // The engine's context: the number conventions, the display format and the
  // message of the error state.
  const EngineContext& engine() const { return m_live.engine; }
  const std::string& LastErrorText() const { return m_live.engine.lastErrorText; }

  // --- The tape's selection ---------------------------------------------
  // Both front ends move the current line and the selection only through these
  // (the tape window's clicks and keys, the terminal's :select), and the
  // controller's own commands move them too; the tape's observers hear of each
  // change.
  // Makes line `row` current; -1, or a row outside the tape, makes none current.
  void setCurrentLine(int row);
  // Makes exactly these lines the selection; rows outside the tape and repeats
  // are ignored. The current line stays.
  void setSelection(const std::vector<int>& rows);
  void clearSelection();
  // Makes lines first..last (clipped to the tape) the selection and line
  // `first` the current line: one highlighted line when first == last.
  void selectLines(int first, int last);

  // --- Tape editing ------------------------------------------------------
  void acTpRollbackExecute();
  void acTpNumExecute();
  void acEqualExecute();
  void acTpOpExecute();
  void acBpChgExecute(TCalcEvent op);
  void acTpUndoExecute();
  void acFilNewExecute();
  // The highlighted line if it may be edited: the current item, not the last
  // line, at most one line selected, and not a total, error or clear-all line.
  std::optional<int> editableHighlightedLine() const;
  // The highlighted line, whatever it holds: the current item with at most one
  // line selected. Its note is the one Note edits.
  std::optional<int> highlightedLine() const;

  // --- Notes, deleting and inserting lines (controller_lines.cpp) --------
  // Gives the highlighted line `text` as its note, without the spaces at either
  // end; an empty text removes the note. Raises NumarillError with the reason
  // (TapeNote's messages) for a text that cannot be a note, changing nothing.
  // A changed note ends the chance to undo the last edit, as a key does: Undo
  // rebuilds lines and would give them their old notes back.
  void setNote(const std::string& text);
  // Takes the highlighted line's number and operator out of the log and replays
  // the rest of the tape from there: a typed number followed by + - * / or ^.
  void deleteLine();
  // Cuts the log before the highlighted line's number and waits for a new number
  // and an operator; the operator (acceptInsertLine) replays the cut-off events
  // behind them, clear all (Esc) cancels.
  void beginInsertLine();
  void acceptInsertLine(TCalcEvent op);
  void cancelInsertLine();
  // Clear all (Esc) during a change of a number or an operator: the change
  // ends through Undo's path, which rebuilds the tape as it was and leaves
  // nothing to undo.
  void cancelChange();
  // A double-click on tape line `row`, on its number or its operator: it makes
  // the line the highlighted one and starts Change operator on an operator
  // that can change, else Change number on a number that can. False, when
  // neither can start, with the line highlighted all the same.
  bool tapeLineDoubleClicked(int row, TapeLinePart part);

  // --- Tape files --------------------------------------------------------
  // Each raises NumarillError with the message to show; a failed open or save
  // changes nothing else (the old file included). A successful open of a user's
  // file makes it the save dialog's proposal; a saved tape file becomes the open dialog's proposal.
  void LoadTape(const std::string& fileName, TapeOrigin origin = TapeOrigin::UserFile);
  void WriteTapeFile(const std::string& fileName);
  void WriteTapeText(const std::string& fileName);
  // Every tape line as "number<TAB>operator".
  std::vector<std::string> TapeText() const;
  // The tape as comma-separated values (tapeCsv); the next CSV export starts
  // in the file's folder. The tape keeps its name.
  void WriteTapeCsv(const std::string& fileName);

  // --- Find and the selection's sum (controller_tapetools.cpp) -----------
  // Looks for `text` (TapeSearch) from the current line on, going round the
  // tape's end, and makes the line found the highlighted line. Empty, changing
  // nothing, when no line matches or while a change is in progress.
  std::optional<FoundLine> findLine(std::string_view text, FindDirection direction);
  // Every line that matches `text`, in order.
  std::vector<int> matchingLines(std::string_view text) const;
  // The status line's "N lines: sum S, average A" of the selected lines'
  // numbers (selectionSumText); empty while fewer than two lines are selected.
  std::string selectionSumText() const;
  // The tape's own file: the tape file it was last opened from or saved to;
  // empty for a new tape and the kept one. Only Open and a save as a tape file
  // name the tape: a text, CSV or PDF export never renames it.
  const std::string& tapeFileName() const { return m_tapeFileName; }
  // The tape changed since it was opened from or saved to its file.
  bool tapeModified() const { return m_savedRevision != m_logRevision; }
  // The title that names the tape: "NAME - Numarill" when the tape has a file
  // (its name without the folder, "*NAME" while it has unsaved changes), else
  // "Numarill".
  std::string tapeCaption() const;
  // The main window's title: tapeCaption, and while a change is in progress
  // " - " and what ends it ("Numarill - change number, press OK").
  std::string windowCaption() const;

  // --- Clipboard ---------------------------------------------------------
  // The copied range: the whole tape when nothing is selected, else the first
  // unbroken run of selected lines; empty when the selection has gaps.
  std::optional<std::pair<int, int>> SelectedLines() const;
  void acEdCopyExecute();
  void acEdResultExecute();
  // Feeds the clipboard's private block, or the typeable part of its text.
  // Raises NumarillError, changing nothing, when the events would take the log
  // past what a tape file holds (pasteRoom), when the text is longer than
  // MaxPasteTextLength characters (such a text is refused unread), or when the
  // text holds the rows of a table (readPasteText). Feeds nothing and returns
  // CommandNeeds::PasteQuestion when, without additions, numbers that stand
  // apart would be typed as one: answerPaste then decides.
  CommandNeeds acEdPasteExecute();
  // The question of the paste waiting for its answer, with its buttons ("Add
  // them" first, the default; Cancel last); an empty text when none waits.
  struct PasteQuestion {
    std::string text;
    int numbers = 0;
    std::vector<std::string> buttons;
  };
  PasteQuestion pasteQuestion() const;
  enum class PasteAnswer { AddThem, AsOneNumber, Cancel };
  // Ends the waiting paste: adds its numbers up, types them as one number as
  // the options say, or pastes nothing. Raises as acEdPasteExecute does.
  void answerPaste(PasteAnswer answer);
  // How many events the log may still take: a tape file holds TapeFile::MaxEvents.
  std::size_t pasteRoom() const;
  // Feeds pasted events, refused whole when they do not fit (pasteRoom).
  void feedPasted(const std::vector<TCalcEvent>& events);
  // Four characters for each event a tape can hold leave room for the
  // separators, blanks and words around the numbers of any text worth pasting.
  static constexpr std::size_t MaxPasteTextLength = 4 * TapeFile::MaxFileSize;

  // --- Conversion --------------------------------------------------------
  // The conversion on the Convert key.
  const ConversionSettings& conversion() const { return m_conversion; }
  const std::string& ConvCategory() const { return m_conversion.category; }
  const std::string& ConvFrom() const { return m_conversion.from; }
  const std::string& ConvTo() const { return m_conversion.to; }
  const std::string& ConvFactor() const { return m_conversion.factor; }
  SpecialConversion ConvSpecial() const { return m_conversion.special; }
  TCalcEvent ConvOperator() const { return m_conversion.operatorCode; }

  void ApplyConversion(SpecialConversion special, TCalcEvent op, const std::string& factor);
  void acConvertExecute();
  void acConvInvExecute();
  // Makes a conversion the Convert key's (the convert options dialog's OK, and
  // the settings read at start) and shows its hint.
  void TakeConversion(const ConversionSettings& conversion);
  // The Convert key's hint: "category: from to to", or "Conversion file
  // corrupted" once the conversion list failed to load.
  std::string convertHint() const;

  // Where the conversion data is read from and where the messages of its load
  // go. A front end sets it before the list is first needed.
  void setConversionSource(std::filesystem::path dataFile, ConversionReporter& reporter);
  // Loads the conversion list unless it exists; the desktop window calls it at
  // its first activation. A failed load changes the Convert key's hint.
  void loadConvList();
  // The conversion list, loaded when first asked for.
  const TConvertList& ConvList();
  // Whether the conversion list loaded; empty until it was built.
  std::optional<bool> convListLoaded() const;

  // --- Tape window -------------------------------------------------------
  // "Tape visible": shows or hides the tape window.
  void acVuVisibleExecute();
  // The user closed the tape window itself.
  void tapeWindowClosed();
  // The mouse went down on tape line `row` (-1: below the lines): the tape's
  // mouse rule (pressTapeLine). False for a plain click, which the list's own
  // selection handles.
  bool tapeLinePressed(int row, TapeGesture gesture);

  // --- Diagnostics -------------------------------------------------------
  // The event dump: every logged event with its code, and the tape line it made.
  std::string eventDump() const;

  // --- Enabling and the keyboard (controller_enabling.cpp) ---------------
  bool isEventEnabled(TCalcEvent event) const;
  bool isActionEnabled(ActionId id) const;
  bool isActionChecked(ActionId id) const;
  // Enabled and checked, for every action at once.
  ActionStateSet actionStates() const;
  // Runs any action, as a click on it, a key of the key map or a terminal
  // command does: nothing while it is disabled; otherwise the controller's part
  // of the command, and what is left for the front end to do.
  // (controller_commands.cpp holds the one table of every action's command.)
  CommandNeeds runCommand(ActionId id);
  // Runs the action of a key the key map handled: nothing while it is disabled;
  // equals accepts a number change and an operator accepts an operator change
  // or an inserted line, which clear all cancels; the Convert key converts; any other key is its
  // event, typed. Returns whether it ran. Actions without a key (menu commands) are not run here.
  bool runKeyAction(ActionId id);
  // A keyboard key the key filter passed with its action: a typed thousands
  // separator is skipped (skipsThousandsKey), any other key runs its action
  // (runKeyAction).
  enum class KeyRun { Ran, Skipped, Disabled };
  KeyRun runMappedKey(int virtualKey, ActionId id);
  // Whether that key is skipped now.
  bool skipsKey(int virtualKey) const {
    return skipsThousandsKey(virtualKey, m_live.engine.regional, m_live.calcState.State);
  }
  // The convert options dialog is open; only one may be, so its command waits.
  bool convFormOpen() const { return m_convFormOpen; }
  void setConvFormOpen(bool open) { m_convFormOpen = open; }

 private:
  // Which part of the highlighted line an edit takes: the number (also for a
  // rollback) or the operator, whose own event comes after the line's.
  enum class EditedPart { Number, Operator };
  // What a replay of CutTail does when an event fails.
  enum class ReplayErrors { Stop, Ignore };

  void CutLog(int index);
  // Whether keptLog is the log before the cut followed by CutTail.
  bool keptTapeIsCut() const;
  // The live state after the first `events` logged events, with the error text
  // and the number of tape lines they made: replayed from the nearest checkpoint.
  struct LogPosition {
    TCalcState state;
    std::string lastErrorText;
    int lines = 0;
  };
  LogPosition stateAfter(std::size_t events) const;
  // Where the number of tape line `index` starts in the log: after the previous
  // line's own event and the rest of its operator run.
  std::size_t numberStart(int index) const;
  // The end of the operator run of the line whose own event is the log's event
  // `own`: one past the run's last operator key, or one past `own` when that
  // event is no binary operator. The run holds every event after the operator
  // that leaves an operator pending, the state otherwise unchanged and no line
  // made: operators that replaced it, refused keys and codes without a key,
  // which a replay logs too.
  std::size_t operatorRunEnd(std::size_t own) const;
  // Makes line `index` the start of an edit that cuts the log at `cutPoint`,
  // from the state the log reaches there: EditLine, UndoState with its error
  // text, the notes Undo gives back. False, changing nothing, when the log and
  // the tape disagree about where the line starts.
  bool takeLineStart(int index, std::size_t cutPoint);
  // Gives the lines their notes back after a replay: the note of line i goes to
  // line i + shift, for the lines the replay made.
  void restoreNotes(const TapeNotes& notes, int shift);
  // The number typed into an inserted line: its first key decides whether the
  // entry needs a clear entry of its own (see controller_lines.cpp).
  void typeInsertedKey(TCalcEvent event);
  void startInsertedEntry(std::optional<TCalcEvent> firstKey);
  // Appends an event to EventLog, keeping a checkpoint every kCheckpointEvents.
  void logEvent(TCalcEvent event);
  // Forgets the checkpoints past the log's end (after the log was cut), and
  // ends the format marks there.
  void dropCheckpoints();
  // Notes that the events logged so far ran in today's display format before
  // it becomes `mode`.
  void markFormatChange(DisplayMode mode);
  bool TakeHighlightedLine(EditedPart part);
  void TrimTape();
  bool ReplayTail(ReplayErrors errors);
  bool replayEvents(std::span<const TCalcEvent> events, ReplayErrors errors);
  // A failed replay of a change: the message, then Undo.
  void undoFailedChange();

  void setDisplay(DisplaySource source);
  // Shows the outcome of a step: its message, or the calculator's number.
  void setDisplayFromResult(const MachineResult& result);
  // One event through the Machine, logged unless refused; true when it must flash.
  bool step(TCalcEvent event, Input input);
  // Shows what the last step left, as one key shows it: the display, its colour
  // and flash, the memory, the pending operator marker and the LED.
  void showStep(bool flash, int pendingBefore);
  void setDisplayColor(Color color);
  // What ends the mode in progress, as the caption shows it after "Numarill - ".
  std::string_view modeCaption() const;
  void leaveEditMode();
  void selectLast();
  // The save dialog starts with `fileName` and `format` next time.
  void rememberSave(const std::string& fileName, SaveFormat format);
  void feed(const std::vector<TCalcEvent>& events, Input input);

  bool m_convFormOpen = false;
  ControllerView& m_view;
  ClipboardPort& m_clipboard;
  // The Convert key's hint says the conversion file is corrupted: set when the
  // list fails to load, until the next invert or conversion taken rewrites it.
  bool m_convertHintCorrupted = false;
  TapeList m_tape;

  // The calculation the tape stands for; an opened tape file replaces it whole.
  LiveCalculation m_live;
  static constexpr std::size_t kCheckpointEvents = 4096;
  KeyFilter m_keyFilter;
  bool m_ledEditable = false;
  bool m_tapeVisible = true;
  bool m_keepTape = false;
  std::uint64_t m_logRevision = 0;
  // The logRevision of the last save or open of a user's tape file, if any.
  std::optional<std::uint64_t> m_savedRevision;
  std::string m_tapeFileName;
  std::uint64_t m_unsavedTapesReplaced = 0;
  PasteOptions m_pasteOptions;
  // The text of a paste waiting for the answer to its question.
  std::optional<PastedText> m_pendingPaste;
  ConversionSettings m_conversion;
  FileDialogMemory m_dialogs;

  std::filesystem::path m_convertData;
  ConversionReporter* m_conversionReporter = nullptr;
  std::unique_ptr<TConvertList> m_convList;

  // What the memory indicator shows, kept so that an event that changes neither
  // the memory nor the number format does not format the memory again: on a
  // long tape that formatting was most of the cost of feeding an event.
  struct ShownMemory {
    Extended memory;
    std::uint64_t formatRevision;
  };
  // Counts the changes of the number format (display format or regional
  // settings), so that a check per event compares one number.
  std::uint64_t m_formatRevision = 0;
  std::optional<ShownMemory> m_shownMemory;
};
