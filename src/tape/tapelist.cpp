#include "tapelist.h"

#include <algorithm>
#include <utility>

void TapeList::AppendLine(const TCalcState& line) {
  m_lines.push_back(line);
  m_selected.push_back(0);
  if (m_observer) m_observer->lineAppended(Count() - 1);
}

void TapeList::RedrawLine(int index) {
  if (m_observer) m_observer->lineChanged(index);
}

void TapeList::ClearSelection() {
  if (m_selectedIndexes.empty()) return;
  for (int index : m_selectedIndexes) m_selected[std::size_t(index)] = 0;
  m_selectedIndexes.clear();
  if (m_observer) m_observer->selectionChanged();
}

void TapeList::SelectLine(int index) {
  if (index < 0 || index >= Count() || IsSelected(index)) return;
  m_selected[std::size_t(index)] = 1;
  m_selectedIndexes.push_back(index);
  if (m_observer) m_observer->selectionChanged();
}

void TapeList::Deselect(int index) {
  if (index < 0 || index >= Count() || !IsSelected(index)) return;
  m_selected[std::size_t(index)] = 0;
  std::erase(m_selectedIndexes, index);
  if (m_observer) m_observer->selectionChanged();
}

std::vector<int> TapeList::SelectedIndexes() const {
  std::vector<int> sorted = m_selectedIndexes;
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

void TapeList::RemoveFrom(int first) {
  first = std::max(first, 0);
  if (first >= Count()) return;
  const bool selectionTouched =
      std::erase_if(m_selectedIndexes, [first](int index) { return index >= first; }) > 0;
  m_lines.erase(m_lines.begin() + first, m_lines.end());
  m_selected.erase(m_selected.begin() + first, m_selected.end());
  if (first == 0) {
    m_lines.shrink_to_fit();
    m_selected.shrink_to_fit();
  }
  if (m_current >= first) m_current = -1;
  if (m_observer) {
    m_observer->linesRemoved(first);
    if (selectionTouched) m_observer->selectionChanged();
  }
}

void TapeList::SelectLast() {
  ClearSelection();
  if (Count() == 0) return;
  SetCurrent(Count() - 1);
  SelectLine(Count() - 1);
}

void TapeList::TakeLinesFrom(TapeList& other) {
  const bool hadLines = Count() > 0;
  m_lines.swap(other.m_lines);
  m_selected.swap(other.m_selected);
  m_selectedIndexes.swap(other.m_selectedIndexes);
  std::swap(m_current, other.m_current);
  if (!m_observer) return;
  if (hadLines) m_observer->linesRemoved(0);
  for (int i = 0; i < Count(); ++i) m_observer->lineAppended(i);
  m_observer->selectionChanged();
}

std::size_t TapeList::MemoryBytes() const {
  // A deque stores its elements in blocks of 512 bytes, plus one map pointer each.
  const std::size_t perBlock = std::max<std::size_t>(1, 512 / sizeof(TCalcState));
  const std::size_t blocks = (m_lines.size() + perBlock - 1) / perBlock;
  std::size_t bytes = blocks * (perBlock * sizeof(TCalcState) + sizeof(void*)) + m_selected.capacity() +
                      m_selectedIndexes.capacity() * sizeof(int);
  for (const auto& line : m_lines)
    if (line.Text.capacity() > 15) bytes += line.Text.capacity() + 1;
  return bytes;
}
