#pragma once

#include <QFont>
#include <QWidget>

#include "settings/numarillsettings.h"
#include "ui/tapewindow/tapeview.h"

class QMenu;
class QToolBar;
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

  void setListEnabled(bool enabled);
  // Every line's data changed (the display format): repaint them all.
  void refreshLines();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createToolBar();
  void createPopupMenu();
  void showPopupMenu(const QPoint& viewportPos);
  void showPopupMenuAtCurrentLine();
  void followCoreSelection();
  void pushSelectionToCore();
  bool lbTapeMouseDown(QMouseEvent* event);

  TapeWindowHost& m_host;
  QToolBar* m_tbMain = nullptr;
  TapeListView* m_lbTape = nullptr;
  TapeModel* m_model = nullptr;
  TapeDelegate* m_delegate = nullptr;
  QMenu* m_pmTape = nullptr;
  bool m_syncing = false;
};
