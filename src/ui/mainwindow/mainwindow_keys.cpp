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
  bool skip = m_controller.consumeSkipNextKey();
  const KeyDownOutcome outcome =
      m_keyFilter.keyDown(stroke.virtualKey, stroke.modifiers, skip,
                          event->isAutoRepeat() ? KeyPress::AutoRepeat : KeyPress::Real);
  if (outcome.run) {
    const ActionId id = *outcome.run;
    // The key runs as a click on its button would; only whether it ran is
    // needed here, for the button's pressed look.
    bool ran = false;
    runGuarded([this, id, &ran] { ran = m_controller.runKeyAction(id); });
    if (ran) {
      // The key shows pressed until the next key-up.
      if (QPushButton* button = keyButton(id)) button->setDown(true);
    }
  }
  return outcome.handled;
}

void TMainForm::FormKeyUp(QKeyEvent* event) {
  // The platform repeats a held key as release-press pairs; only a real release
  // counts as the key-up that ends the repeat filter and the pressed look.
  const KeyPress press = event->isAutoRepeat() ? KeyPress::AutoRepeat : KeyPress::Real;
  m_keyFilter.keyUp(press);
  if (press == KeyPress::AutoRepeat) return;
  for (const auto& entry : m_buttonsByEvent) entry.second->setDown(false);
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
