// Tape files and the text export. A tape file holds the event log itself: opening
// one starts a new tape and feeds the stored events through the normal input
// path, so the tape is rebuilt exactly as the Machine makes it.
#include <filesystem>

#include "app/controller.h"
#include "app/tapefiletext.h"
#include "engine/atomicfile.h"
#include "engine/machine.h"
#include "tape/tapefile.h"

namespace {

std::string folderOf(const std::string& fileName) {
  return std::filesystem::path(fileName).parent_path().string();
}

}  // namespace

void Controller::LoadTape(const std::string& fileName) {
  // Opening is a command of the normal state; a change in progress stays as it is.
  if (m_changeNumberMode || m_changeOperatorMode) return;
  // Read and check the whole file first: a file that cannot be read, or that is
  // not a tape file, changes nothing.
  const std::vector<TCalcEvent> events = DecodeTapeFile(ReadFileBounded(fileName));

  acFilNewExecute();
  // The tape that was open before cannot be brought back by Undo.
  m_cutTail.clear();
  m_eventLog.reserve(events.size());
  feed(events, Input::Fed);
  selectLast();
  m_skipNextKey = true;
  m_dialogs.saveFileName = fileName;
  m_dialogs.saveFolder = folderOf(fileName);
}

void Controller::WriteTapeFile(const std::string& fileName) {
  // The save dialog proposes the name next time, whether or not the write works.
  m_dialogs.saveFileName = fileName;
  WriteFileAtomically(fileName, EncodeTapeFile(m_eventLog));
  m_dialogs.openFolder = folderOf(fileName);
  m_dialogs.openFileName = fileName;
}

void Controller::WriteTapeText(const std::string& fileName) {
  m_dialogs.saveFileName = fileName;
  std::string text;
  for (const std::string& line : TapeText()) {
    text += line;
    text += "\r\n";
  }
  WriteFileAtomically(fileName, text);
}

std::vector<std::string> Controller::TapeText() const {
  std::vector<std::string> lines;
  lines.reserve(std::size_t(m_tape.Count()));
  for (int i = 0; i < m_tape.Count(); ++i) {
    const TCalcState& line = m_tape.Line(i);
    lines.push_back(FormatValue(line.LineValue, m_engine) + "\t" + OpText(line.LineOp));
  }
  return lines;
}

std::vector<std::string> TapeFileText(const std::string& fileName, const RegionalSettings& regional,
                                      DisplayMode mode) {
  NullView view;
  MemoryClipboard clipboard;
  Controller scratch(view, clipboard);
  scratch.setRegionalSettings(regional);
  scratch.acFixFloatExecute(mode);
  scratch.LoadTape(fileName);
  return scratch.TapeText();
}
