#include "tape/tapeu_model.h"

#include "engine/machine.h"
#include "engine/numberformat.h"
#include "tape/tapelinelook.h"

TapeModel::TapeModel(TapeList& tape, QObject* parent)
    : QAbstractListModel(parent), m_tape(tape), m_rows(tape.Count()) {
  m_tape.setObserver(this);
}

TapeModel::~TapeModel() { m_tape.setObserver(nullptr); }

int TapeModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

Qt::ItemFlags TapeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QVariant TapeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_rows || index.row() >= m_tape.Count()) return {};
  const int row = index.row();
  const TCalcState& line = m_tape.Line(row);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      // As the text export and the clipboard write it: number, tab, operator.
      return QString::fromStdString(FormatValue(line.LineValue)) + QLatin1Char('\t') +
             QString::fromUtf8(OpText(line.LineOp));
    case Qt::AccessibleDescriptionRole: {
      const std::string_view kind = LineKind(line, LineLook(line, row == m_rows - 1));
      return QString::fromUtf8(kind.data(), qsizetype(kind.size()));
    }
    case NumberTextRole:
      return QString::fromStdString(FormatValue(line.LineValue));
    case OperatorTextRole:
      return QString::fromUtf8(OpText(line.LineOp));
    case NumberEditableRole:
      return LineLook(line, row == m_rows - 1).numberEditable;
    case OperatorEditableRole:
      return LineLook(line, row == m_rows - 1).operatorEditable;
    case RuleRole:
      return LineLook(line, row == m_rows - 1).rule;
    default:
      return {};
  }
}

void TapeModel::refreshAll() {
  if (m_rows > 0) emit dataChanged(index(0), index(m_rows - 1));
}

void TapeModel::lineAppended(int index) {
  if (index < m_rows) return;
  // The line above was the last one: its green parts appear now.
  const int previousLast = m_rows - 1;
  beginInsertRows(QModelIndex(), m_rows, index);
  m_rows = index + 1;
  endInsertRows();
  if (previousLast >= 0) emit dataChanged(this->index(previousLast), this->index(previousLast));
}

void TapeModel::lineChanged(int index) {
  if (index >= 0 && index < m_rows) emit dataChanged(this->index(index), this->index(index));
}

void TapeModel::linesRemoved(int first) {
  if (first >= m_rows) return;
  beginRemoveRows(QModelIndex(), first, m_rows - 1);
  m_rows = first;
  endRemoveRows();
  // The new last line loses its green parts.
  if (m_rows > 0) emit dataChanged(index(m_rows - 1), index(m_rows - 1));
}

void TapeModel::selectionChanged() { emit coreSelectionChanged(); }
