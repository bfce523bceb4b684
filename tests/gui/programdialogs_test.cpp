// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTreeWidget>

#include "guifixture.h"
#include "settings/inifile.h"
#include "ui/dialogs/aboutdialog.h"
#include "ui/dialogs/convertdialog.h"
#include "ui/dialogs/modalrunner.h"
#include "ui/dialogs/pasteoptionsdialog.h"
#include "ui/helpwindow.h"

// The dialogs and the help as the main window opens them: the convert options
// dialog from its command, the paste options dialog and the About box through
// the modal layer, and the help topic of the active window.
class ProgramDialogsTest : public ProgramTest {
  Q_OBJECT

 public:
  // Tests create the program's windows themselves with f->create, after setting up files or
  // answers.
  ProgramDialogsTest() : ProgramTest(Windows::CreatedByTest) {}

 private:
  // The modal dialogs the program ran, in order (the dialogs themselves are
  // gone when the command returns).
  struct Ran {
    QString title;
    // The dialog's parent, checked so a modal dialog belongs to the main window.
    QWidget* parent;
    QString versionLine;  // the About box's
  };
  // Filled by the runner of answerModal, emptied by prepare before each test.
  QList<Ran> m_modal;

  void trigger(ActionId id) {
    QAction* act = f->action(id);
    // A disabled action fails the test with its object name, rather than triggering to no effect.
    QVERIFY2(act->isEnabled(), act->objectName().toLatin1());
    act->trigger();
  }
  // Null while no convert dialog exists; it lives as a child of the main window.
  TConvForm* convForm() { return f->main().findChild<TConvForm*>(); }
  // Answers the next modal dialog with `answer`, recording it.
  void answerModal(std::function<int(QDialog&)> answer) {
    // While set, every modal dialog run through the modal layer is recorded, then closed with
    // answer's result; finish removes the runner after the test.
    setModalRunner([this, answer](QDialog& dialog) {
      auto* about = qobject_cast<TAboutForm*>(&dialog);
      m_modal.append({dialog.windowTitle(), dialog.parentWidget(),
                      about ? QString::fromStdString(about->texts().versionLine) : QString()});
      return answer(dialog);
    });
  }
  void copyHelpBesideTheProgram() {
    // Copies the .html pages into help/ in the test folder; tests that skip this see the help
    // reported missing.
    const QDir source(QStringLiteral(NUMARILL_HELP_DIR));
    QVERIFY(QDir(f->folder()).mkpath(QStringLiteral("help")));
    for (const QString& page : source.entryList({QStringLiteral("*.html")}))
      QVERIFY(QFile::copy(source.filePath(page), f->filePath(QStringLiteral("help/") + page)));
  }
  THelpForm* helpWindow() {
    const auto viewers = f->main().findChildren<HelpViewer*>();
    // Null until a help viewer exists; the help form is the viewer's window.
    return viewers.isEmpty() ? nullptr : viewers.first()->window();
  }
  // Needs a help window: callers check helpWindow first.
  QUrl helpShown() { return helpWindow()->browser()->source(); }

  void prepare(ProgramFixture&) override { m_modal.clear(); }
  void finish() override { setModalRunner({}); }

