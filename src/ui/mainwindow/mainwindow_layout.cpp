// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's panels, keys, display, indicators and status bar, placed
// at fixed positions in a client area of 326 x 292 pixels (device-independent:
// Qt scales them on screens of other densities).
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <functional>
#include <map>
#include <string>

#include "ui/mainwindow/mainwindow.h"

namespace {

// The keys' fonts, Windows families mapped to installed families of the
// same kind: Liberation Sans has the metrics of Arial; DejaVu Sans draws the
// arrows and the root sign.
QFont keyFont(int pixelSize, bool bold, bool symbol = false) {
  QFont font;
  font.setFamilies(
      symbol ? QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}
             : QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                           QStringLiteral("DejaVu Sans")});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// The window's own surface between the panels: a double-click there (and not on
// a panel or a key) shows the event dump.
class FormSurface : public QWidget {
 public:
  FormSurface(std::function<void()> onDoubleClick, QWidget* parent)
      : QWidget(parent), m_onDoubleClick(std::move(onDoubleClick)) {}

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (childAt(event->position().toPoint()) == nullptr) {
      m_onDoubleClick();
      event->accept();
    }
  }

 private:
  std::function<void()> m_onDoubleClick;
};

// A key panel. A disabled key receives no mouse events, so the pointer over it
// moves over its panel: the panel then shows the hint of the key (or of the
// memory indicator) under the pointer, the last such child winning, and
// cancels the hint over its bare surface.
class KeyPanel : public QFrame {
 public:
  explicit KeyPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setMouseTracking(true);
  }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override {
    QString hint;
    for (QObject* object : children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (!child || !child->isVisible() || !child->property("keyControl").toBool()) continue;
      if (child->geometry().contains(event->position().toPoint())) hint = child->statusTip();
    }
    if (hint != m_shown) {
      m_shown = hint;
      QStatusTipEvent tip(hint);
      QCoreApplication::sendEvent(this, &tip);
    }
    QFrame::mouseMoveEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    m_shown.clear();
    QFrame::leaveEvent(event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
  // A key pressed or released repaints its panel under it (the key's corners
  // are rounded); the panel draws nothing there but its frame, which lies
  // outside every key.
  void paintEvent(QPaintEvent* event) override {
    if (contentsRect().contains(event->region().boundingRect())) return;
    QFrame::paintEvent(event);
  }

 private:
  QString m_shown;
};

struct KeyPlace {
  ActionId action;
  const char* button;  // the button's object name
  const char* panel;
  int x, y, width, height;
  int pixelSize;
  bool bold;
  bool symbol;
};

using A = ActionId;
constexpr KeyPlace kKeys[] = {
    {A::acSamMC, "btnMC", "pnlMem", 6, 48, 37, 29, 19, false, false},
    {A::acXMemR, "btnMR", "pnlMem", 6, 80, 37, 29, 19, false, false},
    {A::acSamMS, "btnMS", "pnlMem", 6, 112, 37, 29, 19, false, false},
    {A::acSamMP, "btnMP", "pnlMem", 6, 144, 37, 29, 19, false, false},
    {A::acSamMM, "btnMM", "pnlMem", 5, 176, 37, 29, 19, false, false},
    {A::acXBkSp, "btnClrBk", "pnlClear", 6, 8, 37, 29, 19, false, true},
    {A::acSamCE, "btnClrE", "pnlClear", 46, 8, 37, 29, 19, false, false},
    {A::acSamCA, "btnClrA", "pnlClear", 86, 8, 37, 29, 19, false, false},
    {A::acDig07, "btnDig07", "pnlDigits", 6, 26, 37, 29, 19, false, false},
    {A::acDig08, "btnDig08", "pnlDigits", 46, 26, 37, 29, 19, false, false},
    {A::acDig09, "btnDig09", "pnlDigits", 86, 26, 37, 29, 19, false, false},
    {A::acDig04, "btnDig04", "pnlDigits", 6, 58, 37, 29, 19, false, false},
    {A::acDig05, "btnDig05", "pnlDigits", 46, 58, 37, 29, 19, false, false},
    {A::acDig06, "btnDig06", "pnlDigits", 86, 58, 37, 29, 19, false, false},
    {A::acDig01, "btnDig01", "pnlDigits", 6, 90, 37, 29, 19, false, false},
    {A::acDig02, "btnDig02", "pnlDigits", 46, 90, 37, 29, 19, false, false},
    {A::acDig03, "btnDig03", "pnlDigits", 86, 90, 37, 29, 19, false, false},
    {A::acDig00, "btnDig00", "pnlDigits", 6, 122, 37, 29, 19, false, false},
    {A::acXDPnt, "btnDigPt", "pnlDigits", 46, 122, 37, 29, 19, false, false},
    {A::acXSciE, "btnDigE", "pnlDigits", 86, 122, 37, 29, 19, false, false},
    {A::acConvert, "btnConv", "pnlBinOp", 6, 8, 37, 29, 19, true, true},
    {A::acBpPow, "btnBpPow", "pnlBinOp", 6, 48, 37, 29, 19, true, false},
    {A::acBpDiv, "btnBpDiv", "pnlBinOp", 6, 80, 37, 29, 13, true, false},
    {A::acBpMul, "btnBpMul", "pnlBinOp", 6, 112, 37, 29, 19, true, false},
    {A::acBpSub, "btnBpSub", "pnlBinOp", 6, 144, 37, 29, 19, true, false},
    {A::acBpAdd, "btnBpAdd", "pnlBinOp", 6, 176, 37, 29, 19, true, false},
    {A::acUpRev, "btnUpRev", "pnlUnOp", 6, 8, 37, 29, 19, true, false},
    {A::acUpSqt, "btnUpSqt", "pnlUnOp", 6, 40, 37, 29, 19, true, true},
    {A::acUpInv, "btnUpInv", "pnlUnOp", 6, 72, 37, 29, 19, false, false},
    {A::acXPcnt, "btnUpPer", "pnlUnOp", 6, 104, 37, 29, 19, true, false},
    {A::acEqual, "btnEqual", "pnlEqual", 6, 8, 37, 47, 19, true, false},
};

struct PanelPlace {
  const char* name;
  const char* accessibleName;  // what a screen reader calls the group of keys
  int x, y, width, height;
};
constexpr PanelPlace kPanels[] = {
    {"pnlMem", "Memory keys", 8, 50, 50, 211},  {"pnlClear", "Clear keys", 68, 50, 130, 44},
    {"pnlDigits", "Digits", 68, 104, 129, 157}, {"pnlBinOp", "Operators", 208, 50, 50, 211},
    {"pnlUnOp", "Functions", 268, 50, 50, 139}, {"pnlEqual", "Equals", 268, 200, 50, 61},
};

QFrame* bevelLine(QWidget* parent, QRect geometry) {
  auto* line = new QFrame(parent);
  line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  line->setGeometry(geometry);
  return line;
}

}  // namespace

