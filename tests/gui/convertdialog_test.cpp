// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/convertdialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <clocale>

#include "app/controller.h"
#include "convert/tconvertlist.h"
#include "engine/numberformat.h"
#include "scripteddialogs.h"
#include "settings/inifile.h"

// The convert options dialog on a small conversion list of its own: what it
// preselects, how clicks change the pair, its buttons, its errors, its size and
// its placement.
class ConvertDialogTest : public QObject {
  Q_OBJECT

  class Reporter : public ConversionReporter {
   public:
    // Collects each reported text in order; the icon is ignored.
    void report(const std::string& text, MessageIcon) override { messages.push_back(text); }
    std::vector<std::string> messages;
  };

  // Tab-separated rows after two header lines. The "x" factors chain through a category: square
  // kilometers to half square meters is x1000000 then x2, which the dialog is expected to show as
  // 2,000,000. No row goes from kelvins to celsius, so inverting celsius to kelvins has nothing to
  // find.
  static constexpr const char* kData =
      "Numarill conversion data\ncategory\tfrom\tto\tfactor\n"
      "length\tfeet\tinches\tx12\n"
      "length\tyards\tfeet\tx3\n"
      "area\tsquare kilometers\tsquare meters\tx1000000\n"
      "area\tsquare meters\thalf square meters\tx2\n"
      "temperature\tfahrenheit\tcelsius\ts1\n"
      "temperature\tcelsius\tfahrenheit\ts2\n"
      "temperature\tcelsius\tkelvins\ts4\n";

  // A new temporary folder is made in each init.
  std::unique_ptr<QTemporaryDir> m_dir;
  Reporter m_reporter;
  // Rebuilt from kData before every test, so no test sees another test's changes to the list.
  std::unique_ptr<TConvertList> m_list;
  // Declared before m_controller, so the view and clipboard it is given outlive it, even without
  // the explicit reset in cleanup.
  NullView m_view;
  MemoryClipboard m_clipboard;
  std::unique_ptr<Controller> m_controller;
  std::unique_ptr<ScriptedDialogs> m_dialogs;
  // QPointer becomes null when the form is deleted. The QTRY_VERIFY(m_form.isNull()) checks use
  // this, and cleanup's delete then does nothing.
  QPointer<TConvForm> m_form;

