// SPDX-License-Identifier: GPL-3.0-or-later
#include "clisession.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ostream>

#include "app/keytext.h"
#include "cli/terminaltext.h"
#include "convert/tconvertlist.h"
#include "engine/machine.h"
#include "tape/tapefile.h"

namespace {

constexpr std::size_t kNumberColumn = 24;
// The most characters of an unknown name that a message repeats.
constexpr std::size_t kEchoedCharacters = 32;

}  // namespace

CliError::CliError(const std::string& message) : std::runtime_error(terminalText(message)) {}

std::vector<std::string> splitWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
      if (text[i] == '"') {
        const auto close = text.find('"', i + 1);
        if (close == std::string_view::npos) throw CliError("unterminated quote");
        word.append(text.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        word.push_back(text[i++]);
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

int intArgument(const std::string& word, std::string_view what) {
  int value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (word.empty() || ec != std::errc() || ptr != end)
    throw CliError(std::string(what) + " must be an integer: " + word);
  return value;
}

void noArguments(const CommandArgs& a, std::string_view command) {
  if (!a.words.empty()) throw CliError(std::string(command) + " takes no arguments");
}

CliSession::CliSession(const CliOptions& options, std::ostream& out, std::ostream& err,
                       bool interactive, std::filesystem::path convertData)
    : m_options(options), m_out(out), m_err(err), m_interactive(interactive) {
  m_controller = std::make_unique<Controller>(*this, m_clipboard);
  m_controller->tape().addObserver(this);
  m_controller->setConversionSource(std::move(convertData), *this);
  for (auto group : {calculatorCommands(), tapeCommands(), conversionCommands()})
    m_commands.insert(m_commands.end(), group.begin(), group.end());
}

CliSession::~CliSession() { m_controller->tape().removeObserver(this); }

std::string CliSession::prompt() const {
  std::string mode;
  if (m_controller->ChangeNumberMode()) mode = " [change number, = accepts]";
  if (m_controller->ChangeOperatorMode()) mode = " [press new operator]";
  if (m_controller->insertLineMode()) mode = " [insert a number and an operator, c cancels]";
  return m_controller->displayText() + mode + " > ";
}

void CliSession::fail(const std::string& message) {
  m_failed = true;
  m_err << "numarill-cli: " << terminalMessage(message) << '\n';
}

void CliSession::requireEnabled(ActionId action, std::string_view command) const {
  if (!m_controller->isActionEnabled(action))
    throw CliError(std::string(command) + " is not available now");
}

CommandNeeds CliSession::runAction(ActionId action, std::string_view command) {
  requireEnabled(action, command);
  return m_controller->runCommand(action);
}

void CliSession::showMessage(const std::string& text) {
  m_err << "numarill-cli: " << terminalMessage(text) << '\n';
}

void CliSession::report(const std::string& text, MessageIcon) { showMessage(text); }

const TConvertList& CliSession::conversionList() { return m_controller->ConvList(); }

void CliSession::printLine(int index, std::string_view note) {
  const TapeLine& line = m_controller->tape().line(index);
  // Right-aligned by the columns the number takes on the screen, not its bytes:
  // a separator or currency symbol may be several bytes of UTF-8.
  // The line is put together in a buffer kept between lines and written at once.
  const std::string number = FormatValue(line.LineValue, m_controller->engine());
  const std::size_t columns = displayColumns(number);
  std::string& text = m_printBuffer;
  text.clear();
  if (columns < kNumberColumn) text.append(kNumberColumn - columns, ' ');
  text += number;
  text += ' ';
  text += OpText(line.LineOp);
  if (!note.empty()) {
    text += "  ";
    text += note;
  }
  text += '\n';
  m_out.write(text.data(), std::streamsize(text.size()));
}

void CliSession::lineAppended(int index) {
  if (m_options.quiet) return;
  printLine(index);
  m_lastLine = {index, m_controller->tape().line(index).LineOp};
}

void CliSession::lineChanged(int index) {
  if (m_options.quiet) return;
  // The Machine changes only the last line, and only its operator; the paper
  // cannot be rewritten, so the line is printed again marked as the replacement
  // of the one shown. Any other change is a note, which :note prints; a line
  // drawn again unchanged is not printed twice.
  const TapeLine& line = m_controller->tape().line(index);
  if (index != m_lastLine.index || line.LineOp == m_lastLine.op) return;
  printLine(index, "(replaces " + FormatValue(line.LineValue, m_controller->engine()) + ' ' +
                       OpText(m_lastLine.op) + ")");
  m_lastLine = {index, line.LineOp};
}

void CliSession::printNumberedLine(int index) {
  m_out << index << ':';
  printLine(index, m_controller->tape().note(index));
}

void CliSession::printNote(int index) {
  if (m_options.quiet) return;
  const std::string& note = m_controller->tape().note(index);
  printLine(index, note.empty() ? std::string_view("(no note)") : std::string_view(note));
}

void CliSession::linesRemoved(int first, int /*last*/) {
  if (m_options.quiet) return;
  m_out << "-- tape cut back to " << first << (first == 1 ? " line\n" : " lines\n");
  m_lastLine = {};
  if (first > 0) m_lastLine = {first - 1, m_controller->tape().line(first - 1).LineOp};
}

// An opened tape takes the place of the old one: printed as if the old tape
// were cut back to nothing and the new lines emitted one by one.
void CliSession::linesAboutToBeReplaced() {
  if (m_controller->tape().count() > 0) linesRemoved(0, m_controller->tape().count() - 1);
}

void CliSession::linesReplaced() {
  for (int i = 0; i < m_controller->tape().count(); ++i) lineAppended(i);
}

void CliSession::pressKeys(std::span<const TCalcEvent> events) {
  const auto pressed = [this](TCalcEvent event, bool ran) { keyPressed(event, ran); };
  // The display is read between the keys only by the trace; otherwise it is
  // shown as the last key leaves it.
  if (m_options.trace) {
    for (TCalcEvent event : events) pressed(event, m_controller->pressKey(event));
    return;
  }
  m_controller->pressKeys(events, pressed);
}

void CliSession::typeKeyLine(const KeyTextResult& keys) {
  const std::span<const TCalcEvent> events(keys.events);
  std::size_t from = 0;
  for (const auto& [index, virtualKey] : keys.separatorKeys) {
    // Whether it is skipped depends on the state the keys before it leave.
    pressKeys(events.subspan(from, index - from));
    if (!m_controller->skipsKey(virtualKey)) pressKeys(events.subspan(index, 1));
    from = index + 1;
  }
  pressKeys(events.subspan(from));
}

void CliSession::expectInput(std::size_t bytes) {
  // A key takes at least one byte of a key line, and a tape file holds no more
  // events than TapeFile::MaxEvents: room the keys do not take is never touched,
  // so it costs the address space alone.
  m_controller->reserveLog(std::min(bytes, TapeFile::MaxEvents));
}

void CliSession::keyPressed(TCalcEvent event, bool ran) {
  if (ran)
    reportKey(event);
  else
    fail(keyName(event) + " is not available now");
}

void CliSession::reportKey(TCalcEvent event) {
  const Controller& c = *m_controller;
  const MachineResult& result = c.lastResult();
  if (m_interactive && result.refused && !result.failed) m_out << '\a' << std::flush;
  if (m_options.trace) {
    const char* outcome = result.failed ? "failed" : result.refused ? "refused" : "ok";
    m_out << event << '\t' << c.displayText() << '\t' << outcome << '\n';
  }
}

void CliSession::typeKeyboardKey(int virtualKey, KeyModifiers modifiers, const std::string& label) {
  Controller& c = *m_controller;
  // A key-down and its key-up: the key is never held, so it is never a repeat.
  const KeyDownOutcome outcome = c.keyFilter().keyDown(virtualKey, modifiers);
  c.keyFilter().keyUp(virtualKey);
  if (!outcome.handled) throw CliError(":key " + label + " is not in the key map");
  if (!outcome.run) return;
  const ActionInfo& action = actionInfo(*outcome.run);
  if (*outcome.run == ActionId::acConvert) conversionList();
  const Controller::KeyRun run = c.runMappedKey(virtualKey, action.id);
  if (run == Controller::KeyRun::Skipped) return;  // a typed thousands separator
  if (run == Controller::KeyRun::Disabled) {
    fail(":key " + label + " is " + std::string(action.name) + ", disabled now");
    return;
  }
  if (action.eventCode >= 0) reportKey(action.eventCode);
}

void CliSession::runLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  try {
    if (line.starts_with(':')) {
      runCommand(line.substr(1));
      return;
    }
    parseKeyText(line, m_keys);
    if (!m_keys.ok()) throw CliError(m_keys.error);
    typeKeyLine(m_keys);
  } catch (const std::exception& e) {
    fail(e.what());
  }
}

void CliSession::runCommand(std::string_view line) {
  // Blanks are spaces or tabs.
  const auto blank = line.find_first_of(" \t");
  const std::string name(line.substr(0, blank));
  CommandArgs args;
  if (blank != std::string_view::npos) {
    args.rest = std::string(line.substr(blank + 1));
    args.words = splitWords(args.rest);
  }
  for (const CliCommand& command : m_commands) {
    if (command.name == name) {
      command.run(*this, args);
      return;
    }
  }
  // The name is echoed, but never at any length.
  throw CliError("unknown command :" + shortened(name, kEchoedCharacters) + " (try :help)");
}

void CliSession::printHelp() {
  m_out << "Type calculator keys, or a command starting with ':'.\n"
           "Keys: 0-9 . , e + - * / ^ = % @ (square root) r (reciprocal) c (clear all)\n"
           "      [+/-] [sqrt] [1/x] [CE] [CA] [MC] [MS] [M+] [M-] [MR] [BS]\n"
           "Commands:\n";
  for (const CliCommand& command : m_commands) m_out << "  :" << command.usage << '\n';
}

std::vector<CliCommand> calculatorCommands() {
  return {
      {"events", "events N ...      feed event codes",
       [](CliSession& s, const CommandArgs& a) {
         if (a.words.empty()) throw CliError(":events needs at least one event code");
         std::vector<TCalcEvent> events;
         for (const auto& word : a.words) {
           // Tape files and the clipboard hold one byte per event.
           const int code = intArgument(word, "an event code");
           if (code < 0 || code > 255)
             throw CliError("an event code must be from 0 to 255: " + word);
           events.push_back(code);
         }
         s.pressKeys(events);
       }},
      {"tape", "tape              print every tape line",
       [](CliSession& s, const CommandArgs& a) {
         noArguments(a, ":tape");
         for (const auto& line : s.controller().TapeText()) s.out() << line << '\n';
       }},
      {"display", "display           print the display",
       [](CliSession& s, const CommandArgs& a) {
         noArguments(a, ":display");
         s.out() << s.controller().displayText() << '\n';
       }},
      {"log", "log               print the event log",
       [](CliSession& s, const CommandArgs& a) {
         noArguments(a, ":log");
         const auto& log = s.controller().EventLog();
         for (std::size_t i = 0; i < log.size(); ++i) s.out() << (i ? " " : "") << log[i];
         s.out() << '\n';
       }},
      {"key",
       "key NAME [shift|ctrl|alt ...]   press a keyboard key: F9, Enter, Esc, A, Num5, 187, ...",
       [](CliSession& s, const CommandArgs& a) {
         if (a.words.empty()) throw CliError(":key needs a key name or code");
         const auto key = virtualKeyByName(a.words[0]);
         if (!key) throw CliError("unknown key " + a.words[0]);
         bool shift = false, ctrl = false, alt = false;
         for (std::size_t i = 1; i < a.words.size(); ++i) {
           std::string word;
           for (char ch : a.words[i]) word += char(std::tolower(static_cast<unsigned char>(ch)));
           if (word == "shift")
             shift = true;
           else if (word == "ctrl")
             ctrl = true;
           else if (word == "alt")
             alt = true;
           else
             throw CliError("unknown modifier " + a.words[i] + " (shift, ctrl or alt)");
         }
         const KeyModifiers modifiers = alt || (shift && ctrl) ? KeyModifiers::Other
                                        : shift                ? KeyModifiers::Shift
                                        : ctrl                 ? KeyModifiers::Ctrl
                                                               : KeyModifiers::None;
         s.typeKeyboardKey(*key, modifiers, a.rest);
       }},
      {"format", "format N          display format 0-4",
       [](CliSession& s, const CommandArgs& a) {
         if (a.words.size() != 1) throw CliError(":format needs one number from 0 to 4");
         const int mode = intArgument(a.words[0], "the format");
         if (mode < 0 || mode > 4) throw CliError(":format needs one number from 0 to 4");
         // The View menu's action of that format.
         for (const ActionInfo& action : actions())
           if (action.checkGroup == CheckGroup::DisplayFormat && action.tag == mode)
             s.runAction(action.id, ":format");
       }},
      {"help", "help              show this help",
       [](CliSession& s, const CommandArgs& a) {
         noArguments(a, ":help");
         s.printHelp();
       }},
      {"quit", "quit              leave",
       [](CliSession& s, const CommandArgs& a) {
         noArguments(a, ":quit");
         s.requestQuit();
       }},
  };
}
