// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/calcstate.h"
#include "engine/tapeline.h"
#include "engine/tapesink.h"
#include "tape/tapenote.h"

// Told of every change of a TapeList, so that a view (the tape window's item
// model, the terminal's printer) can follow it line by line. Indexes are those
// of the list at the time of the call.
class TapeListObserver {
 public:
  virtual ~TapeListObserver() = default;
  // Before a line is appended at `index` (count() does not include it yet). An
  // item model answers it with beginInsertRows; most observers need only the
  // call that follows, so it has an empty default.
  virtual void lineAboutToBeAppended(int /*index*/) {}
  // After the line was appended; it is the last line.
  virtual void lineAppended(int index) = 0;
  // A line's content changed in place (its operator, or its look).
  virtual void lineChanged(int index) = 0;
  // Before lines `first` to `last` are removed; count() still includes them.
  virtual void linesAboutToBeRemoved(int first, int last) = 0;
  // After lines `first` to `last` were removed.
  virtual void linesRemoved(int first, int last) = 0;
  // Before every line is replaced by a wholly new tape (an opened file);
  // count() still gives the old lines. A view resets itself here.
  virtual void linesAboutToBeReplaced() = 0;
  // After: lines 0..count()-1 are all new. The current item and the selection
  // are the new tape's; selectionChanged and currentChanged follow.
  virtual void linesReplaced() = 0;
  // The selection set changed; once per call, also for the bulk calls.
  virtual void selectionChanged() = 0;
  // The current item moved from `previous` to `current` (-1: none).
  virtual void currentChanged(int previous, int current) = 0;
};

// The tape: the lines the Machine emitted (each kept as a TapeLine), in order, with the
// current item (-1 for none), a selection set and the users' notes. Lines are only
// appended at the end, changed in place by the Machine, or removed from some line
// to the end; a removed line takes its note with it.
//
// Several observers may listen; they are told in the order they were added. An
// observer must not add or remove observers from inside a notification.
// A call notifies only when it changed something, and at most once per kind of
// change: removeFrom tells "about to be removed", "removed", then the selection
// and the current item if the removed lines held them.
//
// Appending, a line's state and every per-line query cost O(1), and a bulk
// selection call costs O(lines touched + lines selected), so that a tape of a
// million lines stays fast and a view's "select all" is one linear pass.
class TapeList : public TapeSink {
 public:
  // Watching a tape does not change it: a reader of a const tape may watch it.
  void addObserver(TapeListObserver* observer) const;
  void removeObserver(TapeListObserver* observer) const;

  // What the Machine uses.
  void appendLine(const TCalcState& line) override;
  void appendLineOf(const TCalcState& state, Extended lineValue, std::int32_t eventIndex) override;
  int count() const override { return int(m_lines.size()); }
  std::int32_t lastLineOp() const override { return m_lines.back().LineOp; }
  void setLastLineOp(std::int32_t lineOp) override { m_lines.back().LineOp = lineOp; }
  void redrawLine(int index) override;
  void clearSelection() override;
  // An index outside the lines makes no line current.
  void setCurrent(int index) override;
  void selectLine(int index) override;

  const TapeLine& line(int index) const { return m_lines[std::size_t(index)]; }
  int current() const { return m_current; }
  bool isSelected(int index) const { return m_selected[std::size_t(index)] != 0; }
  int selectedCount() const { return int(m_selectedIndexes.size()); }
  // Selected line indexes, in ascending order.
  std::vector<int> selectedIndexes() const;
  void deselect(int index);
  // Selects or deselects lines first..last (clipped to the tape) in one change.
  void selectRange(int first, int last, bool selected);
  // Makes exactly these lines the selection (indexes outside the tape and
  // repeats are ignored) in one change.
  void setSelection(const std::vector<int>& indexes);

  // The note of a line; empty when it has none.
  const std::string& note(int index) const;
  // Every note by line index, in line order.
  const TapeNotes& notes() const { return m_notes; }
  // The notes of the lines from `first` to the end.
  TapeNotes notesFrom(int first) const;
  // Gives a line a note (an empty text removes it) and has the line redrawn. The
  // text must be a note as the tape keeps it (isKeptNote) or empty; the caller
  // checks it. An index outside the lines changes nothing.
  void setNote(int index, std::string text);

  // Removes the lines from `first` to the end (Trim) or all of them (Clear),
  // with their notes. A removed current item makes the current item -1.
  void removeFrom(int first);
  void clear() { removeFrom(0); }

  // Makes the last line the one selected line and the current item.
  void selectLast();

  // Puts the lines, the current item and the selection of `other` in place of
  // this tape's own, which `other` gets instead; nothing is copied, so this
  // cannot fail. Observers hear "about to be replaced", "replaced", then the
  // new selection and current item.
  void takeLinesFrom(TapeList& other);

  std::size_t memoryBytes() const;

 private:
  template <typename Call>
  void notify(Call call);
  void append(const TapeLine& line);
  // Sets one line's flag and keeps the index list in step; true if it changed.
  bool setFlag(int index, bool selected);

  // A deque: no reallocation peaks, and no capacity doubling on a long tape.
  std::deque<TapeLine> m_lines;
  std::vector<std::uint8_t> m_selected;  // one flag per line
  std::vector<int> m_selectedIndexes;    // the set lines, in no particular order
  TapeNotes m_notes;                     // only the lines that have a note
  int m_current = -1;
  mutable std::vector<TapeListObserver*> m_observers;
};
