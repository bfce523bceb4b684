// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/convertdialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

#include "app/controller.h"
#include "convert/tconvertlist.h"
#include "engine/numberformat.h"
#include "ui/desktop/windowplacement.h"
#include "ui/dialogs/dialogport.h"

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Where a tree item keeps its category and unit indexes (unit -1 for a category).
constexpr int kCategoryRole = Qt::UserRole;
// Both roles are read back in tvFromChange to build a ConvertOptions::Node.
constexpr int kUnitRole = Qt::UserRole + 1;

// The dialog's client area and the places of its controls.
constexpr int kClientWidth = TConvForm::FixedWidth - TConvForm::FrameWidth;
// The starting client height; layOutBottom places the controls again for any other height.
constexpr int kClientHeight = 366;
constexpr int kListTop = 24;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kLabelHeight = 13;
constexpr int kGap = 7;

// MS Sans Serif 8 point, by an installed family of the same kind.
QFont dialogFont() {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("DejaVu Sans")});
  font.setPixelSize(11);
  return font;
}

QPushButton* button(const char* name, const QString& caption, const QString& hint, int left,
                    QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  b->setToolTip(hint);
  // The first placement is 32 pixels above the bottom of the starting height; layOutBottom moves
  // the buttons vertically later.
  b->setGeometry(left, kClientHeight - 32, kButtonWidth, kButtonHeight);
  return b;
}

}  // namespace

