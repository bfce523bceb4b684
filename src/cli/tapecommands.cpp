// SPDX-License-Identifier: GPL-3.0-or-later
// Commands for the tape, its editing, tape files, the clipboard and the Convert key.
#include <iomanip>
#include <ostream>
#include <sstream>

#include "cli/clisession.h"
#include "cli/terminaltext.h"

namespace {

// Returns the only word of a command that takes one file name; no word or two or more words raise
// CliError naming the command.
std::string oneFile(const CommandArgs& a, std::string_view command) {
  if (a.words.size() != 1) throw CliError(std::string(command) + " needs one file name");
  return a.words[0];
}

// A command that runs one action of the application, one that needs no
// dialog, refused while disabled.
CliCommand actionCommand(std::string_view name, std::string_view usage, ActionId action) {
  // The lambda keeps name as a string_view copy, so the text it views must outlive the command;
  // the literals passed in tapeCommands do.
  return {name, usage, [name, action](CliSession& s, const CommandArgs& a) {
            const std::string command = ":" + std::string(name);
            noArguments(a, command);
            // runAction reports what the action still needs. Anything but Nothing means it waits
            // for a dialog the terminal cannot show, so the command fails.
            if (s.runAction(action, command) != CommandNeeds::Nothing)
              throw CliError(command + " needs a dialog the terminal does not have");
          }};
}

// A command whose action needs the file dialog `dialog`: its file name is the
// dialog's answer, given to `answer`.
CliCommand fileCommand(std::string_view name, std::string_view usage, ActionId action,
                       CommandNeeds dialog,
                       void (*answer)(Controller&, const std::string& fileName)) {
  // Same capture rule as actionCommand. answer is a plain function pointer, so only lambdas
  // without captures fit, as in tapeCommands.
  return {name, usage, [name, action, dialog, answer](CliSession& s, const CommandArgs& a) {
            const std::string command = ":" + std::string(name);
            // The file name is checked before the action runs, so a missing name changes nothing.
            const std::string file = oneFile(a, command);
            // The file is used only when the action asks for exactly the expected dialog; any
            // other result leaves the name unused without an error.
            if (s.runAction(action, command) == dialog) answer(s.controller(), file);
          }};
}

std::string decodeEscapes(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bound check makes a backslash at the very end a plain backslash instead of reading past
    // the text.
    if (text[i] == '\\' && i + 1 < text.size()) {
      switch (text[i + 1]) {
        case 'n':
          out += '\n';
          // Skips the escape letter; continue then skips the append below, so each escape gives
          // one byte.
          ++i;
          continue;
        case 'r':
          out += '\r';
          ++i;
          continue;
        case 't':
          out += '\t';
          ++i;
          continue;
        case '\\':
          out += '\\';
          ++i;
          continue;
        default:
          break;
      }
    }
    out += text[i];
  }
  return out;
}

// Every number is checked before anything changes, so one bad number leaves the selection as it
// was. With no numbers an empty selection is passed and the current line is left alone.
void selectLines(CliSession& s, const CommandArgs& a) {
  Controller& c = s.controller();
  if (c.isEditing()) throw CliError(":select is not available while a change is made");
  std::vector<int> lines;
  for (const auto& word : a.words) {
    const int index = intArgument(word, "a line number");
    // Lines count from 0: on a tape of 3 lines, 0 to 2 are accepted and 3 raises the error.
    if (index < 0 || index >= c.tape().count())
      throw CliError("no tape line " + word + " (the tape has " + std::to_string(c.tape().count()) +
                     " lines)");
    lines.push_back(index);
  }
  c.setSelection(lines);
  if (!lines.empty()) c.setCurrentLine(lines.front());
}

void findLines(CliSession& s, const CommandArgs& a) {
  // A text of only spaces and tabs counts as none; the search itself is given rest as typed,
  // spaces included.
  if (a.rest.find_first_not_of(" \t") == std::string::npos)
    throw CliError(":find needs a text to look for");
  const std::vector<int> lines = s.controller().matchingLines(a.rest);
  if (lines.empty()) {
    // No match is reported as a message, not as an error, so it does not count as a failed line.
    s.out() << "no line shows " << terminalText(a.rest) << '\n';
    return;
  }
  for (const int line : lines) s.printNumberedLine(line);
}

