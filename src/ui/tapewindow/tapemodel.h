// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>

#include "engine/enginecontext.h"
#include "tape/tapelist.h"

// The tape list as a Qt list model. It follows the core list's notifications
// row by row (an appended line is one inserted row, a line changed in place one
// changed row, a trimmed tail one removed range) and never resets for an
// event, so a tape of a million lines costs the same per key as an empty one.
// Line data are read from the core list on every call. The row count is the
// lines announced to the views: while appends are held (a paste, an opened
// tape, a replay) the lines appended meanwhile become rows in one insert when
// the hold ends, or sooner when the selection or a removal needs them.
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
    NoteTextRole,                       // QString: the line's note, maybe empty
    TapeHasNotesRole,                   // bool: some line of the tape has a note
  };

  // `engine`: the number conventions and display format the lines are shown in.
  TapeModel(const TapeList& tape, const EngineContext& engine, QObject* parent = nullptr);
  ~TapeModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  const TapeList& tape() const { return m_tape; }
  // Every row's data changed (the display format): one dataChanged, no reset.
  void refreshAll();

  // Holds the rows of appended lines back until releaseAppends (nested holds
  // count), so that a run of many lines is one row insert; and holds the
  // view's following of the core's selection and current line, so that a key,
  // which clears the selection, selects its new line and makes it current, is
  // followed once.
  void holdAppends() { ++m_holds; }
  void releaseAppends();
  // Shows what is held now (before a dialog), the hold going on.
  void showHeld();
  // Whether a change of the core's selection or current line waits for the
  // view to follow it; the view's own selection is then out of date.
  bool followPending() const { return m_followPending; }
  // Holds appends for the lifetime of a scope.
  class AppendHold {
   public:
    explicit AppendHold(TapeModel* model) : m_model(model) {
      if (m_model) m_model->holdAppends();
    }
    ~AppendHold() {
      if (m_model) m_model->releaseAppends();
    }
    AppendHold(const AppendHold&) = delete;
    AppendHold& operator=(const AppendHold&) = delete;

   private:
    TapeModel* m_model;
  };

 signals:
  // The core list's selection or current item changed; the view follows.
  void coreSelectionChanged();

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

  // Announces the lines appended since the last announcement as rows.
  void announceAppended();
  // The view follows the core's selection and current line now, or when the
  // hold ends.
  void followSelection();
  // Refreshes every row when the tape gained its first note or lost its last;
  // true when it did.
  bool followNotes();

  const TapeList& m_tape;
  const EngineContext& m_engine;
  int m_rows = 0;   // the rows the views know of
  int m_holds = 0;  // appends are held while above 0
  bool m_hasNotes = false;
  bool m_followPending = false;
};
