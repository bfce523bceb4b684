// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// On Wayland the compositor, not the program, settles a window's size: when it
// maximizes a window (its title bar's button, a key of the compositor's), the
// next frame must have the size it asked for, or the compositor ends the
// connection and the program with it. A window whose size is fixed cannot
// follow. So there no window's size is fixed: when a window (a dialog, Qt's
// own dialogs and message boxes included) is shown, its maximum size is
// lifted. A window that was fixed keeps its look: it meets a maximize and is
// then put back to its normal size, as the main window is.
class CompositorSizes : public QObject {
  Q_OBJECT

 public:
  // Watches every window of the application; does nothing where the platform
  // places windows itself (X11).
  static void install(QObject* application);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;
};

// Lifts a window's maximum size (and a layout's constraint that fixes it);
// true when it was fixed in some direction.
bool liftMaximumSize(QWidget* window);
