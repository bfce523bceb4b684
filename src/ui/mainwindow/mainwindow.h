// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/actions.h"
#include "app/controller.h"
#include "app/controllerview.h"
#include "app/keymap.h"
#include "app/programsettings.h"
#include "app/recenttapes.h"
#include "app/tapekeeper.h"
#include "convert/conversionreporter.h"
#include "ui/desktop/busycursor.h"
#include "ui/desktop/systemclipboard.h"
#include "ui/tapewindow/tapewindowhost.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class TConvForm;
class TConvertList;
class TTapeForm;

// The main calculator window. It owns the controller, which holds every rule of
// the program; the window builds the keys, menus and actions, forwards clicks
// and keys to the controller and shows what the controller reports through the
// view interface: the display, its colour and red flash, the LED, the memory
// indicator, the marker on the pending operator's key, messages.
//
// The class is split over several files: mainwindow.cpp (creation, first
// activation, destruction, settings), mainwindow_layout.cpp (panels and keys),
// mainwindow_actions.cpp (actions, menus and their states), mainwindow_display.cpp (the
// view interface and the status bar hints) and mainwindow_keys.cpp (the keyboard
// map).
// Where the program keeps its files: the settings file, and the folder of the
// program file, which holds the conversion data and is the tape dialogs' first
// folder.
struct ProgramPaths {
  std::filesystem::path iniFile;
  std::filesystem::path programFolder;
  // Where the tape kept between sessions lives; empty: no tape is kept.
  std::filesystem::path keptTape = {};
  // The user's documents folder (empty when unknown): the first folder of the
  // tape dialogs once the settings live in the user's configuration folder.
  std::filesystem::path documentsFolder = {};
  // The running program's: IniPath(), the folder of its executable,
  // keptTapePath() and the documents folder.
  static ProgramPaths current();
};

