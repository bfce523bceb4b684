// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QWidget>

#include "settings/numarillsettings.h"
#include "tape/tapesearch.h"
#include "ui/tapewindow/tapeview.h"

class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QVBoxLayout;
class QToolButton;
class TapeDelegate;
class TapeModel;
class TapeWindowHost;

// The tape window: a tool window beside the main window that shows the tape,
// carries the tape commands on a toolbar and a pop-up menu, and passes its keys
// to the host window's keyboard map. The view's selection and current line and
// the core tape list's stay in step in both directions. Closing the window
// hides it.
class TTapeForm : public QWidget {
  Q_OBJECT

 public:
  explicit TTapeForm(TapeWindowHost& host);

  TapeListView* list() const { return m_lbTape; }
  TapeModel* model() const { return m_model; }
  QMenu* popupMenu() const { return m_pmTape; }
  QToolBar* toolBar() const { return m_tbMain; }

  // Gives the list the font: item height "Ay" plus 3 pixels, operator column
  // "sqrtW", every line repainted.
  void ApplyTapeFont(const QFont& font);
  // The font dialog: a family and 8 to 16 points, no effects; the family name
  // changes only when the user picks another family.
  void acVuFontExecute();
  // The tape window's own font.
  void acTpDefFontExecute();
  static QFont defaultTapeFont();
  // The font as the settings file keeps it.
  TapeSettings tapeSettings() const;

  // The find bar under the list (tapewindow_find.cpp): shown with the keyboard
  // in its text field. Enter goes to the next matching line, Shift+Enter to
  // the previous one, Esc closes the bar and gives the keyboard back to the
  // list.
  void showFindBar();
  QWidget* findBar() const { return m_findBar; }
  QLineEdit* findField() const { return m_edFind; }
  // Looks for the find field's text from the highlighted line on.
  void findNext(FindDirection direction);
  // The status line: a word of the last find, else the selection's sum.
  QLabel* statusLine() const { return m_lblStatus; }
  // Brings the title and the status line in step with the controller: the
  // title names the tape, elided to the window's width; the status line shows
  // the sum of two or more selected lines.
  void showTapeState();

  // Where the highlighted line is in the view, so that a command that rebuilds
  // the lines after it (a change, a deleted or inserted line, Undo, a note)
  // leaves it where the user works: keepViewAnchor scrolls the same line back
  // to the same place when it is still the highlighted one.
  struct ViewAnchor {
    int row = -1;
    int top = 0;
  };
  ViewAnchor viewAnchor() const;
  void keepViewAnchor(const ViewAnchor& anchor);

  void setListEnabled(bool enabled);
  // Every line's data changed (the display format): repaint them all.
  void refreshLines();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createToolBar();
  void createPopupMenu();
  void showPopupMenu(const QPoint& viewportPos);
  void showPopupMenuAtCurrentLine();
  void followCoreSelection();
  void pushSelectionToCore();
  bool lbTapeMouseDown(QMouseEvent* event);
  // A plain double-click: Change number or Change operator on the line.
  bool lbTapeDoubleClick(QMouseEvent* event);
  void createFindBar(QVBoxLayout* layout);
  bool findFieldKey(QKeyEvent* event);
  void closeFindBar();
  void showStatus(const QString& text);

  TapeWindowHost& m_host;
  QToolBar* m_tbMain = nullptr;
  TapeListView* m_lbTape = nullptr;
  TapeModel* m_model = nullptr;
  TapeDelegate* m_delegate = nullptr;
  QMenu* m_pmTape = nullptr;
  bool m_syncing = false;
  QWidget* m_findBar = nullptr;
  QLineEdit* m_edFind = nullptr;
  QLabel* m_lblStatus = nullptr;
  // The title before elision, and the status line's word of the last find.
  QString m_caption;
  QString m_findWord;
};
