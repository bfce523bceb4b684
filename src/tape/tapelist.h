#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/calcstate.h"
#include "engine/tapesink.h"

// Told of every change of a TapeList, so a view can follow it.
class TapeListObserver {
 public:
  virtual ~TapeListObserver() = default;
  virtual void lineAppended(int index) = 0;
  virtual void lineChanged(int index) = 0;
  // Lines from `first` to the end were removed (all of them when first is 0).
  virtual void linesRemoved(int first) = 0;
  virtual void selectionChanged() = 0;
};

// The tape: the TCalcState snapshots the Machine emitted, in order, with the
// current item (-1 for none) and a selection set. Lines are only appended at the
// end, changed in place by the Machine, or removed from some line to the end.
// Every operation costs O(1) apart from removals and selection scans, so that a
// tape of a million lines stays fast.
class TapeList : public TapeSink {
 public:
  void setObserver(TapeListObserver* observer) { m_observer = observer; }

  // What the Machine uses.
  void AppendLine(const TCalcState& line) override;
  int Count() const override { return int(m_lines.size()); }
  TCalcState& LastLine() override { return m_lines.back(); }
  void RedrawLine(int index) override;
  void ClearSelection() override;
  void SetCurrent(int index) override { m_current = index; }
  void SelectLine(int index) override;

  const TCalcState& Line(int index) const { return m_lines[std::size_t(index)]; }
  int Current() const { return m_current; }
  bool IsSelected(int index) const { return m_selected[std::size_t(index)] != 0; }
  int SelectedCount() const { return int(m_selectedIndexes.size()); }
  // Selected line indexes, in ascending order.
  std::vector<int> SelectedIndexes() const;
  void Deselect(int index);

  // Removes the lines from `first` to the end (Trim) or all of them (Clear). A
  // removed current item makes the current item -1.
  void RemoveFrom(int first);
  void Clear() { RemoveFrom(0); }

  // Clears the selection, then makes the last line current and selected.
  void SelectLast();

  // Puts the lines, the current item and the selection of `other` in place of
  // this tape's own, which `other` gets instead; nothing is copied, so this
  // cannot fail. The observer hears of the removal of the old lines, of each new
  // line and of the new selection.
  void TakeLinesFrom(TapeList& other);

  std::size_t MemoryBytes() const;

 private:
  // A deque: no reallocation peaks, and no capacity doubling on a long tape.
  std::deque<TCalcState> m_lines;
  std::vector<std::uint8_t> m_selected;  // one flag per line
  std::vector<int> m_selectedIndexes;    // the set lines, in the order they were selected
  int m_current = -1;
  TapeListObserver* m_observer = nullptr;
};
