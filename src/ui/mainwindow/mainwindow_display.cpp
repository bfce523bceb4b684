// SPDX-License-Identifier: GPL-3.0-or-later
// What the controller shows through the main window: the display and its
// colours, the red flash, the memory indicator, the LED, the marker on the
// pending operator's key, messages; and the status bar's hints.
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>

#include "ui/dialogs/dialogport.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/tapewindow/tapemodel.h"
#include "ui/tapewindow/tapewindow.h"

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void TMainForm::setDisplayText(const std::string& text) { m_lblDisp->setText(qs(text)); }

void TMainForm::displayChanged(const Controller& controller) {
  setDisplayText(controller.displayText());
}

void TMainForm::setDisplayColor(Color color) {
  // Every event sets the colour; a new palette only when it changes, since
  // setting one sends change events through the label.
  const QColor wanted = QColor::fromRgb(QRgb(color));
  if (m_lblDisp->palette().color(QPalette::WindowText) == wanted) return;
  QPalette palette = m_lblDisp->palette();
  palette.setColor(QPalette::WindowText, wanted);
  m_lblDisp->setPalette(palette);
}

void TMainForm::startFlashTimer() {
  // A second refusal within the flash does not lengthen it.
  if (!m_btnTimer->isActive()) m_btnTimer->start();
}

void TMainForm::setMemoryIndicator(bool enabled, const MemoryHint& hint) {
  m_stMem->setEnabled(enabled);
  m_stMem->setToolTip(qs(hint.shortHint));
  // A screen reader reads the value ("Memory = 12.5", "Memory empty").
  m_stMem->setAccessibleName(qs(hint.shortHint));
  m_stMem->setStatusTip(qs(hint.longHint));
}

void TMainForm::setLed(bool editable) {
  static const QPixmap green(QStringLiteral(":/images/led-green.png"));
  static const QPixmap grey(QStringLiteral(":/images/led-grey.png"));
  m_imgLED->setPixmap(editable ? green : grey);
  m_imgLED->setProperty("editable", editable);
  m_imgLED->setAccessibleName(editable ? QStringLiteral("Display editable")
                                       : QStringLiteral("Display not editable"));
}

void TMainForm::showActiveOperator(TCalcEvent code) {
  for (const ActionInfo& info : ::actions())
    if (CalcEvent::isBinaryOperator(info.eventCode))
      if (QPushButton* button = keyButton(info.id)) setKeyHint(button, qs(keyHint(info.id, code)));
}

void TMainForm::showTapeHeld() {
  if (m_tapeForm) m_tapeForm->model()->showHeld();
}

void TMainForm::showMessage(const std::string& text) {
  // The message shows over the tape as the command has left it so far.
  showTapeHeld();
  ::showMessage(this, qs(text));
}

void TMainForm::setCaption(const std::string& caption) {
  setWindowTitle(qs(caption));
  // A window manager cuts a long caption; the status bar says it whole while
  // the change lasts.
  showHint(QString());
}

void TMainForm::setEqualKey(const std::string& caption, const std::string& hint) {
  QAction* equal = action(ActionId::acEqual);
  equal->setText(qs(caption));
  equal->setStatusTip(qs(hint));
  if (QPushButton* button = keyButton(ActionId::acEqual)) {
    setKeyHint(button, qs(hint));
    // A screen reader names the key as it reads: "Equals", or "OK" during a change.
    const std::string_view usual = actionInfo(ActionId::acEqual).caption;
    button->setAccessibleName(caption == usual
                                  ? qs(std::string(actionInfo(ActionId::acEqual).accessibleName))
                                  : qs(caption));
  }
}

void TMainForm::setTapeEnabled(bool enabled) {
  if (m_tapeForm) m_tapeForm->setListEnabled(enabled);
}

void TMainForm::repaintTape() {
  if (m_tapeForm) m_tapeForm->refreshLines();
}

void TMainForm::releaseKeyFocus() {
  // No key holds the focus; the window itself keeps it while it is active, and
  // the focus inside another active window (the tape window) stays.
  if (isActiveWindow() && centralWidget()) centralWidget()->setFocus(Qt::OtherFocusReason);
}

void TMainForm::setConvertHint(const std::string& hint) {
  QAction* convert = action(ActionId::acConvert);
  convert->setStatusTip(qs(hint));
  convert->setToolTip(qs(hint));
  if (QPushButton* button = keyButton(ActionId::acConvert)) setKeyHint(button, qs(hint));
}

void TMainForm::setTapeVisible(bool visible) {
  if (m_tapeForm) m_tapeForm->setVisible(visible);
}

void TMainForm::report(const std::string& text, MessageIcon icon) {
  showTapeHeld();
  QString plain = qs(text);
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  dialogs().message(
      this, icon == MessageIcon::Error ? MessageKind::Error : MessageKind::Information, plain);
}

void TMainForm::setKeyHint(QPushButton* button, const QString& hint) {
  button->setStatusTip(hint);
  // Screen readers tell the hint with the key: what it does, its keyboard keys
  // and, on an operator, " - active" while it is pending.
  button->setAccessibleDescription(hint);
}

void TMainForm::showHint(const QString& longHint) {
  // Where nothing has a hint, the change in progress says what ends it.
  m_sbField->setText(longHint.isEmpty() ? qs(m_controller.modeInstruction()) : longHint);
}

bool TMainForm::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    showHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}
