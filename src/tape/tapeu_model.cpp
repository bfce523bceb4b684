/*
 * Presents a TapeList to Qt views as a flat list model. It registers itself as the tape's observer
 * on construction and unregisters on destruction. Each tape notification becomes the matching
 * begin/end row or reset call and dataChanged signal. data() formats a line's value through the
 * engine context and asks LineLook for its editable parts and rule.
 */
#include "tape/tapeu_model.h"

#include "engine/machine.h"
#include "tape/tapelinelook.h"

TapeModel::TapeModel(TapeList& tape, const EngineContext& engine, QObject* parent)
    : QAbstractListModel(parent), m_tape(tape), m_engine(engine) {
  m_tape.addObserver(this);
}

TapeModel::~TapeModel() { m_tape.removeObserver(this); }

int TapeModel::rowCount(const QModelIndex& parent) const {
  // Only the invisible root has rows; a line never has children, which matches
  // ItemNeverHasChildren.
  return parent.isValid() ? 0 : m_tape.Count();
}

Qt::ItemFlags TapeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QVariant TapeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_tape.Count()) return {};
  const int row = index.row();
  // Whether the row is the last line feeds LineLook, so a row's look changes when lines are
  // appended or removed below it.
  const bool last = row == m_tape.Count() - 1;
  const TCalcState& line = m_tape.Line(row);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      // As the text export and the clipboard write it: number, tab, operator.
      return QString::fromStdString(FormatValue(line.LineValue, m_engine)) + QLatin1Char('\t') +
             QString::fromUtf8(OpText(line.LineOp));
    case Qt::AccessibleDescriptionRole: {
      const std::string_view kind = LineKind(line, LineLook(line, last));
      return QString::fromUtf8(kind.data(), qsizetype(kind.size()));
    }
    case NumberTextRole:
      return QString::fromStdString(FormatValue(line.LineValue, m_engine));
    case OperatorTextRole:
      return QString::fromUtf8(OpText(line.LineOp));
    case NumberEditableRole:
      return LineLook(line, last).numberEditable;
    case OperatorEditableRole:
      return LineLook(line, last).operatorEditable;
    case RuleRole:
      return LineLook(line, last).rule;
    default:
      return {};
  }
}

void TapeModel::refreshAll() {
  // An empty tape emits nothing, since index(-1) is no valid row.
  if (m_tape.Count() > 0) emit dataChanged(index(0), index(m_tape.Count() - 1));
}

// beginInsertRows must run before the tape grows, so it lives here and pairs with the
// endInsertRows in lineAppended.
void TapeModel::lineAboutToBeAppended(int index) { beginInsertRows(QModelIndex(), index, index); }

void TapeModel::lineAppended(int index) {
  endInsertRows();
  // The line above was the last one: its green parts appear now.
  if (index > 0) emit dataChanged(this->index(index - 1), this->index(index - 1));
}

void TapeModel::lineChanged(int index) {
  if (index >= 0 && index < m_tape.Count())
    emit dataChanged(this->index(index), this->index(index));
}

void TapeModel::linesAboutToBeRemoved(int first, int last) {
  // The tape calls this while Count() still includes the rows, as beginRemoveRows requires;
  // linesRemoved ends it.
  beginRemoveRows(QModelIndex(), first, last);
}

void TapeModel::linesRemoved(int, int) {
  endRemoveRows();
  // The new last line loses its green parts.
  const int count = m_tape.Count();
  if (count > 0) emit dataChanged(index(count - 1), index(count - 1));
}

// An opened tape replaces every line at once: a whole new list, the one case
// for a reset.
void TapeModel::linesAboutToBeReplaced() { beginResetModel(); }

void TapeModel::linesReplaced() {
  endResetModel();
  emit coreSelectionChanged();
}

void TapeModel::selectionChanged() { emit coreSelectionChanged(); }

void TapeModel::currentChanged(int, int current) { emit coreCurrentChanged(current); }
