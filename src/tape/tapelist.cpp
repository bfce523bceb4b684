// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapelist.h"

#include <algorithm>
#include <cassert>
#include <utility>

template <typename Call>
void TapeList::notify(Call call) {
  // Observers are called in the order they were added.
  for (TapeListObserver* observer : m_observers) call(*observer);
}

// The method is const, so m_observers must be mutable; observers can therefore attach to a const
// list.
void TapeList::addObserver(TapeListObserver* observer) const {
  assert(observer != nullptr);
  // Adding an observer that is already present changes nothing, so each observer gets one call per
  // change.
  if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
    m_observers.push_back(observer);
}

void TapeList::removeObserver(TapeListObserver* observer) const {
  std::erase(m_observers, observer);
}

void TapeList::appendLine(const TCalcState& line) { append(TapeLine::Of(line)); }

void TapeList::appendLineOf(const TCalcState& state, Extended lineValue, std::int32_t eventIndex) {
  append(TapeLine::Of(state, lineValue, eventIndex));
}

void TapeList::append(const TapeLine& line) {
  const int index = count();
  // Both notifications carry the same index, the old count. The first is sent before the line
  // exists, the second after.
  notify([index](TapeListObserver& o) { o.lineAboutToBeAppended(index); });
  m_lines.push_back(line);
  // m_selected holds one flag per line, parallel to m_lines. A new line starts unselected.
  m_selected.push_back(0);
  notify([index](TapeListObserver& o) { o.lineAppended(index); });
}

void TapeList::redrawLine(int index) {
  if (index < 0 || index >= count()) return;
  notify([index](TapeListObserver& o) { o.lineChanged(index); });
}

void TapeList::setCurrent(int index) {
  // Any out-of-range index means "no current line" (-1). If the current line does not change, no
  // notification is sent.
  if (index < 0 || index >= count()) index = -1;
  if (index == m_current) return;
  const int previous = m_current;
  m_current = index;
  notify([previous, index](TapeListObserver& o) { o.currentChanged(previous, index); });
}

// No range check and no notification happen here; callers check bounds and send selectionChanged.
// It returns false when the line is already in the wanted state, so an index never enters
// m_selectedIndexes twice.
bool TapeList::setFlag(int index, bool selected) {
  std::uint8_t& flag = m_selected[std::size_t(index)];
  if ((flag != 0) == selected) return false;
  flag = selected ? 1 : 0;
  if (selected)
    m_selectedIndexes.push_back(index);
  else
    std::erase(m_selectedIndexes, index);
  return true;
}

void TapeList::clearSelection() {
  if (m_selectedIndexes.empty()) return;
  // Only the flagged lines are reset, so the cost follows the selection's size rather than the
  // tape's.
  for (int index : m_selectedIndexes) m_selected[std::size_t(index)] = 0;
  m_selectedIndexes.clear();
  notify([](TapeListObserver& o) { o.selectionChanged(); });
}

void TapeList::selectLine(int index) {
  if (index < 0 || index >= count() || !setFlag(index, true)) return;
  notify([](TapeListObserver& o) { o.selectionChanged(); });
}

void TapeList::deselect(int index) {
  if (index < 0 || index >= count() || !setFlag(index, false)) return;
  notify([](TapeListObserver& o) { o.selectionChanged(); });
}

void TapeList::selectRange(int first, int last, bool selected) {
  // The range is clamped to the tape: first -3 and last 100 on a 10-line tape become 0..9. A range
  // that is empty after clamping changes nothing.
  first = std::max(first, 0);
  last = std::min(last, count() - 1);
  bool changed = false;
  for (int index = first; index <= last; ++index) {
    std::uint8_t& flag = m_selected[std::size_t(index)];
    if ((flag != 0) == selected) continue;
    flag = selected ? 1 : 0;
    // Newly selected lines are appended after the existing ones, so m_selectedIndexes is not kept
    // sorted.
    if (selected) m_selectedIndexes.push_back(index);
    changed = true;
  }
  if (!changed) return;
  // Deselected lines leave the index list in one pass rather than one search each.
  if (!selected)
    std::erase_if(m_selectedIndexes,
                  [this](int index) { return m_selected[std::size_t(index)] == 0; });
  notify([](TapeListObserver& o) { o.selectionChanged(); });
}

void TapeList::setSelection(const std::vector<int>& indexes) {
  // Bit 2 marks the lines of the new selection while bit 1 still tells the old one.
  std::vector<int> next;
  next.reserve(indexes.size());
  bool changed = false;
  for (int index : indexes) {
    if (index < 0 || index >= count()) continue;
    std::uint8_t& flag = m_selected[std::size_t(index)];
    // Bit 2 already set means the index is in next, so duplicates in indexes are dropped. Only a
    // line with flag 0 (not selected before) counts as a change.
    if (flag & 2) continue;
    if (flag == 0) changed = true;
    flag |= 2;
    next.push_back(index);
  }
  for (int index : m_selectedIndexes) {
    std::uint8_t& flag = m_selected[std::size_t(index)];
    if (flag == 1) {
      flag = 0;
      changed = true;
    }
  }
  // Every flag of the new selection is reset to plain 1, which clears bit 2 again.
  for (int index : next) m_selected[std::size_t(index)] = 1;
  m_selectedIndexes = std::move(next);
  if (changed) notify([](TapeListObserver& o) { o.selectionChanged(); });
}