// Prints the text part, then the private block as upper-case hex pairs, for example bytes 10 and
// 255 as " 0A FF".
void printClipboard(CliSession& s, const CommandArgs& a) {
  noArguments(a, ":clipboard");
  const MemoryClipboard& clip = s.clipboard();
  if (clip.hasText()) {
    // The text's CR LF line ends show as line breaks, its other control bytes
    // escaped.
    std::string text = clip.text();
    // Erasing only the CR of each CR LF leaves the LF, so "1\r\n2\r\n" becomes "1\n2\n"; a lone CR
    // stays and terminalText escapes it.
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    s.out() << terminalText(text);
    // Ends the text with a line break when it has none, so "private:" starts its own line; an
    // empty text prints an empty line.
    if (text.empty() || text.back() != '\n') s.out() << '\n';
  }
  s.out() << "private:";
  if (!clip.hasPrivate()) {
    s.out() << " none\n";
    return;
  }
  std::ostringstream hex;
  hex << std::uppercase << std::hex << std::setfill('0');
  // The byte is widened to int so that the stream writes its number, not the character.
  for (std::uint8_t byte : clip.privateBlock()) hex << ' ' << std::setw(2) << int(byte);
  s.out() << hex.str() << '\n';
}

void printState(CliSession& s, const CommandArgs& a) {
  noArguments(a, ":state");
  const Controller& c = s.controller();
  // The modes are tested in this order, so when more than one reports true the first wins; none
  // true gives "normal".
  const char* mode = c.ChangeNumberMode()     ? "change-number"
                     : c.ChangeOperatorMode() ? "change-operator"
                     : c.insertLineMode()     ? "insert-line"
                                              : "normal";
  s.out() << "state: " << c.CalcState().State << '\n'
          << "pending: " << c.CalcState().PendingOp << '\n'
          << "memory: " << FormatValue(c.CalcState().Memory, c.engine()) << '\n'
          << "mode: " << mode << '\n'
          << "current: " << c.tape().current() << '\n';
}

}  // namespace

