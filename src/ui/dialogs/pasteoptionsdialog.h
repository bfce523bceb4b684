// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "tape/pastefilter.h"

class QGroupBox;
class QRadioButton;

// The paste options dialog: where paste adds an operator (nowhere, after each
// number, after each line) and which one (/, *, -, +). Modal to the window
// that opens it and centred on it; OK keeps the choice, Cancel (Esc) drops it.
// Help and F1 ask for help topic 10; the dialog is modal to its owner alone,
// so the help window stays usable beside it.
class TOptForm : public QDialog {
  Q_OBJECT

 public:
  explicit TOptForm(QWidget* owner = nullptr);

  // Checks the radio buttons of the options (values outside their range as the
  // first choice).
  void setOptions(const PasteOptions& options);
  // The options the radio buttons show.
  PasteOptions options() const;

 signals:
  void helpRequested(int topic);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  // F1 released anywhere in the dialog: help topic 10, and the key goes no further.
  bool FormKeyUp(QKeyEvent* event);
  void btnHelpClick();

  QRadioButton* m_rbNone = nullptr;
  QRadioButton* m_rbNumber = nullptr;
  QRadioButton* m_rbLine = nullptr;
  QRadioButton* m_rbDiv = nullptr;
  QRadioButton* m_rbMul = nullptr;
  QRadioButton* m_rbSub = nullptr;
  QRadioButton* m_rbAdd = nullptr;
};
