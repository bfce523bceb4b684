// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/actions.h"
#include "settings/numarillsettings.h"

class Controller;
class QAction;
class QKeyEvent;
class QWidget;

// What the tape window needs from the window it stands beside: the controller,
// the shared actions, the keyboard map and the start settings. The main window
// implements it, so the tape window never depends on the main window's class.
class TapeWindowHost {
 public:
  // The window the tape window is placed against (and is the tool window of).
  virtual QWidget* hostWindow() = 0;
  virtual Controller& controller() = 0;
  virtual QAction* action(ActionId id) const = 0;
  // Anything the tape window did may have changed which commands are enabled.
  virtual void updateActionStates() = 0;
  // The keyboard map: true when the key was taken.
  virtual bool FormKeyDown(QKeyEvent* event) = 0;
  virtual void FormKeyUp(QKeyEvent* event) = 0;

  // The tape window's start values, as the start read them from the settings.
  virtual const StoredPlacement& startTapePlacement() const = 0;
  virtual TapeSettings startTapeFont() const = 0;
  // Whether the host window had to be pulled onto the screen when it was placed.
  virtual bool placementPulledIn() const = 0;

 protected:
  ~TapeWindowHost() = default;
};
