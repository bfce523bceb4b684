// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard map of both windows. Command shortcuts come first (Qt offers a
// key to the shortcuts before the window sees it); a key no enabled shortcut
// takes comes here, is turned into the physical key and the exact Shift/Ctrl
// state, and goes through the core's key filter and map.
#include <QKeyEvent>
#include <QPushButton>

#include "ui/desktop/keyevents.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/tapewindow/tapemodel.h"
#include "ui/tapewindow/tapewindow.h"

bool TMainForm::FormKeyDown(QKeyEvent* event) {
  const KeyStroke stroke = keyStrokeOf(*event);
  const KeyDownOutcome outcome = m_controller.keyFilter().keyDown(
      stroke.virtualKey, stroke.modifiers,
      event->isAutoRepeat() ? KeyPress::AutoRepeat : KeyPress::Real, event->timestamp());
  if (outcome.run) {
    const ActionId id = *outcome.run;
    // The key runs as a click on its button would (a typed thousands separator
    // is skipped); only whether it ran is needed here, for the button's
    // pressed look.
    bool ran = false;
    runGuarded([this, id, &ran, key = stroke.virtualKey] {
      ran = m_controller.runMappedKey(key, id) == Controller::KeyRun::Ran;
    });
    if (ran) {
      // The key shows pressed until the next key-up.
      if (QPushButton* button = keyButton(id)) button->setDown(true);
    }
  }
  return outcome.handled;
}

void TMainForm::FormKeyUp(QKeyEvent* event) {
  // The platform repeats a held key as release-press pairs; only an unmarked
  // release counts as the key-up that ends the repeat filter and the pressed
  // look (the filter still takes a press at the release's time as a repeat).
  const KeyPress press = event->isAutoRepeat() ? KeyPress::AutoRepeat : KeyPress::Real;
  m_controller.keyFilter().keyUp(keyStrokeOf(*event).virtualKey, press, event->timestamp());
  if (press == KeyPress::AutoRepeat) return;
  for (const auto& entry : m_buttonsByEvent) entry.second->setDown(false);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // Qt offers every key press as a ShortcutOverride before it matches it to a
  // shortcut; a press that repeats a held key is accepted here, so that no
  // command shortcut runs again while its keys are held (the actions do not
  // auto-repeat either, but X leaves some repeat pairs unmarked). The press
  // then goes on to the focused control as usual: a held digit still repeats.
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    const KeyPress press = key->isAutoRepeat() ? KeyPress::AutoRepeat : KeyPress::Real;
    const int virtualKey = keyStrokeOf(*key).virtualKey;
    if (event->type() == QEvent::KeyRelease) {
      m_shortcutPresses.keyUp(virtualKey, press, key->timestamp());
    } else if (m_shortcutPresses.keyDown(virtualKey, press, key->timestamp())) {
      event->accept();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
  // Keys typed in the main window are mapped only after its first activation.
  if (m_keysMapped && FormKeyDown(event)) {
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TMainForm::keyReleaseEvent(QKeyEvent* event) {
  FormKeyUp(event);
  QMainWindow::keyReleaseEvent(event);
}