  std::filesystem::path iniPath() const {
    return m_dir->filePath(QStringLiteral("numarill.INI")).toStdString();
  }
  // Setup fills the tree and the list from the conversion list and preselects the given pair
  // before the form is shown. The defaults open on length, feet to inches, with no stored
  // placement.
  TConvForm& open(const std::string& category = "length", const std::string& from = "feet",
                  const std::string& to = "inches", const StoredPlacement& start = {}) {
    m_form = new TConvForm(*m_controller, start);
    m_form->Setup(*m_list, category, from, to);
    m_form->show();
    return *m_form;
  }
  QTreeWidget* tree() { return m_form->findChild<QTreeWidget*>(QStringLiteral("tvFrom")); }
  QListWidget* list() { return m_form->findChild<QListWidget*>(QStringLiteral("lbTo")); }
  QString label(const char* name) {
    return m_form->findChild<QLabel*>(QLatin1String(name))->text();
  }
  QPushButton* button(const char* name) {
    return m_form->findChild<QPushButton*>(QLatin1String(name));
  }
  // Returns the first top-level item whose text is the category. With an empty unit it returns
  // that category node; otherwise it returns the matching child, or nullptr when either name is
  // missing.
  QTreeWidgetItem* node(const QString& category, const QString& unit = QString()) {
    for (int c = 0; c < tree()->topLevelItemCount(); ++c) {
      QTreeWidgetItem* item = tree()->topLevelItem(c);
      if (item->text(0) != category) continue;
      if (unit.isEmpty()) return item;
      for (int u = 0; u < item->childCount(); ++u)
        if (item->child(u)->text(0) == unit) return item->child(u);
    }
    return nullptr;
  }
  // The parent is expanded and the item scrolled into view so that visualItemRect gives a point
  // inside the viewport. Otherwise the click could miss the item. A failed QVERIFY here returns
  // only from this helper.
  void clickNode(const QString& category, const QString& unit = QString()) {
    QTreeWidgetItem* item = node(category, unit);
    QVERIFY(item);
    if (item->parent()) item->parent()->setExpanded(true);
    tree()->scrollToItem(item);
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {},
                      tree()->visualItemRect(item).center());
    QCOMPARE(tree()->currentItem(), item);
  }
  // Exactly one exact match is required, so a unit listed twice cannot be clicked by accident.
  void clickTo(const QString& unit) {
    const auto found = list()->findItems(unit, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                      list()->visualItemRect(found.first()).center());
  }
  QStringList toItems() {
    QStringList items;
    for (int i = 0; i < list()->count(); ++i) items.append(list()->item(i)->text());
    return items;
  }
  // The tree, the list, the labels and the buttons show the rules' state.
  void expectShownAsTheRulesSay() {
    const ConvertOptions& options = *m_form->options();
    const auto selected = options.selectedNode();
    QTreeWidgetItem* shown = tree()->currentItem();
    // The tree has a current item exactly when the rules report a selected node. That node's
    // category and unit are indices into options.tree() and its units.
    QCOMPARE(shown != nullptr, selected.has_value());
    if (selected) {
      const ConvertOptions::Category& category = options.tree()[std::size_t(selected->category)];
      QCOMPARE(shown->text(0), QString::fromStdString(
                                   selected->isUnit() ? category.units[std::size_t(selected->unit)]
                                                      : category.name));
    }
    QStringList items;
    for (const std::string& unit : options.toItems()) items.append(QString::fromStdString(unit));
    QCOMPARE(toItems(), items);
    // currentRow is -1 when the list has no current row, so the rules' toIndex must use -1 for
    // nothing selected.
    QCOMPARE(list()->currentRow(), options.toIndex());
    QCOMPARE(label("lblName"), QString::fromStdString(options.nameText()));
    QCOMPARE(label("lblFactor"), QString::fromStdString(options.factorText()));
    expectButtons(options.buttonsEnabled());
  }
  // OK, Apply and Invert move together.
  void expectButtons(bool enabled) {
    QCOMPARE(button("btnOK")->isEnabled(), enabled);
    QCOMPARE(button("btnApply")->isEnabled(), enabled);
    QCOMPARE(button("btnInv")->isEnabled(), enabled);
  }

 private slots:
  // Fixes the C library locale for the whole run, so C library number formatting does not follow
  // the machine's locale.
  void initTestCase() { std::setlocale(LC_ALL, "C"); }
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    // Loaded must be true here; a failed parse of kData would make every later check meaningless.
    m_list = std::make_unique<TConvertList>(
        TConvertList::fromData(kData, m_reporter, RegionalSettings{}));
    QVERIFY(m_list->Loaded());
    m_controller = std::make_unique<Controller>(m_view, m_clipboard);
    m_dialogs = std::make_unique<ScriptedDialogs>();
  }
  // Fails the test if any dialog request had no scripted answer. The form is deleted before the
  // dialogs and the controller it refers to.
  void cleanup() {
    QCOMPARE(m_dialogs->unexpected, QStringList());
    delete m_form;
    m_dialogs.reset();
    m_controller.reset();
  }

  // Opening with the defaults must expand length, make feet current and list the length units with
  // inches current. The controller must know that the form is open.
  void theDefaultPairIsPreselected() {
    open();
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Convert options"));
    QVERIFY(!m_form->isModal());
    QVERIFY(m_controller->convFormOpen());
    QCOMPARE(tree()->currentItem(), node(QStringLiteral("length"), QStringLiteral("feet")));
    QVERIFY(node(QStringLiteral("length"))->isExpanded());
    QCOMPARE(toItems(), (QStringList{QStringLiteral("inches"), QStringLiteral("feet"),
                                     QStringLiteral("yards")}));
    QCOMPARE(list()->currentItem()->text(), QStringLiteral("inches"));
    QCOMPARE(label("lblName"), QStringLiteral("From feet to inches"));
    QCOMPARE(label("lblFactor"), QStringLiteral("Multiply by 12"));
    expectButtons(true);
    // What a screen reader calls the two lists.
    QCOMPARE(tree()->accessibleName(), QStringLiteral("Convert from"));
    QCOMPARE(list()->accessibleName(), QStringLiteral("To"));
  }

  // Clicks on the tree, the list and Invert reach ConvertOptions, and the
  // widgets show what it reports; its own tests hold the rules.
  void clicksReachTheRulesAndTheWidgetsShowThem() {
    // Picking square kilometers leaves no target selected, so the buttons stay off. Picking half
    // square meters then gives 1000000 x 2 = 2,000,000.
    open();
    clickNode(QStringLiteral("area"), QStringLiteral("square kilometers"));
    expectShownAsTheRulesSay();
    QCOMPARE(toItems().size(), 3);
    QCOMPARE(list()->selectedItems().size(), 0);
    expectButtons(false);
    clickTo(QStringLiteral("half square meters"));
    expectShownAsTheRulesSay();
    QCOMPARE(label("lblFactor"), QStringLiteral("Multiply by 2,000,000  (2e+6)"));
    expectButtons(true);
    // A category node alone is no source unit, so the target list is expected to be empty.
    clickNode(QStringLiteral("length"));
    expectShownAsTheRulesSay();
    QCOMPARE(list()->count(), 0);
    clickNode(QStringLiteral("length"), QStringLiteral("feet"));
    clickTo(QStringLiteral("yards"));
    // Invert swaps the pair in place: feet to yards becomes yards to feet, in both the tree and
    // the list.
    QTest::mouseClick(button("btnInv"), Qt::LeftButton);
    expectShownAsTheRulesSay();
    QCOMPARE(tree()->currentItem(), node(QStringLiteral("length"), QStringLiteral("yards")));
    QCOMPARE(list()->currentItem()->text(), QStringLiteral("feet"));
    QCOMPARE(label("lblName"), QStringLiteral("From yards to feet"));
  }

  void aFailedFactorIsReportedAndNothingCanBeHandedOver() {
    // Inverting celsius to kelvins needs the missing kelvins-to-celsius row. The error goes
    // through the scripted dialogs, the factor label is cleared, and GetConversion has nothing to
    // hand over.
    open("temperature", "celsius", "kelvins");
    QCOMPARE(label("lblFactor"), QStringLiteral("Complex calculation"));
    QTest::mouseClick(button("btnInv"), Qt::LeftButton);  // kelvins to celsius: not declared
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].kind, MessageKind::Error);
    QCOMPARE(m_dialogs->messages[0].text,
             QStringLiteral("Error: The conversion list object is corrupted. Try reinstalling to "
                            "refresh the contents of the convert.dat file."));
    QCOMPARE(label("lblName"), QStringLiteral("From kelvins to celsius"));
    QCOMPARE(label("lblFactor"), QString());
    expectButtons(false);
    QCOMPARE(m_form->GetConversion(), std::nullopt);
    // Return goes to the default button. Because OK is disabled, the form must stay open, and the
    // controller still reports length because nothing was handed over.
    QTest::keyClick(m_form, Qt::Key_Return);  // the default button is disabled
    QVERIFY(m_form->isVisible());
    QCOMPARE(m_controller->ConvCategory(), std::string("length"));
  }

  void okAssignsThePairAndCloses() {
    // OK copies the category, units, factor and special conversion into the controller and emits
    // controllerChanged once. The form goes away only after events run, hence QTRY_VERIFY.
    open("temperature", "fahrenheit", "celsius");
    QSignalSpy changed(m_form, &TConvForm::controllerChanged);
    QTest::mouseClick(button("btnOK"), Qt::LeftButton);
    QCOMPARE(m_controller->ConvCategory(), std::string("temperature"));
    QCOMPARE(m_controller->ConvFrom(), std::string("fahrenheit"));
    QCOMPARE(m_controller->ConvTo(), std::string("celsius"));
    QCOMPARE(m_controller->ConvFactor(), std::string("1"));
    QCOMPARE(m_controller->ConvSpecial(), SpecialConversion::FahrenheitToCelsius);
    QCOMPARE(m_controller->ConvOperator(), 0);  // a new dialog's operator: 0
    QCOMPARE(m_controller->convertHint(), std::string("temperature: fahrenheit to celsius"));
    QVERIFY(!m_controller->convFormOpen());
    QCOMPARE(changed.count(), 1);
    QTRY_VERIFY(m_form.isNull());
  }

  void enterIsOkAndEscapeIsCancel() {
    // Return in the list acts as OK and assigns yards. TakeConversion with default settings then
    // resets the pair to feet, so after Escape the controller must still show feet, not yards.
    open("length", "yards", "feet");
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(m_controller->ConvFrom(), std::string("yards"));
    QTRY_VERIFY(m_form.isNull());
    m_controller->TakeConversion(ConversionSettings{});
    open("length", "yards", "feet");
    QTest::keyClick(tree(), Qt::Key_Escape);
    QCOMPARE(m_controller->ConvFrom(), std::string("feet"));
    QVERIFY(!m_controller->convFormOpen());
    QTRY_VERIFY(m_form.isNull());
  }

  void applyConvertsTheDisplayOnceAndStaysOpen() {
    // With yards to feet (x3), Apply turns the displayed 5 into 15. The controller's pair stays on
    // its earlier feet, and the form stays open.
    open("length", "yards", "feet");
    m_controller->pressKey(5);
    QTest::mouseClick(button("btnApply"), Qt::LeftButton);
    QCOMPARE(m_controller->displayText(), std::string("15"));
    QCOMPARE(m_controller->ConvFrom(), std::string("feet"));
    QVERIFY(m_form->isVisible());
    QVERIFY(m_controller->convFormOpen());
  }

  void onlyTheHeightCanChange() {
    // Widths are pinned to 338, which is FixedWidth 346 less 8. Heights run from 300 - 28 = 272 to
    // the screen height less 28. For example, resize(600, 100) clamps to 338x272. At 500 high, the
    // controls keep their distance from the bottom: Apply moves to 468 = 500 - 32 (from 334 at
    // 366), and the lists grow to 428 - 31 = 397.
    open();
    QCOMPARE(TConvForm::FixedWidth, 346);
    QCOMPARE(m_form->minimumWidth(), 338);
    QCOMPARE(m_form->maximumWidth(), 338);
    QCOMPARE(m_form->minimumHeight(), 300 - 28);
    QCOMPARE(m_form->maximumHeight(), m_form->screen()->geometry().height() - 28);
    QCOMPARE(m_form->size(), QSize(338, 366));
    QCOMPARE(button("btnOK")->geometry(), QRect(8, 334, 75, 25));
    QCOMPARE(button("btnInv")->geometry(), QRect(254, 334, 75, 25));
    m_form->resize(600, 100);
    QCOMPARE(m_form->size(), QSize(338, 272));
    m_form->resize(200, 500);
    QCOMPARE(m_form->size(), QSize(338, 500));
    QCOMPARE(button("btnApply")->y(), 468);
    QCOMPARE(m_form->findChild<QLabel*>(QStringLiteral("lblFactor"))->y(), 448);
    QCOMPARE(m_form->findChild<QLabel*>(QStringLiteral("lblName"))->y(), 428);
    QCOMPARE(tree()->height(), 428 - 31);
    QCOMPARE(list()->height(), tree()->height());
  }

  void placementAndSizePersist() {
    // The frame is recorded after the move and resize. Deleting the form must emit placementLeft,
    // whose bottom is the frame's top plus its height.
    open();
    m_form->resize(338, 420);
    m_form->move(40, 50);
    const QRect frame = m_form->frameGeometry();
    // The dialog hands its placement over as it goes (the main window saves it
    // at exit) and is placed from it when it opens again.
    std::optional<WindowPlacement> left;
    connect(m_form, &TConvForm::placementLeft, this,
            [&left](const WindowPlacement& placement) { left = placement; });
    delete m_form;
    QVERIFY(left);
    QCOMPARE(left->left, frame.left());
    QCOMPARE(left->bottom, frame.top() + frame.height());
    open("length", "feet", "inches", storedPlacementOf(*left));
    // The frame is placed exactly once the window is exposed and its frame
    // margins are known.
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    // The reopened form must land on the same frame. QTRY_COMPARE waits until the window manager
    // has applied the position.
    QTRY_COMPARE(m_form->frameGeometry(), frame);
  }
};

QTEST_MAIN(ConvertDialogTest)
#include "convertdialog_test.moc"