// Commands whose action may need a file dialog are built with fileCommand, those that need none
// with actionCommand; the others have handlers of their own.
std::vector<CliCommand> tapeCommands() {
  return {
      {"select", "select [N ...]    make line N current and selected; add more lines", selectLines},
      actionCommand("rollback", "rollback          roll back to the highlighted line",
                    ActionId::acTpRollback),
      actionCommand("change-number", "change-number     change the highlighted line's number",
                    ActionId::acTpNum),
      actionCommand("change-operator", "change-operator   change the highlighted line's operator",
                    ActionId::acTpOp),
      actionCommand("delete-line", "delete-line       take the highlighted line out of the tape",
                    ActionId::acTpDelLine),
      actionCommand("insert-line",
                    "insert-line       insert a number and an operator before the highlighted "
                    "line (c cancels)",
                    ActionId::acTpInsLine),
      {"note", "note [TEXT]       write a note beside the highlighted line; no TEXT removes it",
       [](CliSession& s, const CommandArgs& a) {
         s.requireEnabled(ActionId::acTpNote, ":note");
         const int line = *s.controller().highlightedLine();
         // rest is the whole text after the command, so an empty rest passes an empty note, which
         // the usage line says removes it.
         s.controller().setNote(a.rest);
         s.printNote(line);
       }},
      actionCommand("undo", "undo              undo the last change, rollback or new tape",
                    ActionId::acTpUndo),
      actionCommand("new", "new               start a new tape", ActionId::acFilNew),
      fileCommand("open", "open FILE         open a tape file", ActionId::acFilOpen,
                  CommandNeeds::OpenDialog,
                  [](Controller& c, const std::string& file) { c.LoadTape(file); }),
      fileCommand("save", "save FILE         save the tape file", ActionId::acFilSave,
                  CommandNeeds::SaveDialog,
                  [](Controller& c, const std::string& file) { c.WriteTapeFile(file); }),
      fileCommand("export", "export FILE       save the tape as text, or as CSV for FILE.csv",
                  ActionId::acFilSave, CommandNeeds::SaveDialog,
                  [](Controller& c, const std::string& file) {
                    // exportFormatOf decides from the file name; anything it does not report as
                    // CSV is written as text.
                    if (exportFormatOf(file) == SaveFormat::Csv)
                      c.WriteTapeCsv(file);
                    else
                      c.WriteTapeText(file);
                  }),
      {"find", "find TEXT         print the lines that show TEXT (number, operator or note)",
       findLines},
      {"sum", "sum               print the sum and average of the selected lines",
       [](CliSession& s, const CommandArgs& a) {
         noArguments(a, ":sum");
         const std::string text = s.controller().selectionSumText();
         // An empty text from the controller means fewer than two lines are selected.
         if (text.empty()) throw CliError(":sum needs two or more selected lines");
         s.out() << terminalText(text) << '\n';
       }},
      actionCommand("copy", "copy              copy the selected lines", ActionId::acEdCopy),
      actionCommand("copy-result", "copy-result       copy the display", ActionId::acEdResult),
      {"paste", "paste             paste from the clipboard",
       [](CliSession& s, const CommandArgs& a) {
         noArguments(a, ":paste");
         // Any result but the paste question means the paste ran without asking, and the command
         // is done.
         if (s.runAction(ActionId::acEdPaste, ":paste") != CommandNeeds::PasteQuestion) return;
         // The terminal asks nothing: it pastes as the options say and tells
         // how to add the numbers up instead.
         const int numbers = s.controller().pasteQuestion().numbers;
         // The count is read from the question before it is answered, so the warning can give it.
         s.controller().answerPaste(Controller::PasteAnswer::AsOneNumber);
         s.showMessage("warning: the clipboard holds " + std::to_string(numbers) +
                       " numbers, pasted as one number; \":paste-options 1 0\" (+ after each "
                       "number) adds them up");
       }},
      {"clip-text", "clip-text TEXT    put text on the clipboard (\\n \\r \\t \\\\ decoded)",
       [](CliSession& s, const CommandArgs& a) {
         s.clipboard().setContents(decodeEscapes(a.rest), nullptr);
       }},
      {"clipboard", "clipboard         print the clipboard", printClipboard},
      {"paste-options", "paste-options WHERE WHAT   0-2 and 0-3 (+ * - /)",
       [](CliSession& s, const CommandArgs& a) {
         // Both values are range-checked before setPasteOptions, so the casts to PasteAddWhere and
         // PasteAddWhat only see 0-2 and 0-3.
         if (a.words.size() != 2) throw CliError(":paste-options needs WHERE and WHAT");
         const int where = intArgument(a.words[0], "WHERE");
         const int what = intArgument(a.words[1], "WHAT");
         if (where < 0 || where > 2 || what < 0 || what > 3)
           throw CliError(":paste-options needs WHERE 0-2 and WHAT 0-3");
         s.controller().setPasteOptions({PasteAddWhere(where), PasteAddWhat(what)});
       }},
      {"conversion", "conversion CATEGORY FROM TO FACTOR SPECIAL OPERATOR   set the Convert key",
       [](CliSession& s, const CommandArgs& a) {
         // Category, units and factor are passed as text; only SPECIAL and OPERATOR must parse as
         // integers.
         if (a.words.size() != 6) throw CliError(":conversion needs six arguments");
         ConversionSettings conversion;
         conversion.category = a.words[0];
         conversion.from = a.words[1];
         conversion.to = a.words[2];
         conversion.factor = a.words[3];
         conversion.special = SpecialConversion(intArgument(a.words[4], "SPECIAL"));
         conversion.operatorCode = intArgument(a.words[5], "OPERATOR");
         s.controller().TakeConversion(conversion);
       }},
      {"convert", "convert           press the Convert key",
       [](CliSession& s, const CommandArgs& a) {
         noArguments(a, ":convert");
         // The returned list is discarded: the call is made for its effect before the action runs,
         // as in :hint and :enabled.
         s.conversionList();
         s.runAction(ActionId::acConvert, ":convert");
       }},
      actionCommand("invert", "invert            invert the conversion", ActionId::acConvInv),
      {"hint", "hint              print the Convert key's hint",
       [](CliSession& s, const CommandArgs& a) {
         noArguments(a, ":hint");
         s.conversionList();
         s.out() << terminalText(s.controller().convertHint()) << '\n';
       }},
      {"dump", "dump              print the event dump",
       [](CliSession& s, const CommandArgs& a) {
         noArguments(a, ":dump");
         std::string text = s.controller().eventDump();
         std::string out;
         // CR bytes are dropped, so CR LF line ends print as plain line breaks.
         for (char ch : text)
           if (ch != '\r') out += ch;
         s.out() << out;
       }},
      {"state", "state             print the calculator state", printState},
      {"enabled", "enabled           print the enabled actions",
       [](CliSession& s, const CommandArgs& a) {
         noArguments(a, ":enabled");
         s.conversionList();
         const ActionStateSet states = s.controller().actionStates();
         // The order of actions() decides the order printed; only enabled actions are listed, one
         // name per line.
         for (const ActionInfo& action : actions())
           if (states.enabled(action.id)) s.out() << action.name << '\n';
       }},
  };
}
