// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "app/helptopics.h"
#include "scripteddialogs.h"
#include "ui/helpwindow.h"

// The help window: the page and anchor of each topic, the topic of the active
// window, a missing help document, and the window's life.
class HelpTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ScriptedDialogs> m_dialogs;
  // Each viewer is handed this widget as its owner and is never deleted here. The last slot checks
  // that resetting the owner ends the help window.
  std::unique_ptr<QWidget> m_owner;

  // The default folder is the build-defined NUMARILL_HELP_DIR. The viewer is created on the heap
  // and returned by reference.
  HelpViewer& viewer(const std::filesystem::path& folder = NUMARILL_HELP_DIR) {
    return *new HelpViewer(folder, m_owner.get());
  }
  // The browser's current source URL: its fileName is the page and its fragment is the anchor.
  QUrl shown(HelpViewer& help) { return help.window()->browser()->source(); }
  // isActiveWindow() alone is not waited on; QTRY_COMPARE polls until the application's active
  // window is this one.
  static void activate(QWidget* window) {
    window->show();
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
  }

 private slots:
  // Each test gets a new scripted layer and a new owner named "MainForm". That name is what makes
  // showForActiveWindow fall back to the contents page.
  void init() {
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_owner = std::make_unique<QWidget>();
    m_owner->setObjectName(QStringLiteral("MainForm"));
  }
  // Unexpected dialogs are checked first. Then the owner is reset before the scripted dialogs.
  void cleanup() {
    QCOMPARE(m_dialogs->unexpected, QStringList());
    m_owner.reset();
    m_dialogs.reset();
  }

  // Topic number, expected page and expected anchor. Topic 0 means the contents page, with no
  // anchor.
  void eachTopicOpensItsPageAtItsAnchor_data() {
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("contents") << 0 << "index.html"
                              << "";
    QTest::newRow("tape window") << 3 << "tape.html"
                                 << "topic3";
    QTest::newRow("convert options") << 8 << "conversions.html"
                                     << "topic8";
    QTest::newRow("paste options") << 10 << "clipboard.html"
                                   << "topic10";
  }
  void eachTopicOpensItsPageAtItsAnchor() {
    QFETCH(int, topic);
    QFETCH(QString, page);
    QFETCH(QString, anchor);
    HelpViewer& help = viewer();
    // Topic 0 is passed as nullopt. Any other topic is passed as its number, so row "tape window"
    // gives 3, which should open tape.html#topic3.
    help.showTopic(topic ? std::optional<int>(topic) : std::nullopt);
    QVERIFY(help.window());
    QCOMPARE(help.window()->objectName(), QStringLiteral("HelpForm"));
    QCOMPARE(help.window()->windowTitle(), QStringLiteral("Numarill Help"));
    QVERIFY(help.window()->isVisible());
    QCOMPARE(shown(help).fileName(), page);
    QCOMPARE(shown(help).fragment(), anchor);
    // The page was actually loaded, not just addressed.
    QVERIFY(!help.window()->browser()->toPlainText().isEmpty());
  }

  // The active window's object name picks the topic: "ConvForm" gives topic8, "TapeForm" gives
  // topic3, and the owner "MainForm" gives the contents page.
  void theActiveWindowChoosesTheTopic() {
    HelpViewer& help = viewer();
    QWidget convertOptions;
    convertOptions.setObjectName(QStringLiteral("ConvForm"));
    activate(&convertOptions);
    help.showForActiveWindow();
    QCOMPARE(shown(help).fragment(), QStringLiteral("topic8"));
    QWidget tape;
    tape.setObjectName(QStringLiteral("TapeForm"));
    activate(&tape);
    help.showForActiveWindow();
    QCOMPARE(shown(help).fragment(), QStringLiteral("topic3"));
    activate(m_owner.get());
    help.showForActiveWindow();
    QCOMPARE(shown(help).fileName(), QStringLiteral("index.html"));
  }

  // The first page shown leaves Back disabled. Contents adds a step to the history, enabling Back,
  // and Back then returns to clipboard.html.
  void contentsAndBackMoveThroughTheDocument() {
    HelpViewer& help = viewer();
    help.showTopic(HelpTopic::PasteOptions);
    auto* contents = help.window()->findChild<QPushButton*>(QStringLiteral("btnContents"));
    auto* back = help.window()->findChild<QPushButton*>(QStringLiteral("btnBack"));
    QVERIFY(!back->isEnabled());
    QTest::mouseClick(contents, Qt::LeftButton);
    QCOMPARE(shown(help).fileName(), QStringLiteral("index.html"));
    QVERIFY(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(shown(help).fileName(), QStringLiteral("clipboard.html"));
  }

  // An empty folder lacks tape.html. No window is made, and exactly one error is recorded, whose
  // text is missingHelpMessage for folder/tape.html.
  void aMissingHelpFileIsReported() {
    QTemporaryDir empty;
    HelpViewer& help = viewer(empty.path().toStdString());
    help.showTopic(HelpTopic::TapeWindow);
    QCOMPARE(help.window(), nullptr);
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].kind, MessageKind::Error);
    QCOMPARE(m_dialogs->messages[0].text,
             QString::fromStdString(missingHelpMessage(
                 std::filesystem::path(empty.path().toStdString()) / "tape.html")));
  }

  // Screen readers meet the help window as a window named as its title bar.
  void screenReadersSeeANamedWindow() {
    HelpViewer& help = viewer();
    help.showTopic(std::nullopt);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(help.window());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Numarill Help"));
  }

  void theWindowNeitherKeepsTheProgramNorOutlivesItsOwner() {
    HelpViewer& help = viewer();
    help.showTopic(std::nullopt);
    QPointer<THelpForm> window = help.window();
    // With no parent widget and WA_QuitOnClose off, the help window neither stays inside the owner
    // nor keeps the application alive when it is the last one closed.
    QCOMPARE(window->parentWidget(), nullptr);
    QVERIFY(!window->testAttribute(Qt::WA_QuitOnClose));
    // of() returns the viewer already made for this owner, even when asked for a different folder.
    QCOMPARE(&HelpViewer::of(m_owner.get(), "/elsewhere"), &help);
    // Destroying the owner takes the help window with it, which the QPointer turning null shows.
    m_owner.reset();
    QVERIFY(window.isNull());
  }
};

// QTEST_MAIN creates the QApplication these windows need and runs the private slots in order.
QTEST_MAIN(HelpTest)
#include "help_test.moc"
