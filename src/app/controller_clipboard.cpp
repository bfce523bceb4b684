// SPDX-License-Identifier: GPL-3.0-or-later
// Copy, copy result and paste. Copy puts the selected lines on the clipboard as
// text and, beside it, as the private block of events that reproduces the copied
// calculation; paste feeds such a block, or the typeable part of plain text,
// through the normal input path.
#include <algorithm>

#include "app/controller.h"
#include "base/numarillerror.h"
#include "engine/machine.h"
#include "tape/clipboardblock.h"
#include "tape/pastefilter.h"
#include "tape/tapefile.h"
#include "tape/tapelinetext.h"

std::optional<std::pair<int, int>> Controller::SelectedLines() const {
  if (m_tape.count() == 0) return std::nullopt;
  const std::vector<int> selected = m_tape.selectedIndexes();
  if (selected.empty()) return std::pair{0, m_tape.count() - 1};
  // Indexes are distinct and sorted, so the selection is one unbroken run exactly
  // when it spans as many lines as it holds.
  if (selected.back() - selected.front() + 1 != int(selected.size())) return std::nullopt;
  return std::pair{selected.front(), selected.back()};
}

void Controller::acEdCopyExecute() {
  if (!isActionEnabled(ActionId::acEdCopy)) return;
  const auto range = SelectedLines();
  if (!range) return;
  const auto [firstLine, lastLine] = *range;

  // The plain text ends its lines as Linux programs do, with LF; the text
  // export keeps the CR LF of its file format.
  std::string text;
  for (int i = firstLine; i <= lastLine; ++i) {
    text += tapeLineText(m_tape.line(i), m_live.engine, m_tape.note(i));
    text += '\n';
  }

  // The block types the first line's number as shown, then repeats every logged
  // key from the first line's own event to the last line's.
  const TapeLine& first = m_tape.line(firstLine);
  const std::vector<TCalcEvent> number =
      shownNumberToEvents(FormatValue(first.LineValue, m_live.engine), m_live.engine.regional);
  const auto logSize = std::ptrdiff_t(m_live.eventLog.size());
  const std::ptrdiff_t from = std::clamp<std::ptrdiff_t>(first.EventIndex + 1, 0, logSize);
  const std::ptrdiff_t to = std::clamp<std::ptrdiff_t>(
      std::ptrdiff_t(m_tape.line(lastLine).EventIndex) + 2, from, logSize);
  const std::vector<std::uint8_t> block = buildClipBlock(
      number, std::span<const TCalcEvent>(m_live.eventLog.data() + from, std::size_t(to - from)));
  m_clipboard.setContents(text, &block);
}

void Controller::acEdResultExecute() {
  if (!isActionEnabled(ActionId::acEdResult)) return;
  m_clipboard.setContents(displayText(), nullptr);
}

std::size_t Controller::pasteRoom() const {
  return TapeFile::MaxEvents - std::min(m_live.eventLog.size(), TapeFile::MaxEvents);
}

namespace {

[[noreturn]] void refuseRoom(std::size_t events, std::size_t room) {
  throw NumarillError("The clipboard holds too much to paste: " + std::to_string(events) +
                      " events, at most " + std::to_string(room) + " fit on the tape");
}

}  // namespace

CommandNeeds Controller::acEdPasteExecute() {
  m_pendingPaste.reset();
  if (!isActionEnabled(ActionId::acEdPaste)) return CommandNeeds::Nothing;
  // A paste that would take the log past what a tape file holds is refused
  // before anything is fed: such a tape could be neither saved nor kept, and
  // feeding it would hold the window for minutes.
  std::vector<TCalcEvent> events;
  if (m_clipboard.hasPrivate()) {
    // A private block wins over any plain text beside it.
    events = ReadClipEvents(m_clipboard.privateBlock());
  } else if (m_clipboard.hasText()) {
    // Every event of a text comes from at least one of its characters: a text
    // far longer than the room is refused without being read.
    const std::size_t length = m_clipboard.textLength();
    if (length > MaxPasteTextLength)
      throw NumarillError("The clipboard holds too much to paste: a text of " +
                          std::to_string(length) + " characters, at most " +
                          std::to_string(MaxPasteTextLength));
    const RegionalSettings& regional = m_live.engine.regional;
    PastedText pasted = readPasteText(m_clipboard.text(), m_pasteOptions, regional.decimalSeparator,
                                      regional.thousandsSeparator);
    if (!pasted.refusal.empty()) throw NumarillError(pasted.refusal);
    if (pasted.asks) {
      m_pendingPaste = std::move(pasted);
      return CommandNeeds::PasteQuestion;
    }
    events = TextToEvents(pasted.typed, regional.decimalSeparator);
  }
  feedPasted(events);
  return CommandNeeds::Nothing;
}

void Controller::feedPasted(const std::vector<TCalcEvent>& events) {
  const std::size_t room = pasteRoom();
  if (events.size() > room) refuseRoom(events.size(), room);
  if (events.empty()) return;
  feed(events, Input::Fed);
  selectLast();
}

Controller::PasteQuestion Controller::pasteQuestion() const {
  if (!m_pendingPaste) return {};
  return {
      pasteQuestionText(m_pendingPaste->numbers),
      m_pendingPaste->numbers,
      {std::string(PasteAddButton), std::string(PasteAsOneButton), std::string(PasteCancelButton)}};
}

void Controller::answerPaste(PasteAnswer answer) {
  if (!m_pendingPaste) return;
  const PastedText pasted = std::move(*m_pendingPaste);
  m_pendingPaste.reset();
  // The paste may have become impossible while the question was open.
  if (answer == PasteAnswer::Cancel || !isActionEnabled(ActionId::acEdPaste)) return;
  feedPasted(TextToEvents(answer == PasteAnswer::AddThem ? pasted.addedUp : pasted.typed,
                          m_live.engine.regional.decimalSeparator));
}
