// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/controller.h"
#include "app/keymap.h"
#include "app/keytext.h"
#include "cli/clioptions.h"
#include "convert/conversionreporter.h"
#include "tape/clipboardport.h"
#include "tape/tapelist.h"

class TConvertList;

// A command's arguments: the words (double quotes group a word that holds
// spaces) and the raw rest of the line after the command name and one space.
struct CommandArgs {
  std::vector<std::string> words;
  std::string rest;
};

class CliSession;

// One ":name" command of the terminal front end.
struct CliCommand {
  std::string_view name;
  std::string_view usage;  // shown by :help
  std::function<void(CliSession&, const CommandArgs&)> run;
};

// A failed command: its message goes to standard error. Whatever the message
// echoes of the input is escaped as the terminal needs it, before a NUL byte in
// it could cut the message short.
class CliError : public std::runtime_error {
 public:
  explicit CliError(const std::string& message);
};

// The terminal calculator: feeds key lines to the controller, runs commands,
// and prints tape lines as they are emitted, like the paper of a printing
// calculator.
class CliSession : public ControllerView, public TapeListObserver, public ConversionReporter {
 public:
  CliSession(const CliOptions& options, std::ostream& out, std::ostream& err, bool interactive,
             std::filesystem::path convertData);
  ~CliSession() override;

  void runLine(std::string_view line);
  std::string prompt() const;
  bool quitRequested() const { return m_quit; }
  bool anyFailed() const { return m_failed; }

  Controller& controller() { return *m_controller; }
  MemoryClipboard& clipboard() { return m_clipboard; }
  std::ostream& out() { return m_out; }
  const CliOptions& options() const { return m_options; }
  void requestQuit() { m_quit = true; }
  // Feeds keys as the on-screen keys would be pressed, one after another.
  void pressKeys(std::span<const TCalcEvent> events);
  // Feeds a key line as the keyboard types it: a "," or "." that is the
  // region's thousands separator is skipped where the keyboard skips it.
  void typeKeyLine(const KeyTextResult& keys);
  // Input of `bytes` bytes is on its way: the event log makes room for what it
  // may feed at once instead of growing as it comes.
  void expectInput(std::size_t bytes);
  // Presses and releases a keyboard key, given by name or code, through the key
  // map as the desktop program's windows do. `label` names it in messages.
  void typeKeyboardKey(int virtualKey, KeyModifiers modifiers, const std::string& label);
  // Reports a failure on standard error and marks the session failed.
  void fail(const std::string& message);
  // Raises CliError when the action is disabled.
  void requireEnabled(ActionId action, std::string_view command) const;
  // Runs an action's command as a click on it would (Controller::runCommand),
  // refused with CliError while it is disabled. Returns what the command leaves
  // to the terminal: a command that needs a dialog gets its answer from the
  // command's arguments.
  CommandNeeds runAction(ActionId action, std::string_view command);
  void printHelp();
  // Prints tape line `index` with its note, or "(no note)", after :note.
  void printNote(int index);
  // Prints tape line `index` after its number and a colon, with its note, for :find.
  void printNumberedLine(int index);
  // The controller's conversion list, read from the data file the first time it
  // is needed; its messages go to standard error as the desktop program's
  // message boxes.
  const TConvertList& conversionList();

  // ControllerView. The terminal prints tape lines as they are emitted and the
  // display in its prompt and on request (:display, :state, :hint); what a window
  // shows besides (colours, keys, the LED, the caption) has no place here.
  // The terminal reads the display when it prints it (the prompt, :display,
  // --trace), never as it changes.
  void displayChanged(const Controller&) override {}
  void setDisplayColor(Color) override {}
  void startFlashTimer() override {}
  void setMemoryIndicator(bool, const MemoryHint&) override {}
  void setLed(bool) override {}
  void showActiveOperator(TCalcEvent) override {}
  void showMessage(const std::string& text) override;
  void setCaption(const std::string&) override {}
  void setEqualKey(const std::string&, const std::string&) override {}
  void setTapeEnabled(bool) override {}
  void repaintTape() override {}
  void releaseKeyFocus() override {}
  void setConvertHint(const std::string&) override {}
  void setTapeVisible(bool) override {}
  void keepTapeChanged(bool) override {}
  // TapeListObserver
  void lineAppended(int index) override;
  void lineChanged(int index) override;
  void linesAboutToBeRemoved(int, int) override {}
  void linesRemoved(int first, int last) override;
  void linesAboutToBeReplaced() override;
  void linesReplaced() override;
  void selectionChanged() override {}
  void currentChanged(int, int) override {}
  // ConversionReporter: the messages of the conversion-list load
  void report(const std::string& text, MessageIcon icon) override;

 private:
  void runCommand(std::string_view line);
  // Prints a tape line, with `note` after it when the note is not empty.
  void printLine(int index, std::string_view note = {});
  // What the terminal says of a key pressed: the refusal of a disabled one, or
  // the trace line and the bell of one that ran.
  void keyPressed(TCalcEvent event, bool ran);
  void reportKey(TCalcEvent event);

  CliOptions m_options;
  std::ostream& m_out;
  std::ostream& m_err;
  bool m_interactive;
  MemoryClipboard m_clipboard;
  std::unique_ptr<Controller> m_controller;
  std::vector<CliCommand> m_commands;
  bool m_quit = false;
  bool m_failed = false;
  // Room kept from line to line: the keys of a key line, a printed tape line.
  KeyTextResult m_keys;
  std::string m_printBuffer;
  // The tape's last line and the operator the paper shows for it: the Machine may
  // still change that operator, and the change is then printed as a replacement
  // of the line.
  struct ShownLine {
    int index = -1;
    TCalcEvent op = 0;
  } m_lastLine;
};

// The command groups, one per subsystem.
std::vector<CliCommand> calculatorCommands();
std::vector<CliCommand> tapeCommands();
std::vector<CliCommand> conversionCommands();

// Splits command words; double quotes group a word. Raises CliError on an
// unterminated quote.
std::vector<std::string> splitWords(std::string_view text);
// A decimal integer argument, or CliError naming what it is for.
int intArgument(const std::string& word, std::string_view what);
// Raises CliError when a command that takes no arguments was given some.
void noArguments(const CommandArgs& args, std::string_view command);
