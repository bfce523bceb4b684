// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/pasteoptionsdialog.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The paste options dialog: its layout, the choices it shows and reads back,
// its keys and its help.
class PasteOptionsDialogTest : public QObject {
  Q_OBJECT

  QRadioButton* radio(TOptForm& form, const char* name) {
    // Looks up a radio button by object name; findChild returns null when no such child exists.
    return form.findChild<QRadioButton*>(QLatin1String(name));
  }

 private slots:
  void theDialogIsLaidOutAsDesigned() {
    // Fixed design values. Radio positions are relative to their group box, and the operator
    // labels are bold at 21 pixels.
    TOptForm form;
    QCOMPARE(form.objectName(), QStringLiteral("OptForm"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Paste options"));
    QCOMPARE(form.size(), QSize(274, 178));
    QCOMPARE(form.windowModality(), Qt::WindowModal);
    auto* where = form.findChild<QGroupBox*>(QStringLiteral("gbWhere"));
    QCOMPARE(where->title(), QStringLiteral("Add where"));
    QCOMPARE(where->geometry(), QRect(8, 8, 161, 129));
    auto* what = form.findChild<QGroupBox*>(QStringLiteral("gbWhat"));
    QCOMPARE(what->title(), QStringLiteral("Add what"));
    QCOMPARE(what->geometry(), QRect(176, 8, 89, 129));
    const std::pair<const char*, QPoint> places[] = {
        {"rbNone", {16, 24}}, {"rbNumber", {16, 48}}, {"rbLine", {16, 72}}, {"rbDiv", {8, 24}},
        {"rbMul", {8, 48}},   {"rbSub", {8, 72}},     {"rbAdd", {8, 96}}};
    for (const auto& [name, place] : places) QCOMPARE(radio(form, name)->pos(), place);
    QCOMPARE(radio(form, "rbNumber")->text(), QStringLiteral("After each &number"));
    QCOMPARE(radio(form, "rbDiv")->text(), QStringLiteral("/"));
    QVERIFY(radio(form, "rbDiv")->font().bold());
    QCOMPARE(radio(form, "rbDiv")->font().pixelSize(), 21);
    auto* ok = form.findChild<QPushButton*>(QStringLiteral("btnOK"));
    QVERIFY(ok->isDefault());
    QCOMPARE(ok->geometry(), QRect(8, 144, 75, 25));
    QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("btnHelp"))->text(),
             QStringLiteral("&Help"));
  }

  void theSettingsCheckTheirButtons_data() {
    QTest::addColumn<int>("where");
    QTest::addColumn<int>("what");
    QTest::addColumn<QString>("whereButton");
    QTest::addColumn<QString>("whatButton");
    QTest::addColumn<int>("readWhere");
    QTest::addColumn<int>("readWhat");
    // Rows feed raw ints into the enums: where 0 to 2 maps to None, Number and Line, and what 0 to
    // 3 to Add, Multiply, Subtract and Divide. The out-of-range values 5 and -1 fall back to
    // rbNone and rbAdd and read back as 0 and 0.
    QTest::newRow("nothing added") << 0 << 0 << "rbNone"
                                   << "rbAdd" << 0 << 0;
    QTest::newRow("after each number, multiply") << 1 << 1 << "rbNumber"
                                                 << "rbMul" << 1 << 1;
    QTest::newRow("after each line, subtract") << 2 << 2 << "rbLine"
                                               << "rbSub" << 2 << 2;
    QTest::newRow("divide") << 0 << 3 << "rbNone"
                            << "rbDiv" << 0 << 3;
    QTest::newRow("out of range") << 5 << -1 << "rbNone"
                                  << "rbAdd" << 0 << 0;
  }
  void theSettingsCheckTheirButtons() {
    QFETCH(int, where);
    QFETCH(int, what);
    QFETCH(QString, whereButton);
    QFETCH(QString, whatButton);
    QFETCH(int, readWhere);
    QFETCH(int, readWhat);
    TOptForm form;
    form.setOptions({PasteAddWhere(where), PasteAddWhat(what)});
    QVERIFY(radio(form, whereButton.toLatin1())->isChecked());
    QVERIFY(radio(form, whatButton.toLatin1())->isChecked());
    QCOMPARE(form.options(), (PasteOptions{PasteAddWhere(readWhere), PasteAddWhat(readWhat)}));
  }

  void accessKeysChooseWhere() {
    TOptForm form;
    form.show();
    // Alt access keys need an active window. The access key's click is animated, so QTRY waits for
    // options() to change.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // An access key clicks its button as a (short) animated click.
    QTest::keyClick(&form, Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(form.options().where, PasteAddWhere::AfterLine);
    QTest::keyClick(&form, Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(form.options().where, PasteAddWhere::AfterNumber);
    QTest::keyClick(&form, Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(form.options().where, PasteAddWhere::Nothing);
  }

  void enterKeepsAndEscapeDrops() {
    for (const auto& [key, result] : {std::pair{Qt::Key_Return, int(QDialog::Accepted)},
                                      std::pair{Qt::Key_Escape, int(QDialog::Rejected)}}) {
      TOptForm form;
      // key is copied into the capture because a structured binding cannot be captured by a lambda
      // before C++20. singleShot(0) runs inside exec's own event loop: it clicks Multiply at x 6,
      // near its left edge, and then presses the key.
      QTimer::singleShot(0, &form, [&form, key = key] {
        auto* multiply = form.findChild<QRadioButton*>(QStringLiteral("rbMul"));
        QTest::mouseClick(multiply, Qt::LeftButton, {}, QPoint(6, multiply->height() / 2));
        QTest::keyClick(&form, key);
      });
      QCOMPARE(form.exec(), result);
      // Return accepts and Escape rejects, yet options() reads Multiply in both cases because it
      // reads the radio buttons' current state.
      QCOMPARE(form.options().what, PasteAddWhat::Multiply);
    }
  }

  void helpAndF1AskForTopic10() {
    TOptForm form;
    QSignalSpy help(&form, &TOptForm::helpRequested);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The Help button, F1 on a radio button and F1 on the form each emit helpRequested with 10,
    // and the dialog stays open.
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnHelp")), Qt::LeftButton);
    QTest::keyClick(radio(form, "rbSub"), Qt::Key_F1);
    QTest::keyClick(&form, Qt::Key_F1);
    QCOMPARE(help.count(), 3);
    for (const QList<QVariant>& call : help) QCOMPARE(call.at(0).toInt(), 10);
    QVERIFY(form.isVisible());
  }

  void itOpensCentredOnItsOwner() {
    QWidget owner;
    owner.setGeometry(100, 120, 500, 400);
    owner.show();
    TOptForm form(&owner);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The dialog's centre must lie within 2 pixels (Manhattan distance) of its owner's centre,
    // which allows for rounding.
    const QPoint offset = form.geometry().center() - owner.geometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
  }
};

// QTEST_MAIN creates the application object and runs each private slot as a test.
QTEST_MAIN(PasteOptionsDialogTest)
#include "pasteoptionsdialog_test.moc"
