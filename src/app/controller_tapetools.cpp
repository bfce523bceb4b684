// SPDX-License-Identifier: GPL-3.0-or-later
// Working on a long tape: finding lines, the sum of the selected lines and the
// tape as comma-separated values for spreadsheets.
#include <filesystem>

#include "app/controller.h"
#include "app/tapefiletext.h"
#include "base/atomicfile.h"
#include "tape/selectionsum.h"
#include "tape/tapecsv.h"

std::optional<FoundLine> Controller::findLine(std::string_view text, FindDirection direction) {
  // The tape list takes no selection while a change is in progress.
  if (isEditing()) return std::nullopt;
  const TapeSearch search(text, m_live.engine.regional);
  const std::optional<FoundLine> found =
      findTapeLine(m_tape, m_live.engine, search, m_tape.current(), direction);
  if (found) selectLines(found->line, found->line);
  return found;
}

void Controller::cancelChange() {
  if (!m_live.changeNumberMode && !m_live.changeOperatorMode) return;
  leaveEditMode();
  acTpUndoExecute();
  UpdateLed();
}

bool Controller::tapeLineDoubleClicked(int row, TapeLinePart part) {
  if (isEditing() || row < 0 || row >= m_tape.count()) return false;
  selectLines(row, row);
  if (part == TapeLinePart::Operator && isActionEnabled(ActionId::acTpOp)) {
    acTpOpExecute();
    return true;
  }
  if (isActionEnabled(ActionId::acTpNum)) {
    acTpNumExecute();
    return true;
  }
  return false;
}

std::vector<int> Controller::matchingLines(std::string_view text) const {
  const TapeSearch search(text, m_live.engine.regional);
  std::vector<int> lines;
  for (int i = 0; i < m_tape.count(); ++i)
    if (search.matches(m_tape.line(i), m_tape.note(i), m_live.engine)) lines.push_back(i);
  return lines;
}

std::string Controller::selectionSumText() const {
  const std::optional<SelectionSum> sum = selectionSum(m_tape);
  return sum ? ::selectionSumText(*sum, m_live.engine) : std::string();
}

void Controller::WriteTapeCsv(const std::string& fileName) {
  m_dialogs.csvFolder = std::filesystem::path(fileName).parent_path().string();
  writeFileAtomically(fileName, tapeCsv(m_tape, m_live.engine));
}

void tapeFileCsv(const std::string& fileName, const RegionalSettings& regional, DisplayMode mode,
                 const std::function<void(const std::string&)>& row) {
  // The tape is opened out of sight, as the window would open it.
  NullView view;
  MemoryClipboard clipboard;
  Controller tape(view, clipboard);
  tape.setRegionalSettings(regional);
  tape.acFixFloatExecute(mode);
  tape.LoadTape(fileName, TapeOrigin::Kept);
  const char separator = csvSeparator(regional);
  row(csvHeader(separator));
  for (int i = 0; i < tape.tape().count(); ++i)
    row(csvRow(tape.tape(), i, tape.engine(), separator));
}