std::vector<int> TapeList::selectedIndexes() const {
  // m_selectedIndexes keeps the order of selection; callers get a sorted copy.
  std::vector<int> sorted = m_selectedIndexes;
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

const std::string& TapeList::note(int index) const {
  // A static empty string gives lines without a note a reference that stays valid after the call
  // returns.
  static const std::string none;
  const auto found = m_notes.find(index);
  return found == m_notes.end() ? none : found->second;
}

TapeNotes TapeList::notesFrom(int first) const {
  // This copies the notes of line first and every later line, keeping their indexes.
  return TapeNotes(m_notes.lower_bound(first), m_notes.end());
}

void TapeList::setNote(int index, std::string text) {
  if (index < 0 || index >= count()) return;
  const auto found = m_notes.find(index);
  // Empty text removes a note. Removing an absent note or setting the same text again sends no
  // notification.
  if (text.empty()) {
    if (found == m_notes.end()) return;
    m_notes.erase(found);
  } else if (found == m_notes.end()) {
    m_notes.emplace(index, std::move(text));
  } else {
    if (found->second == text) return;
    found->second = std::move(text);
  }
  notify([index](TapeListObserver& o) { o.lineChanged(index); });
}

void TapeList::removeFrom(int first) {
  first = std::max(first, 0);
  if (first >= count()) return;
  const int last = count() - 1;
  notify([first, last](TapeListObserver& o) { o.linesAboutToBeRemoved(first, last); });
  // erase_if returns the number of indexes removed, so the selection counts as changed only if a
  // removed line was selected.
  const bool selectionTouched =
      std::erase_if(m_selectedIndexes, [first](int index) { return index >= first; }) > 0;
  m_lines.erase(m_lines.begin() + first, m_lines.end());
  m_notes.erase(m_notes.lower_bound(first), m_notes.end());
  m_selected.erase(m_selected.begin() + first, m_selected.end());
  // Memory is released only when the whole tape is cleared. A partial removal keeps the capacity
  // for the appends that follow.
  if (first == 0) {
    m_lines.shrink_to_fit();
    m_selected.shrink_to_fit();
  }
  const int previous = m_current;
  if (m_current >= first) m_current = -1;
  // The notifications follow a fixed order: linesRemoved, then selectionChanged, then
  // currentChanged, each only when it applies.
  notify([first, last](TapeListObserver& o) { o.linesRemoved(first, last); });
  if (selectionTouched) notify([](TapeListObserver& o) { o.selectionChanged(); });
  if (m_current != previous)
    notify([previous](TapeListObserver& o) { o.currentChanged(previous, -1); });
}

void TapeList::selectLast() {
  if (count() == 0) {
    clearSelection();
    return;
  }
  // setSelection and setCurrent each notify only when something actually changes.
  setSelection({count() - 1});
  setCurrent(count() - 1);
}

void TapeList::takeLinesFrom(TapeList& other) {
  const int previousCurrent = m_current;
  notify([](TapeListObserver& o) { o.linesAboutToBeReplaced(); });
  // These are swaps, so other receives this list's former lines, selection, notes and current
  // line. Only this list's observers are notified.
  m_lines.swap(other.m_lines);
  m_selected.swap(other.m_selected);
  m_selectedIndexes.swap(other.m_selectedIndexes);
  m_notes.swap(other.m_notes);
  std::swap(m_current, other.m_current);
  notify([](TapeListObserver& o) { o.linesReplaced(); });
  // selectionChanged is sent even when the selection happens to be the same.
  notify([](TapeListObserver& o) { o.selectionChanged(); });
  if (m_current != previousCurrent)
    notify([&](TapeListObserver& o) { o.currentChanged(previousCurrent, m_current); });
}

std::size_t TapeList::memoryBytes() const {
  // A deque stores its elements in blocks of 512 bytes, plus one map pointer each.
  const std::size_t perBlock = std::max<std::size_t>(1, 512 / sizeof(TapeLine));
  // This is ceiling division: if perBlock were 16, then 17 lines would need 2 blocks.
  const std::size_t blocks = (m_lines.size() + perBlock - 1) / perBlock;
  std::size_t notes = 0;
  // A map node holds its key, its string and three pointers and a colour.
  for (const auto& [index, text] : m_notes)
    notes += sizeof(std::pair<const int, std::string>) + 4 * sizeof(void*) + text.capacity();
  // The estimate uses capacities rather than sizes, so memory that is reserved but unused is
  // counted too.
  return blocks * (perBlock * sizeof(TapeLine) + sizeof(void*)) + m_selected.capacity() +
         m_selectedIndexes.capacity() * sizeof(int) + notes;
}
