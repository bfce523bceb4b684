// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "convert/convertoptions.h"
#include "settings/numarillsettings.h"

class Controller;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TConvertList;

// The convert options dialog: the categories of the conversion list as a tree
// whose children are the units to convert from, the units to convert to, the
// chosen pair and its factor in words, and OK (assign the pair to the Convert
// key and close), Cancel (close, also Esc), Apply (convert the displayed number
// once) and Invert (swap the units).
//
// Modeless: the calculator stays usable while it is open, and only one may be
// open (the controller's convFormOpen, set while the dialog lives). Every rule
// of what it selects, shows and hands over is ConvertOptions'; the dialog turns
// clicks into its calls and shows the result. Errors while showing a factor
// appear in the error box; OK, Apply and Invert then stay disabled until a pair
// shows its factor, so nothing is handed over for the failed pair.
//
// Its width is fixed, its height at least 300 pixels with the frame and at most
// the screen's; its place and size persist under "ConvForm Settings".
class TConvForm : public QDialog {
  Q_OBJECT

 public:
  // The dialog's outer width: the right edge of lbTo plus 17 pixels.
  static constexpr int FixedWidth = 200 + 129 + 17;
  // The window frame assumed around it (borders and tool-window title) around the
  // client area, and the smallest outer height.
  static constexpr int FrameWidth = 8;
  static constexpr int FrameHeight = 28;
  static constexpr int MinimumOuterHeight = 300;

  // Restores its placement from `start` and hands its placement over when it is
  // destroyed (placementLeft). `controller` receives OK's conversion and
  // Apply's; it must outlive the dialog's clicks (the main window deletes an
  // open dialog first).
  TConvForm(Controller& controller, const StoredPlacement& start, QWidget* parent = nullptr);
  ~TConvForm() override;

  // Fills the dialog from the list (which must outlive it) and preselects the
  // pair; an error while showing its factor is shown in the error box.
  void Setup(const TConvertList& list, const std::string& category, const std::string& from,
             const std::string& to);
  // The pair shown with its factor; nothing while none is.
  std::optional<ConvertOptions::Conversion> GetConversion() const;
  const ConvertOptions* options() const { return m_options ? &*m_options : nullptr; }

 signals:
  // The controller's conversion or calculator changed, or the dialog closed:
  // the main window brings its action states up to date.
  void controllerChanged();
  // The dialog goes: where it was, for its next opening and the settings.
  void placementLeft(const WindowPlacement& placement);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Esc: as Cancel.
  void reject() override;

 private:
  void createControls();
  void layOutBottom();
  void fillTree();
  void tvFromChange(QTreeWidgetItem* item);
  void lbToClick(int row);
  void btnInvClick();
  void btnOKClick();
  void btnApplyClick();
  void btnCloseClick();
  // Releases the dialog; the controller's conversion command can open another.
  void CloseConvForm();
  // Runs a step of ConvertOptions, shows its result and then its error, if any.
  template <typename Step>
  void run(Step step);
  void showOptions();

  Controller& m_controller;
  std::optional<ConvertOptions> m_options;
  bool m_syncing = false;
  bool m_closing = false;

  QTreeWidget* m_tvFrom = nullptr;
  QListWidget* m_lbTo = nullptr;
  QLabel* m_lblName = nullptr;
  QLabel* m_lblFactor = nullptr;
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnClose = nullptr;
  QPushButton* m_btnApply = nullptr;
  QPushButton* m_btnInv = nullptr;
};
