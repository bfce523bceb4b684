#pragma once

#include <QAbstractListModel>

#include "engine/enginecontext.h"
#include "tape/tapelist.h"

// The tape list as a Qt list model. It follows the core list's notifications
// row by row (an appended line is one inserted row, a line changed in place one
// changed row, a trimmed tail one removed range) and never resets for an
// event, so a tape of a million lines costs the same per key as an empty one.
// Row count and line data are read from the core list on every call; the
// model keeps no state of its own.
class TapeModel : public QAbstractListModel, private TapeListObserver {
  Q_OBJECT

 public:
  // What the delegate paints from, besides Qt::DisplayRole (the line's text).
  enum Role {
    NumberTextRole = Qt::UserRole + 1,  // QString: the number in the display format
    OperatorTextRole,                   // QString: the operator text, maybe empty
    NumberEditableRole,                 // bool: the number is drawn green
    OperatorEditableRole,               // bool: the operator is drawn green
    RuleRole,                           // bool: a rule under the line
  };

  // `engine`: the number conventions and display format the lines are shown in.
  TapeModel(TapeList& tape, const EngineContext& engine, QObject* parent = nullptr);
  ~TapeModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  TapeList& tape() { return m_tape; }
  // Every row's data changed (the display format): one dataChanged, no reset.
  void refreshAll();

 signals:
  // The core list's selection or current item changed; the view follows.
  void coreSelectionChanged();
  void coreCurrentChanged(int current);

 private:
  void lineAboutToBeAppended(int index) override;
  void lineAppended(int index) override;
  void lineChanged(int index) override;
  void linesAboutToBeRemoved(int first, int last) override;
  void linesRemoved(int first, int last) override;
  void linesAboutToBeReplaced() override;
  void linesReplaced() override;
  void selectionChanged() override;
  void currentChanged(int previous, int current) override;

  TapeList& m_tape;
  const EngineContext& m_engine;
};
