// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/pasteoptionsdialog.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "app/helptopics.h"
#include "tape/pastefilter.h"

namespace {

// The first of these families that the system has is used. Sizes are in pixels, to match the
// dialog's fixed pixel geometry.
QFont familyFont(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("DejaVu Sans")});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

QRadioButton* radio(const char* name, const QString& caption, QPoint place, int height,
                    QGroupBox* box) {
  auto* button = new QRadioButton(caption, box);
  button->setObjectName(QLatin1String(name));
  // The width runs to 4 pixels short of the box's right edge: at x 16 in the 161-pixel gbWhere,
  // that is 141.
  button->setGeometry(place.x(), place.y(), box->width() - place.x() - 4, height);
  return button;
}

QPushButton* pushButton(const char* name, const QString& caption, int left, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  // Every push button sits on one row, 144 pixels down, at 75 by 25.
  button->setGeometry(left, 144, 75, 25);
  return button;
}

}  // namespace

TOptForm::TOptForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("OptForm"));
  setWindowTitle(QStringLiteral("Paste options"));
  // Modal to its owner: the help window, which has no owner, stays usable.
  setWindowModality(Qt::WindowModal);
  setFont(familyFont(11, false));
  // The size is fixed and every child is placed by absolute geometry, without a layout.
  setFixedSize(274, 178);

  auto* gbWhere = new QGroupBox(QStringLiteral("Add where"), this);
  gbWhere->setObjectName(QStringLiteral("gbWhere"));
  gbWhere->setGeometry(8, 8, 161, 129);
  m_rbNone = radio("rbNone", QStringLiteral("N&o additions"), {16, 24}, 17, gbWhere);
  m_rbNumber = radio("rbNumber", QStringLiteral("After each &number"), {16, 48}, 17, gbWhere);
  m_rbLine = radio("rbLine", QStringLiteral("After each &line"), {16, 72}, 17, gbWhere);

  auto* gbWhat = new QGroupBox(QStringLiteral("Add what"), this);
  gbWhat->setObjectName(QStringLiteral("gbWhat"));
  gbWhat->setGeometry(176, 8, 89, 129);
  m_rbDiv = radio("rbDiv", QStringLiteral("/"), {8, 24}, 24, gbWhat);
  m_rbMul = radio("rbMul", QStringLiteral("*"), {8, 48}, 24, gbWhat);
  m_rbSub = radio("rbSub", QStringLiteral("-"), {8, 72}, 24, gbWhat);
  m_rbAdd = radio("rbAdd", QStringLiteral("+"), {8, 96}, 24, gbWhat);
  // The operator buttons show only a symbol, so each gets a word as its accessible name.
  const std::pair<QRadioButton*, const char*> operators[] = {
      {m_rbDiv, "Divide"}, {m_rbMul, "Multiply"}, {m_rbSub, "Subtract"}, {m_rbAdd, "Add"}};
  for (const auto& [button, name] : operators) {
    button->setFont(familyFont(21, true));
    button->setAccessibleName(QLatin1String(name));
  }

  auto* btnOK = pushButton("btnOK", QStringLiteral("OK"), 8, this);
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  auto* btnCancel = pushButton("btnCancel", QStringLiteral("Cancel"), 94, this);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* btnHelp = pushButton("btnHelp", QStringLiteral("&Help"), 190, this);
  // Help never takes Enter, even when it has the focus, so Enter stays with OK.
  btnHelp->setAutoDefault(false);
  connect(btnHelp, &QPushButton::clicked, this, &TOptForm::btnHelpClick);

  // The dialog sees every key first, whichever control has the focus.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  // The dialog opens on the choices of a default PasteOptions until the caller sets others.
  setOptions({});
}

void TOptForm::setOptions(const PasteOptions& requested) {
  // A value outside its enumeration shows as the first choice.
  const PasteOptions options = pasteOptionsFromCodes(int(requested.where), int(requested.what));
  // Radio buttons in one group box are exclusive, so checking one unchecks the others in its box.
  switch (options.where) {
    case PasteAddWhere::AfterNumber:
      m_rbNumber->setChecked(true);
      break;
    case PasteAddWhere::AfterLine:
      m_rbLine->setChecked(true);
      break;
    case PasteAddWhere::Nothing:
      m_rbNone->setChecked(true);
      break;
  }
  switch (options.what) {
    case PasteAddWhat::Multiply:
      m_rbMul->setChecked(true);
      break;
    case PasteAddWhat::Subtract:
      m_rbSub->setChecked(true);
      break;
    case PasteAddWhat::Divide:
      m_rbDiv->setChecked(true);
      break;
    case PasteAddWhat::Add:
      m_rbAdd->setChecked(true);
      break;
  }
}

// Reads the checked buttons back. If none is checked in a box, the last branch of its chain is
// used: Nothing or Add.
PasteOptions TOptForm::options() const {
  PasteOptions options;
  options.where = m_rbNumber->isChecked() ? PasteAddWhere::AfterNumber
                  : m_rbLine->isChecked() ? PasteAddWhere::AfterLine
                                          : PasteAddWhere::Nothing;
  options.what = m_rbMul->isChecked()   ? PasteAddWhat::Multiply
                 : m_rbSub->isChecked() ? PasteAddWhat::Subtract
                 : m_rbDiv->isChecked() ? PasteAddWhat::Divide
                                        : PasteAddWhat::Add;
  return options;
}

bool TOptForm::eventFilter(QObject* watched, QEvent* event) {
  // A key release that FormKeyUp handles stops here; every other event goes on to the watched
  // child as usual.
  if (event->type() == QEvent::KeyRelease && FormKeyUp(static_cast<QKeyEvent*>(event))) return true;
  return QDialog::eventFilter(watched, event);
}

void TOptForm::keyReleaseEvent(QKeyEvent* event) {
  // Covers F1 when the dialog itself, rather than a child, has the focus.
  if (!FormKeyUp(event)) QDialog::keyReleaseEvent(event);
}

bool TOptForm::FormKeyUp(QKeyEvent* event) {
  // Only a plain F1 release that is not an auto-repeat counts, so holding F1 down asks for help
  // once.
  if (event->key() != Qt::Key_F1 || event->modifiers() != Qt::NoModifier || event->isAutoRepeat())
    return false;
  event->accept();
  btnHelpClick();
  return true;
}

// The dialog does not open help itself. It emits the topic and stays open.
void TOptForm::btnHelpClick() { emit helpRequested(HelpTopic::PasteOptions); }