TConvForm::TConvForm(Controller& controller, const StoredPlacement& start, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_controller(controller) {
  setObjectName(QStringLiteral("ConvForm"));
  setWindowTitle(QStringLiteral("Convert options"));
  // Not modal, so the main window stays usable while the options are open.
  setModal(false);
  setFont(dialogFont());
  setSizeGripEnabled(false);
  createControls();

  // Only the height may change: between the smallest outer height and the
  // screen's.
  setFixedWidth(kClientWidth);
  setMinimumHeight(MinimumOuterHeight - FrameHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    setMaximumHeight(screen->geometry().height() - FrameHeight);
  resize(kClientWidth, kClientHeight);
  // Paired with setConvFormOpen(false) in CloseConvForm.
  m_controller.setConvFormOpen(true);
  // Placed after the resize, so placementContextOf sees the starting size.
  restoreWindowPlacement(start, this, PlacementSize::WithSize);
}

// Reported from the destructor, so the placement is still sent when the dialog is deleted by
// deleteLater.
TConvForm::~TConvForm() { emit placementLeft(placementOf(this)); }

void TConvForm::createControls() {
  auto* from = new QLabel(QStringLiteral("Convert from:"), this);
  from->move(8, 8);
  auto* to = new QLabel(QStringLiteral("To:"), this);
  to->move(200, 8);

  m_tvFrom = new QTreeWidget(this);
  m_tvFrom->setObjectName(QStringLiteral("tvFrom"));
  // Only the width and the left edge last; layOutBottom sets the height.
  m_tvFrom->setGeometry(8, kListTop, 185, 267);
  m_tvFrom->setHeaderHidden(true);
  // A screen reader names the lists after their captions; the hidden column
  // header would otherwise read "1".
  m_tvFrom->setHeaderLabel(QStringLiteral("Unit"));
  m_tvFrom->setAccessibleName(QStringLiteral("Convert from"));
  m_tvFrom->setIndentation(19);
  m_tvFrom->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tvFrom->setSelectionMode(QAbstractItemView::SingleSelection);
  // The selection stays visible while another control has the focus.
  QPalette palette = m_tvFrom->palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  m_tvFrom->setPalette(palette);
  from->setBuddy(m_tvFrom);
  connect(m_tvFrom, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { tvFromChange(current); });

  m_lbTo = new QListWidget(this);
  m_lbTo->setObjectName(QStringLiteral("lbTo"));
  m_lbTo->setGeometry(200, kListTop, 129, 267);
  m_lbTo->setSelectionMode(QAbstractItemView::SingleSelection);
  m_lbTo->setUniformItemSizes(true);
  m_lbTo->setAccessibleName(QStringLiteral("To"));
  to->setBuddy(m_lbTo);
  // currentRowChanged also reports -1 when the list is cleared; lbToClick ignores it.
  connect(m_lbTo, &QListWidget::currentRowChanged, this, [this](int row) { lbToClick(row); });

  m_lblName = new QLabel(this);
  m_lblName->setObjectName(QStringLiteral("lblName"));
  m_lblFactor = new QLabel(this);
  m_lblFactor->setObjectName(QStringLiteral("lblFactor"));
  for (QLabel* label : {m_lblName, m_lblFactor}) {
    // The labels span the client width with an 8-pixel margin on each side.
    label->resize(kClientWidth - 16, kLabelHeight);
    label->setTextFormat(Qt::PlainText);
  }

  m_btnOK = button(
      "btnOK", QStringLiteral("OK"),
      QStringLiteral("Assign current conversion to Convert button and close this window"), 8, this);
  m_btnOK->setDefault(true);
  m_btnClose = button("btnClose", QStringLiteral("&Cancel"),
                      QStringLiteral("Close Convert options"), 90, this);
  m_btnApply = button("btnApply", QStringLiteral("&Apply"),
                      QStringLiteral("Apply the current conversion"), 172, this);
  m_btnInv = button("btnInv", QStringLiteral("&Invert"),
                    QStringLiteral("Invert the current conversion"), 254, this);
  // OK, Apply and Invert stay disabled until showOptions enables them; Cancel is always enabled.
  for (QPushButton* b : {m_btnOK, m_btnApply, m_btnInv}) b->setEnabled(false);
  connect(m_btnOK, &QPushButton::clicked, this, &TConvForm::btnOKClick);
  connect(m_btnClose, &QPushButton::clicked, this, &TConvForm::btnCloseClick);
  connect(m_btnApply, &QPushButton::clicked, this, &TConvForm::btnApplyClick);
  connect(m_btnInv, &QPushButton::clicked, this, &TConvForm::btnInvClick);

  setTabOrder(m_tvFrom, m_lbTo);
  setTabOrder(m_lbTo, m_btnOK);
  setTabOrder(m_btnOK, m_btnClose);
  setTabOrder(m_btnClose, m_btnApply);
  setTabOrder(m_btnApply, m_btnInv);
  // Needs every control made, since it moves all of them.
  layOutBottom();
}

void TConvForm::layOutBottom() {
  // The buttons keep their distance from the bottom edge, the two labels stand
  // above them and both lists take the height that is left.
  const int outerHeight = height() + FrameHeight;
  // For an outer height H: the buttons at H - 60, the factor label at H - 80, the name label at H
  // - 100, and lists H - 131 tall.
  const int buttonTop = outerHeight - (kButtonHeight + 35);
  for (QPushButton* b : {m_btnOK, m_btnClose, m_btnApply, m_btnInv}) b->move(b->x(), buttonTop);
  const int factorTop = buttonTop - (m_lblFactor->height() + kGap);
  m_lblFactor->move(8, factorTop);
  const int nameTop = factorTop - (m_lblName->height() + kGap);
  m_lblName->move(8, nameTop);
  // Clamped at 0, so a very short window never gives the lists a negative height.
  const int listHeight = std::max(0, nameTop - (kListTop + kGap));
  m_tvFrom->resize(m_tvFrom->width(), listHeight);
  m_lbTo->resize(m_lbTo->width(), listHeight);
}

void TConvForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Relaid after the base class has handled the resize, so height() is the new one.
  layOutBottom();
}

void TConvForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The screen the dialog opened on bounds its height.
  if (const QScreen* shown = screen()) setMaximumHeight(shown->geometry().height() - FrameHeight);
}

void TConvForm::closeEvent(QCloseEvent* event) {
  // The window manager's close command, or the program ending: as Cancel. The
  // close is accepted, so that a quit that closes every window goes on.
  btnCloseClick();
  event->accept();
}

// Esc is handled as Cancel rather than by QDialog's default rejection.
void TConvForm::reject() { btnCloseClick(); }

void TConvForm::Setup(const TConvertList& list, const std::string& category,
                      const std::string& from, const std::string& to) {
  // emplace replaces any earlier options, so Setup may be called again; the tree is filled before
  // Setup so that showOptions finds the items.
  m_options.emplace(list, m_controller.engine().regional);
  fillTree();
  run([&] { m_options->Setup(category, from, to); });
}

void TConvForm::fillTree() {
  // Blocked so that clearing and refilling the tree does not reach tvFromChange through
  // currentItemChanged.
  const QSignalBlocker blocker(m_tvFrom);
  m_tvFrom->clear();
  const auto& tree = m_options->tree();
  for (std::size_t c = 0; c < tree.size(); ++c) {
    auto* category = new QTreeWidgetItem(m_tvFrom, {qs(tree[c].name)});
    // Each item carries its category index and unit index; a category's unit is -1.
    category->setData(0, kCategoryRole, int(c));
    category->setData(0, kUnitRole, -1);
    for (std::size_t u = 0; u < tree[c].units.size(); ++u) {
      auto* unit = new QTreeWidgetItem(category, {qs(tree[c].units[u])});
      unit->setData(0, kCategoryRole, int(c));
      unit->setData(0, kUnitRole, int(u));
    }
  }
}