 private slots:
  void convertOptionsOpensOnceAndAssignsThePair() {
    f->create();
    trigger(ActionId::acConvOpt);
    TConvForm* form = convForm();
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QVERIFY(!form->isModal());
    // While the dialog is open its command is disabled, so it opens once.
    QVERIFY(!f->action(ActionId::acConvOpt)->isEnabled());
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblName"))->text(),
             QStringLiteral("From feet to inches"));
    // btnInv swaps the pair, so "feet to inches" becomes "inches to feet" and the conversion
    // divides.
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btnInv")), Qt::LeftButton);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    QVERIFY(f->action(ActionId::acConvOpt)->isEnabled());
    QCOMPARE(f->action(ActionId::acConvert)->statusTip(), QStringLiteral("length: inches to feet"));
    QCOMPARE(f->controller().ConvOperator(), CalcEvent::Divide);
    // The dialog goes away after OK, possibly later, hence the wait.
    QTRY_COMPARE(convForm(), nullptr);
  }

  void applyConvertsWhileTheCalculatorStaysUsable() {
    f->create();
    trigger(ActionId::acConvOpt);
    // The calculator takes the digit 5 while the non-modal dialog is open.
    trigger(ActionId::acDig05);
    QVERIFY(!f->action(ActionId::acFilSave)->isEnabled());
    QTest::mouseClick(convForm()->findChild<QPushButton*>(QStringLiteral("btnApply")),
                      Qt::LeftButton);
    // 5 feet applied as inches gives 60, the 12 of the pair.
    QCOMPARE(f->main().display()->text(), QStringLiteral("60"));
    QVERIFY(f->action(ActionId::acFilSave)->isEnabled());
    QCOMPARE(f->controller().ConvTo(), std::string("inches"));
    QVERIFY(convForm()->isVisible());
  }

  void theDialogClosesWithTheProgramAndKeepsItsPlace() {
    f->create();
    trigger(ActionId::acConvOpt);
    convForm()->resize(convForm()->width(), 480);
    const int frameHeight = convForm()->frameGeometry().height();
    // Closing the program writes the open dialog's place as Top and Bottom, their difference the
    // frame height; -12345 shows a missing key.
    f->destroy();
    IniFile ini(f->iniPath().toStdString());
    const int top = ini.readInteger("ConvForm Settings", "Top", -12345);
    QCOMPARE(ini.readInteger("ConvForm Settings", "Bottom", -12345) - top, frameHeight);
  }

  // The dialog reads and writes no settings itself: closed, it hands its place
  // to the main window, opens there again and is written once, at exit.
  void theDialogReopensWhereItClosedAndIsSavedAtExit() {
    f->create();
    trigger(ActionId::acConvOpt);
    convForm()->resize(convForm()->width(), 460);
    const int frameHeight = convForm()->frameGeometry().height();
    QTest::mouseClick(convForm()->findChild<QPushButton*>(QStringLiteral("btnClose")),
                      Qt::LeftButton);
    QTRY_COMPARE(convForm(), nullptr);
    IniFile ini(f->iniPath().toStdString());
    // Closing the dialog wrote nothing yet.
    QVERIFY(!ini.sectionExists("ConvForm Settings"));
    trigger(ActionId::acConvOpt);
    // The frame is placed exactly once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(convForm()));
    QTRY_COMPARE(convForm()->frameGeometry().height(), frameHeight);
    f->destroy();
    const int top = ini.readInteger("ConvForm Settings", "Top", -12345);
    QCOMPARE(ini.readInteger("ConvForm Settings", "Bottom", -12345) - top, frameHeight);
  }

  void aConversionFileThatFailedDisablesTheCommand() {
    QFile data(f->filePath(QStringLiteral("convert.dat")));
    QVERIFY(data.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // With this table loading fails: one message, no dialog, the command disabled.
    data.write("header\nheader\n\nlength\tfeet\tinches\tx12\n");
    data.close();
    f->create();
    QCOMPARE(f->dialogs.messages.size(), 1);
    QVERIFY(!f->action(ActionId::acConvOpt)->isEnabled());
    QCOMPARE(convForm(), nullptr);
  }

  void pasteOptionsAreStoredOnOk() {
    f->create();
    f->controller().setPasteOptions(
        {PasteAddWhere(7), PasteAddWhat::Add});  // out of range: shown as no additions
    answerModal([](QDialog& dialog) {
      auto* form = qobject_cast<TOptForm*>(&dialog);
      if (!form) return int(QDialog::Rejected);
      // Where 7 shows as rbNone; any other state rejects, leaving the options unchanged and the
      // test failing.
      if (!form->findChild<QRadioButton*>(QStringLiteral("rbNone"))->isChecked())
        return int(QDialog::Rejected);
      form->findChild<QRadioButton*>(QStringLiteral("rbLine"))->setChecked(true);
      form->findChild<QRadioButton*>(QStringLiteral("rbDiv"))->setChecked(true);
      return int(QDialog::Accepted);
    });
    trigger(ActionId::acEdOptions);
    QCOMPARE(m_modal.size(), 1);
    QCOMPARE(m_modal[0].title, QStringLiteral("Paste options"));
    QCOMPARE(m_modal[0].parent, &f->main());
    // rbLine and rbDiv map to AfterLine and Divide.
    QCOMPARE(f->controller().pasteOptions(),
             (PasteOptions{PasteAddWhere::AfterLine, PasteAddWhat::Divide}));
    QVERIFY(f->controller().keyFilter().afterDialog());
  }

  void cancelledPasteOptionsChangeNothing() {
    f->create();
    f->controller().setPasteOptions({PasteAddWhere::AfterNumber, PasteAddWhat::Add});
    answerModal([](QDialog& dialog) {
      // The change made inside the dialog is dropped because it is rejected.
      dialog.findChild<QRadioButton*>(QStringLiteral("rbLine"))->setChecked(true);
      return int(QDialog::Rejected);
    });
    trigger(ActionId::acEdOptions);
    QCOMPARE(f->controller().pasteOptions(),
             (PasteOptions{PasteAddWhere::AfterNumber, PasteAddWhat::Add}));
    QVERIFY(f->controller().keyFilter().afterDialog());
  }

  void theAboutBoxShowsTheProgramsVersion() {
    f->create();
    answerModal([](QDialog&) { return int(QDialog::Accepted); });
    trigger(ActionId::acHelpAbout);
    QCOMPARE(m_modal.size(), 1);
    QCOMPARE(m_modal[0].title, QStringLiteral("About Numarill"));
    QCOMPARE(m_modal[0].versionLine, QStringLiteral("Numarill - version 2.1.0.0"));
  }

  void f1OpensTheTopicOfTheActiveWindow() {
    copyHelpBesideTheProgram();
    f->create();
    // F1 in the main window opens the index page.
    QTest::keyClick(f->main().centralWidget(), Qt::Key_F1);
    QVERIFY(helpWindow());
    QCOMPARE(helpShown().fileName(), QStringLiteral("index.html"));

    // Each window asks for its own topic: the tape topic3, the convert dialog topic8.
    ProgramFixture::activate(&f->tape());
    QTest::keyClick(&f->tape(), Qt::Key_F1);
    QCOMPARE(helpShown().fragment(), QStringLiteral("topic3"));

    trigger(ActionId::acConvOpt);
    ProgramFixture::activate(convForm());
    QTest::keyClick(convForm()->findChild<QTreeWidget*>(), Qt::Key_F1);
    QCOMPARE(helpShown().fragment(), QStringLiteral("topic8"));
  }

  void helpInThePasteOptionsOpensTopic10() {
    copyHelpBesideTheProgram();
    f->create();
    answerModal([](QDialog& dialog) {
      // Help inside the modal dialog opens its topic before the dialog returns.
      QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnHelp")), Qt::LeftButton);
      return int(QDialog::Rejected);
    });
    trigger(ActionId::acEdOptions);
    QVERIFY(helpWindow());
    QCOMPARE(helpShown().fileName(), QStringLiteral("clipboard.html"));
    QCOMPARE(helpShown().fragment(), QStringLiteral("topic10"));
  }

  void aMissingHelpDocumentIsReported() {
    f->create();
    // No help was copied here, so the command opens no window and reports an error.
    trigger(ActionId::acHelpHelp);
    QCOMPARE(helpWindow(), nullptr);
    QCOMPARE(f->dialogs.messages.size(), 1);
    QCOMPARE(f->dialogs.messages[0].kind, MessageKind::Error);
    QVERIFY2(f->dialogs.messages[0].text.startsWith(QStringLiteral("The help file \"")),
             qPrintable(f->dialogs.messages[0].text));
    QVERIFY(f->dialogs.messages[0].text.endsWith(
        QStringLiteral("\" cannot be found. Reinstall Numarill to restore the help document.")));
  }
};

QTEST_MAIN(ProgramDialogsTest)
#include "programdialogs_test.moc"