class TMainForm : public QMainWindow,
                  public TapeWindowHost,
                  private ControllerView,
                  private ConversionReporter {
  Q_OBJECT

 public:
  // `tapeFile`: the tape file of the command line with the bytes it was given
  // (a name need not be UTF-8), opened at the first activation when it names
  // an existing file.
  explicit TMainForm(const ProgramPaths& paths, const std::string& tapeFile = {},
                     QWidget* parent = nullptr);
  ~TMainForm() override;

  Controller& controller() override { return m_controller; }
  // What the start read from the settings file; the tape window takes its font.
  const StartSettings& startSettings() const { return m_startSettings; }
  const ProgramPaths& paths() const { return m_paths; }
  QAction* action(ActionId id) const override { return m_actions[std::size_t(id)]; }
  // The key button of an event code (-1: the Convert key), or nullptr.
  QPushButton* ButtonForEvent(int code) const;
  // The key button of a keypad action or the Convert key, or nullptr.
  QPushButton* keyButton(ActionId id) const;
  QLabel* display() const { return m_lblDisp; }
  QStatusBar* statusBarField() const { return m_sbMain; }

  // The tape window is created after the main window and tells it so; the
  // first activation follows once the event loop runs.
  void attachTapeForm(TTapeForm* tapeForm);
  TTapeForm* tapeForm() const { return m_tapeForm; }
  // File > Open Recent.
  QMenu* recentMenu() const { return m_mnuRecent; }
  // The display's and the Convert key's pop-up menus (top-level menus).
  QMenu* displayMenu() const { return m_pmDisp; }
  QMenu* convertMenu() const { return m_pmCon; }
  // Whether the main window's stored place was out of reach and it was pulled
  // onto the screen; the tape window then keeps clear of it.
  bool placementPulledIn() const override { return m_placementPulledIn; }
  QWidget* hostWindow() override { return this; }
  const StoredPlacement& startTapePlacement() const override { return m_startSettings.tapeForm; }
  TapeSettings startTapeFont() const override { return m_startSettings.tapeFont; }
  // A request to end from outside (a signal): open dialogs are dismissed and
  // the window closes as Exit closes it, saving the settings.
  void closeFromOutside();
  // The display went away and the program is being ended (X11's broken
  // connection ends it with exit()): the exit saves that need no display, the
  // kept tape and the settings, with messages on standard error. Nothing is
  // shown and no window is destroyed.
  void saveWithoutDisplay();

  // The key handlers of both windows (the tape window passes its keys here).
  // Returns whether the key was handled and must not reach the focused control.
  bool FormKeyDown(QKeyEvent* event) override;
  void FormKeyUp(QKeyEvent* event) override;
  bool keysMapped() const { return m_keysMapped; }

  // Refreshes every action's enabled and checked state from the controller.
  // Called after every command, key, tape selection change and clipboard change.
  void updateActionStates() override;

  // Whether the first-activation work (conversion data, key map, tape file
  // from the command line) is done.
  bool firstActivationDone() const { return !m_firstActivation; }
  // Runs the first-activation work now if it has not run yet.
  void FormActivate();

  // The event dump box (a double-click on the window's surface).
  void FormDblClick();

  // Runs an action's command as a click would, then refreshes the states.
  void runAction(ActionId id);

  // The keeper of the tape between sessions (mainwindow_keep.cpp).
  TapeKeeper& tapeKeeper() { return m_keeper; }

 signals:
  void firstActivationFinished();

 protected:
  // Held command shortcuts: every key press of the program is asked about
  // before Qt matches it to a shortcut (RepeatedPresses).
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Closing the main window ends the program, whatever else is open: the
  // convert options dialog closes first, and the program quits.
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  // mainwindow_layout.cpp
  void createLayout();
  QWidget* createKeyPanel(const char* name, QRect geometry);
  // mainwindow_actions.cpp
  void createActions();
  void createMenus();
  QMenu* buildMenu(ActionMenu which, QMenu* menu);
  // Runs a command's work (and shows its dialogs), then refreshes the states;
  // a NumarillError it raises shows in the error box.
  void runGuarded(const std::function<void()>& work);
  // The front end's part of a command: the dialog or window it needs.
  void completeCommand(CommandNeeds needs);
  // Ctrl+Tab: the keyboard to the other of the two windows.
  void switchWindow();
  void acFilOpenExecute();
  void acFilSaveExecute();
  void acHelpHelpExecute();
  void acEdOptionsExecute();
  // Edits the highlighted line's note in the note dialog.
  void acTpNoteExecute();
  void acConvOptExecute();
  void acHelpAboutExecute();
  // mainwindow_display.cpp
  void displayChanged(const Controller& controller) override;
  void setDisplayText(const std::string& text);
  void setDisplayColor(Color color) override;
  void startFlashTimer() override;
  void setMemoryIndicator(bool enabled, const MemoryHint& hint) override;
  void setLed(bool editable) override;
  void showActiveOperator(TCalcEvent code) override;
  void showMessage(const std::string& text) override;
  // Shows the tape lines and selection a command holds back, before a dialog.
  void showTapeHeld();
  void setCaption(const std::string& caption) override;
  void setEqualKey(const std::string& caption, const std::string& hint) override;
  void setTapeEnabled(bool enabled) override;
  void repaintTape() override;
  void releaseKeyFocus() override;
  void setConvertHint(const std::string& hint) override;
  void setTapeVisible(bool visible) override;
  // mainwindow_keep.cpp
  void keepTapeChanged(bool keepTape) override;
  void report(const std::string& text, MessageIcon icon) override;
  void showHint(const QString& longHint);
  // A key button's hint: its status tip and its accessible description.
  void setKeyHint(QPushButton* button, const QString& hint);
  // mainwindow.cpp
  void loadTape(const std::string& fileName);
  // mainwindow_recent.cpp
  void createRecentMenu();
  void fillRecentMenu();
  void openRecentTape(const std::string& file);
  void followRecentTapes();
  void storeRecentTapes();
  // mainwindow_print.cpp
  void acFilPrintExecute();
  void acFilExportPdfExecute();
  void acFilExportCsvExecute();
  QFont tapeFont() const;
  // mainwindow_keep.cpp
  void openKeptTape();
  void followTapeKeeper();
  // Shows in the status bar, once, that another program keeps the tape.
  void showKeeperNotice();
  void keepTapeAtExit();

  ProgramPaths m_paths;
  SystemClipboard m_clipboard;
  Controller m_controller;
  RepeatedPresses m_shortcutPresses;
  StartSettings m_startSettings;
  std::string m_tapeFile;
  bool m_placementPulledIn = false;
  bool m_firstActivation = true;
  bool m_keysMapped = false;
  // The busy cursor of the start, from the first frame to the end of the first
  // activation.
  std::optional<BusyCursor> m_startBusy;

  std::array<QAction*, ActionCount> m_actions{};
  QActionGroup* m_formatGroup = nullptr;
  QMenu* m_pmDisp = nullptr;
  QMenu* m_pmCon = nullptr;

  QLabel* m_lblDisp = nullptr;
  QLabel* m_stMem = nullptr;
  QLabel* m_imgLED = nullptr;
  QStatusBar* m_sbMain = nullptr;
  QLabel* m_sbField = nullptr;
  QTimer* m_btnTimer = nullptr;
  // Key buttons by event code (ButtonsByEvent) and the five operator keys.
  std::vector<std::pair<int, QPushButton*>> m_buttonsByEvent;
  TTapeForm* m_tapeForm = nullptr;  // a child window, destroyed first
  TapeKeeper m_keeper;
  // File > Open Recent, and the tape name it last followed.
  RecentTapes m_recent;
  QMenu* m_mnuRecent = nullptr;
  std::string m_recentSeen;
  QTimer* m_keepTimer = nullptr;   // the keeper's next look after a change
  QPointer<TConvForm> m_convForm;  // the open convert options dialog, if any
  // Where the convert options dialog was when it last closed, for its next
  // opening and the save at exit; none while it was never open.
  std::optional<WindowPlacement> m_convFormPlacement;
};
