// What the controller shows through the main window: the display and its
// colours, the red flash, the memory indicator, the LED, the marker on the
// pending operator's key, messages; and the status bar's hints.
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>

#include "ui/dialogs/dialogport.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/tapewindow/tapewindow.h"

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The marker appended to the pending operator key's hint.
const QString kActiveMarker = QStringLiteral(" - active");

}  // namespace

void TMainForm::setDisplayText(const std::string& text) { m_lblDisp->setText(qs(text)); }

void TMainForm::displayChanged(const Controller& controller) {
  setDisplayText(controller.DisplayText());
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

void TMainForm::setMemoryIndicator(bool enabled, const std::string& hint) {
  const QString text = qs(hint);
  const qsizetype bar = text.indexOf(QLatin1Char('|'));
  m_memShortHint = bar < 0 ? text : text.left(bar);
  m_stMem->setEnabled(enabled);
  m_stMem->setToolTip(m_memShortHint);
  // A screen reader reads the value ("Memory = 12.5", "Memory empty").
  m_stMem->setAccessibleName(m_memShortHint);
  m_stMem->setStatusTip(bar < 0 ? text : text.mid(bar + 1));
}

void TMainForm::setLed(bool editable) {
  static const QPixmap green(QStringLiteral(":/images/led-green.png"));
  static const QPixmap grey(QStringLiteral(":/images/led-grey.png"));
  m_imgLED->setPixmap(editable ? green : grey);
  m_imgLED->setProperty("editable", editable);
  m_imgLED->setAccessibleName(editable ? QStringLiteral("Display editable")
                                       : QStringLiteral("Display not editable"));
}

void TMainForm::showActiveOperator(int code) {
  for (int op : {13, 12, 11, 10, 14}) {
    QPushButton* button = ButtonForEvent(op);
    if (!button) continue;
    QString tip = button->statusTip();
    const qsizetype marker = tip.indexOf(QStringLiteral(" - "));
    if (marker >= 0) tip.truncate(marker);
    if (op == code) tip += kActiveMarker;
    setKeyHint(button, tip);
  }
}

void TMainForm::showMessage(const std::string& text) { ::showMessage(this, qs(text)); }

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
  if (QPushButton* button = ButtonForEvent(40)) {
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
  if (QPushButton* button = ButtonForEvent(-1)) setKeyHint(button, qs(hint));
}

void TMainForm::setTapeVisible(bool visible) {
  if (m_tapeForm) m_tapeForm->setVisible(visible);
}

void TMainForm::report(const std::string& text, MessageIcon icon) {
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
  // "MEMORY" stands for the memory indicator's short hint and is never shown.
  // Where nothing has a hint, the change in progress says what ends it.
  if (longHint.isEmpty())
    m_sbField->setText(qs(m_controller.ModeInstruction()));
  else
    m_sbField->setText(longHint == QLatin1String("MEMORY") ? m_memShortHint : longHint);
}

bool TMainForm::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    showHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}