template <typename Step>
void TConvForm::run(Step step) {
  // Before Setup there are no options, so every step is ignored.
  if (!m_options) return;
  QString error;
  try {
    step();
  } catch (const std::exception& e) {
    error = QString::fromStdString(e.what());
  }
  // The controls are refreshed even after a failed step, so they show the state the options were
  // left in, before the error is reported.
  showOptions();
  if (!error.isNull()) showError(this, error);
}

void TConvForm::showOptions() {
  const ConvertOptions& options = *m_options;
  // While set, tvFromChange and lbToClick ignore the signals raised by setting the controls from
  // the options.
  m_syncing = true;
  QTreeWidgetItem* node = nullptr;
  if (const auto selected = options.selectedNode()) {
    node = m_tvFrom->topLevelItem(selected->category);
    // The selected node is found by category index, then by unit child when it is a unit.
    if (node && selected->isUnit()) node = node->child(selected->unit);
  }
  if (node && m_tvFrom->currentItem() != node) {
    // The parent category is expanded so the unit can be seen.
    if (node->parent()) node->parent()->setExpanded(true);
    m_tvFrom->setCurrentItem(node);
    m_tvFrom->scrollToItem(node);
  }

  QStringList items;
  for (const std::string& unit : options.toItems()) items.append(qs(unit));
  bool same = m_lbTo->count() == items.size();
  // The list is rebuilt only when its texts differ, which keeps its scroll position and avoids
  // needless row signals.
  for (int i = 0; same && i < m_lbTo->count(); ++i) same = m_lbTo->item(i)->text() == items[i];
  if (!same) {
    m_lbTo->clear();
    m_lbTo->addItems(items);
  }
  if (options.toIndex() != m_lbTo->currentRow()) m_lbTo->setCurrentRow(options.toIndex());
  // A negative index also clears the selection, so no row stays highlighted.
  if (options.toIndex() < 0) m_lbTo->clearSelection();

  m_lblName->setText(qs(options.nameText()));
  m_lblFactor->setText(qs(options.factorText()));
  // OK, Apply and Invert share one enabled state.
  for (QPushButton* b : {m_btnOK, m_btnApply, m_btnInv}) b->setEnabled(options.buttonsEnabled());
  m_syncing = false;
}

void TConvForm::tvFromChange(QTreeWidgetItem* item) {
  if (m_syncing || !item) return;
  const ConvertOptions::Node node{item->data(0, kCategoryRole).toInt(),
                                  item->data(0, kUnitRole).toInt()};
  run([&] { m_options->tvFromChange(node); });
}

void TConvForm::lbToClick(int row) {
  // A negative row arrives when the list is cleared or has no current row.
  if (m_syncing || row < 0) return;
  run([&] { m_options->lbToClick(row); });
}

void TConvForm::btnInvClick() {
  run([&] { m_options->btnInvClick(); });
}

std::optional<ConvertOptions::Conversion> TConvForm::GetConversion() const {
  // Before Setup there is no conversion.
  return m_options ? m_options->GetConversion() : std::nullopt;
}

void TConvForm::btnOKClick() {
  const auto conversion = GetConversion();
  // Without a conversion OK does nothing and the dialog stays open.
  if (!conversion) return;
  m_controller.TakeConversion(*conversion);
  CloseConvForm();
}

void TConvForm::btnApplyClick() {
  // Apply keeps the dialog open; an error from the controller is shown, and controllerChanged is
  // emitted either way.
  if (!GetConversion()) return;
  try {
    m_controller.ApplyConversion(m_options->Special(), m_options->Operator(), m_options->Factor());
  } catch (const std::exception& error) {
    showError(this, QString::fromStdString(error.what()));
  }
  emit controllerChanged();
}

void TConvForm::btnCloseClick() { CloseConvForm(); }

void TConvForm::CloseConvForm() {
  // The guard makes a second close a no-op, for instance a close event arriving after Cancel but
  // before the deferred deletion.
  if (m_closing) return;
  m_closing = true;
  m_controller.setConvFormOpen(false);
  hide();
  emit controllerChanged();
  // Deleted once control returns to the event loop; the destructor then reports the placement.
  deleteLater();
}
