// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tapewindow/tapemodel.h"

#include <algorithm>

#include "engine/machine.h"
#include "tape/tapelinelook.h"
#include "tape/tapelinetext.h"

TapeModel::TapeModel(const TapeList& tape, const EngineContext& engine, QObject* parent)
    : QAbstractListModel(parent), m_tape(tape), m_engine(engine), m_rows(tape.count()) {
  m_tape.addObserver(this);
}

TapeModel::~TapeModel() { m_tape.removeObserver(this); }

int TapeModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

Qt::ItemFlags TapeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QVariant TapeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_rows || index.row() >= m_tape.count()) return {};
  const int row = index.row();
  const bool last = row == m_tape.count() - 1;
  const TapeLine& line = m_tape.line(row);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      // As the text export and the clipboard write it: number, tab, operator,
      // and the note after another tab.
      return QString::fromStdString(tapeLineText(line, m_engine, m_tape.note(row)));
    case Qt::ToolTipRole: {
      // The whole note, which the row may show cut short.
      const std::string& note = m_tape.note(row);
      return note.empty() ? QVariant() : QVariant(QString::fromStdString(note));
    }
    case NoteTextRole:
      return QString::fromStdString(m_tape.note(row));
    case TapeHasNotesRole:
      return !m_tape.notes().empty();
    case Qt::AccessibleDescriptionRole: {
      const std::string_view kind = lineKind(line, lineLook(line, last));
      return QString::fromUtf8(kind.data(), qsizetype(kind.size()));
    }
    case NumberTextRole:
      return QString::fromStdString(FormatValue(line.LineValue, m_engine));
    case OperatorTextRole:
      return QString::fromUtf8(OpText(line.LineOp));
    case NumberEditableRole:
      return lineLook(line, last).numberEditable;
    case OperatorEditableRole:
      return lineLook(line, last).operatorEditable;
    case RuleRole:
      return lineLook(line, last).rule;
    default:
      return {};
  }
}

void TapeModel::refreshAll() {
  if (m_rows > 0) emit dataChanged(index(0), index(m_rows - 1));
}

void TapeModel::releaseAppends() {
  if (m_holds > 0 && --m_holds == 0) showHeld();
}

void TapeModel::showHeld() {
  announceAppended();
  if (!m_followPending) return;
  m_followPending = false;
  emit coreSelectionChanged();
}

void TapeModel::followSelection() {
  if (m_holds > 0) {
    m_followPending = true;
    return;
  }
  // The views select and scroll to rows: the lines held back become rows first.
  announceAppended();
  emit coreSelectionChanged();
}

void TapeModel::announceAppended() {
  const int first = m_rows;
  const int last = m_tape.count() - 1;
  if (last < first) return;
  beginInsertRows(QModelIndex(), first, last);
  m_rows = last + 1;
  endInsertRows();
  // The line above was the last one: its green parts appear now.
  if (first > 0) emit dataChanged(index(first - 1), index(first - 1));
}

void TapeModel::lineAboutToBeAppended(int index) {
  if (m_holds == 0 && index == m_rows) beginInsertRows(QModelIndex(), index, index);
}

void TapeModel::lineAppended(int index) {
  if (m_holds > 0 || index != m_rows) return;
  m_rows = index + 1;
  endInsertRows();
  // The line above was the last one: its green parts appear now.
  if (index > 0) emit dataChanged(this->index(index - 1), this->index(index - 1));
}

void TapeModel::lineChanged(int index) {
  // The first note of a tape, and the last one removed, move every row's
  // columns (tapeRowLayout).
  if (followNotes()) return;
  // A line not yet a row shows as it is when it becomes one.
  if (index >= 0 && index < m_rows) emit dataChanged(this->index(index), this->index(index));
}

bool TapeModel::followNotes() {
  const bool hasNotes = !m_tape.notes().empty();
  if (hasNotes == m_hasNotes) return false;
  m_hasNotes = hasNotes;
  refreshAll();
  return true;
}

void TapeModel::linesAboutToBeRemoved(int first, int) {
  // The view's selection goes with the rows it loses, and what remains of it
  // is the core's: it must be the core's before.
  showHeld();
  // Only the rows the views know of are removed from them.
  if (first < m_rows) beginRemoveRows(QModelIndex(), first, m_rows - 1);
}

void TapeModel::linesRemoved(int first, int) {
  if (first < m_rows) {
    m_rows = first;
    endRemoveRows();
  }
  if (followNotes()) return;
  // The new last line loses its green parts.
  const int count = std::min(m_rows, m_tape.count());
  if (count > 0) emit dataChanged(index(count - 1), index(count - 1));
}

// An opened tape replaces every line at once: a whole new list, the one case
// for a reset.
void TapeModel::linesAboutToBeReplaced() { beginResetModel(); }

void TapeModel::linesReplaced() {
  m_rows = m_tape.count();
  m_hasNotes = !m_tape.notes().empty();
  endResetModel();
  m_followPending = false;
  emit coreSelectionChanged();
}

void TapeModel::selectionChanged() { followSelection(); }

void TapeModel::currentChanged(int, int) { followSelection(); }
