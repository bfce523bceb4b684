// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/compositorsizes.h"

#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QtTest>

// Where the compositor settles sizes (Wayland), every window must be able to
// take the size it is given: liftMaximumSize undoes what fixes a window's size.
class CompositorSizesTest : public QObject {
  Q_OBJECT

  static constexpr QSize kUnlimited{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};

 private slots:
  // setFixedSize sets both the minimum and the maximum to 274x178. After lifting, the maximum must
  // be QWIDGETSIZE_MAX in both directions while the minimum stays 274x178, and the call must
  // report that it changed the window.
  void aFixedSizeIsLiftedAndTheLeastKept() {
    QDialog dialog;
    dialog.setFixedSize(274, 178);
    QVERIFY(liftMaximumSize(&dialog));
    QCOMPARE(dialog.maximumSize(), kUnlimited);
    QCOMPARE(dialog.minimumSize(), QSize(274, 178));
  }

  // Each of these three constraints lets the layout cap the dialog's maximum size. After lifting,
  // the constraint must be SetMinimumSize, so activating the layout again no longer caps the size.
  void aLayoutThatFixesTheSizeOnlyKeepsTheLeast() {
    for (QLayout::SizeConstraint constraint :
         {QLayout::SetFixedSize, QLayout::SetMinAndMaxSize, QLayout::SetMaximumSize}) {
      QDialog dialog;
      auto* layout = new QVBoxLayout(&dialog);
      layout->addWidget(new QLabel(QStringLiteral("Note for the highlighted line")));
      layout->setSizeConstraint(constraint);
      // Activating first lets the constraint apply its size limits to the dialog before
      // liftMaximumSize runs.
      layout->activate();
      QVERIFY(liftMaximumSize(&dialog));
      // The second activation checks that the layout does not impose the cap again.
      layout->activate();
      QCOMPARE(layout->sizeConstraint(), QLayout::SetMinimumSize);
      QCOMPARE(dialog.maximumSize(), kUnlimited);
    }
  }

  // Both dialogs are shown first so their own layouts have applied their limits. For the input
  // dialog, the return value is not checked; only the resulting maximum matters.
  void qtsOwnDialogsCanGrowOnceShown() {
    QMessageBox box;
    box.setText(QStringLiteral("Numarill was unable to open the file."));
    box.show();
    QVERIFY(liftMaximumSize(&box));
    QCOMPARE(box.maximumSize(), kUnlimited);
    QInputDialog note;
    note.show();
    liftMaximumSize(&note);
    QCOMPARE(note.maximumSize(), kUnlimited);
  }

  // Only the minimum is set, so the maximum is already unlimited. The call must report no change
  // and leave the 200x100 minimum untouched.
  void aWindowThatCanGrowIsLeftAsItIs() {
    QDialog dialog;
    dialog.setMinimumSize(200, 100);
    QVERIFY(!liftMaximumSize(&dialog));
    QCOMPARE(dialog.minimumSize(), QSize(200, 100));
  }
};

QTEST_MAIN(CompositorSizesTest)
#include "compositorsizes_test.moc"