QWidget* TMainForm::createKeyPanel(const char* name, QRect geometry) {
  auto* panel = new KeyPanel(centralWidget());
  panel->setObjectName(QLatin1String(name));
  panel->setGeometry(geometry);
  return panel;
}

void TMainForm::createLayout() {
  auto* surface = new FormSurface([this] { FormDblClick(); }, this);
  surface->setObjectName(QStringLiteral("MainFormSurface"));
  surface->setFixedSize(326, 292);
  // The window itself takes the keyboard focus: keys never do, so that Enter and
  // Space always reach the key map.
  surface->setFocusPolicy(Qt::StrongFocus);
  setCentralWidget(surface);
  surface->setFont(keyFont(19, false));

  // The display: a black backing with the right-aligned lime text on top.
  auto* pnlDisplay = new QFrame(surface);
  pnlDisplay->setObjectName(QStringLiteral("pnlDisplay"));
  pnlDisplay->setFrameStyle(QFrame::Box | QFrame::Sunken);
  pnlDisplay->setGeometry(8, 2, 309, 41);
  auto* backing = new QLabel(pnlDisplay);
  backing->setObjectName(QStringLiteral("lblDispBack"));
  backing->setGeometry(8, 8, 289, 25);
  backing->setAutoFillBackground(true);
  QPalette black = backing->palette();
  black.setColor(QPalette::Window, Qt::black);
  backing->setPalette(black);
  m_lblDisp = new QLabel(pnlDisplay);
  m_lblDisp->setObjectName(QStringLiteral("lblDisp"));
  m_lblDisp->setGeometry(8, 8, 281, 25);
  m_lblDisp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_lblDisp->setFont(keyFont(19, true));
  m_lblDisp->setTextFormat(Qt::PlainText);
  // Black under its text too: a new text then repaints the label alone, not
  // the backing beneath it.
  m_lblDisp->setAutoFillBackground(true);
  m_lblDisp->setPalette(black);
  // A label's accessible name is its text only while none is set: the display
  // leaves it unset, so a screen reader reads the number, and says what it is
  // through the description.
  m_lblDisp->setAccessibleDescription(QStringLiteral("Display"));
  setDisplayColor(Colors::Lime);
  for (QWidget* widget : {static_cast<QWidget*>(pnlDisplay), static_cast<QWidget*>(backing),
                          static_cast<QWidget*>(m_lblDisp)}) {
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(widget, &QWidget::customContextMenuRequested, this,
            [this, widget](const QPoint& pos) { m_pmDisp->popup(widget->mapToGlobal(pos)); });
  }

  std::map<std::string, QWidget*> panels;
  for (const PanelPlace& place : kPanels) {
    QWidget* panel = createKeyPanel(place.name, {place.x, place.y, place.width, place.height});
    panel->setAccessibleName(QLatin1String(place.accessibleName));
    panels[place.name] = panel;
  }

  // The memory indicator: "M", greyed while the memory is 0; its short hint is
  // its tooltip, its long hint the status bar's text (the controller sets both).
  m_stMem = new QLabel(QStringLiteral("M"), panels["pnlMem"]);
  m_stMem->setObjectName(QStringLiteral("stMem"));
  m_stMem->setGeometry(6, 8, 37, 29);
  m_stMem->setAlignment(Qt::AlignCenter);
  m_stMem->setFont(keyFont(21, true));
  m_stMem->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_stMem->setEnabled(false);
  m_stMem->setProperty("keyControl", true);
  m_stMem->setAccessibleDescription(QStringLiteral("Memory"));
  bevelLine(panels["pnlMem"], {4, 40, 42, 2});
  bevelLine(panels["pnlBinOp"], {4, 40, 42, 2});

  m_imgLED = new QLabel(panels["pnlDigits"]);
  m_imgLED->setObjectName(QStringLiteral("imgLED"));
  m_imgLED->setGeometry(6, 5, 16, 16);
  m_imgLED->setStatusTip(QStringLiteral("When green, display is editable"));
  setLed(false);

  for (const KeyPlace& key : kKeys) {
    QAction* act = action(key.action);
    const ActionInfo& info = actionInfo(key.action);
    auto* button = new QPushButton(act->text(), panels[key.panel]);
    button->setObjectName(QLatin1String(key.button));
    button->setGeometry(key.x, key.y, key.width, key.height);
    button->setFont(keyFont(key.pixelSize, key.bold, key.symbol));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setProperty("keyControl", true);
    setKeyHint(button, act->statusTip());
    if (!info.accessibleName.empty())
      button->setAccessibleName(
          QString::fromUtf8(info.accessibleName.data(), qsizetype(info.accessibleName.size())));
    button->setEnabled(act->isEnabled());
    connect(button, &QPushButton::clicked, this, [this, id = key.action] { runAction(id); });
    connect(act, &QAction::changed, button, [button, act] {
      button->setEnabled(act->isEnabled());
      button->setText(act->text());
    });
    // The Convert key carries no event: its code is -1.
    m_buttonsByEvent.emplace_back(info.eventCode, button);
  }
  QPushButton* conv = keyButton(ActionId::acConvert);
  conv->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(conv, &QWidget::customContextMenuRequested, this,
          [this, conv](const QPoint& pos) { m_pmCon->popup(conv->mapToGlobal(pos)); });

  bevelLine(surface, {0, 266, 326, 2});
  // Made with the program's font before it joins the surface: a status bar
  // measures its height as it is made, and the keys' font would be measured
  // for nothing.
  m_sbMain = new QStatusBar;
  m_sbMain->setFont(QApplication::font());
  m_sbMain->setParent(surface);
  m_sbMain->setObjectName(QStringLiteral("sbMain"));
  m_sbMain->setSizeGripEnabled(false);
  m_sbMain->setGeometry(0, 268, 326, 24);
  m_sbField = new QLabel(m_sbMain);
  m_sbField->setObjectName(QStringLiteral("sbMainField"));
  m_sbField->setTextFormat(Qt::PlainText);
  m_sbMain->addWidget(m_sbField, 1);
}

QPushButton* TMainForm::keyButton(ActionId id) const {
  return ButtonForEvent(actionInfo(id).eventCode);
}

QPushButton* TMainForm::ButtonForEvent(int code) const {
  for (const auto& [event, button] : m_buttonsByEvent)
    if (event == code) return button;
  return nullptr;
}
