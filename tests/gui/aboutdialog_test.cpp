// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/aboutdialog.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "../about/elfimage.h"
#include "about/tverinfoobj.h"
#include "about/versionresource.h"
#include "base/programpath.h"
#include "ui/programentry.h"

// The About box: its texts from a program file's version information, the red
// version line of a prerelease, its picture and its keys.
class AboutDialogTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  QString text(TAboutForm& form, const char* name) {
    // Finds the label by its object name.
    return form.findChild<QLabel*>(QLatin1String(name))->text();
  }
  QColor versionColor(TAboutForm& form) {
    // Reads the colour from the label's own palette, which is where the prerelease red is set.
    return form.findChild<QLabel*>(QStringLiteral("lblVersion"))
        ->palette()
        .color(QPalette::WindowText);
  }
  // A program file whose version information is the program's own, flagged
  // prerelease, optionally without its file version.
  std::filesystem::path prereleaseFile(bool withFileVersion) {
    VersionResource resource =
        numarillVersionResource("2.1.0.0", "August, 2002", "numarill", "numarill", 2);
    // Removes the third entry of the first string table. The test expects this to leave the
    // version line with no number.
    if (!withFileVersion) resource.tables[0].entries.erase(resource.tables[0].entries.begin() + 2);
    ElfImage elf;
    // Places the version block in the section named by TVerInfoObj::kSectionName, the section
    // whose contents feed the dialog's texts.
    elf.sections.push_back({std::string(TVerInfoObj::kSectionName), buildVersionBlock(resource)});
    const std::vector<std::uint8_t>& bytes = elf.build();
    const QString path =
        m_dir.filePath(withFileVersion ? QStringLiteral("beta") : QStringLiteral("beta-bare"));
    QFile file(path);
    // If the file cannot be written, an empty path is returned and the form is built from that.
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return path.toStdString();
  }

 private slots:
  void initTestCase() {
    initNumarillResources();
    // Sets an application icon before any dialog is built. The picture fallback check below
    // compares against this icon.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/numarill-48.png")));
  }

  void theProgramsOwnVersionInformation() {
    // Reads the version information of the running test program itself.
    TAboutForm form(programPath());
    QCOMPARE(form.windowTitle(), QStringLiteral("About Numarill"));
    QCOMPARE(form.size(), QSize(390, 144));
    QCOMPARE(text(form, "lblVersion"), QStringLiteral("Numarill - version 2.1.0.0"));
    QCOMPARE(text(form, "lblCopyright"), QStringLiteral("Copyright \u00A9 2002 Kestrin"));
    QCOMPARE(text(form, "lblPubdate"), QStringLiteral("August, 2002"));
    QCOMPARE(text(form, "lblAuthor"), QStringLiteral("Written by the Numarill team at Kestrin"));
    // This label has no object name to look up, so it is found by its text and position.
    bool firstAppeared = false;
    for (QLabel* label : form.findChildren<QLabel*>())
      firstAppeared |= label->text() == QStringLiteral("First appeared in Kestrin, U.S. Edition") &&
                       label->pos() == QPoint(64, 64);
    QVERIFY(firstAppeared);
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("lblPubdate"))->pos(), QPoint(64, 80));
    // A normal release keeps the form's ordinary text colour.
    QCOMPARE(versionColor(form), form.palette().color(QPalette::WindowText));
    QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("btnAboutOK"))->geometry(),
             QRect(336, 8, 49, 25));
  }

  void aFileWithoutVersionInformationShowsTheFallbacks() {
    // A data file with no version information, so every label shows its fallback text.
    TAboutForm form(std::filesystem::path(NUMARILL_TEST_DATA) / "convert" / "small.dat");
    QCOMPARE(text(form, "lblVersion"), QStringLiteral("Numarill"));
    QCOMPARE(text(form, "lblPubdate"), QStringLiteral("Monthuary 32, 2001"));
    QCOMPARE(text(form, "lblCopyright"), QStringLiteral("Copyright \u00A9 Kestrin"));
    QCOMPARE(text(form, "lblAuthor"), QStringLiteral("Written by the Numarill team"));
  }

  void aPrereleaseShowsItsVersionLineInRed() {
    TAboutForm beta(prereleaseFile(true));
    QCOMPARE(text(beta, "lblVersion"), QStringLiteral("Numarill - beta version 2.1.0.0"));
    QCOMPARE(versionColor(beta), QColor(Qt::red));
    TAboutForm bare(prereleaseFile(false));
    // Without the file version, the line still marks a prerelease but shows no number.
    QCOMPARE(text(bare, "lblVersion"), QStringLiteral("Numarill beta"));
    QCOMPARE(versionColor(bare), QColor(Qt::red));
  }

  void itShowsItsOwnPictureOrTheIcon() {
    TAboutForm own(programPath());
    auto* image = own.findChild<QLabel*>(QStringLiteral("Image1"));
    QCOMPARE(image->pixmap().size(), QSize(48, 48));
    QCOMPARE(image->pixmap().toImage(), QPixmap(TAboutForm::kPicture).toImage());
    QCOMPARE(image->alignment(), Qt::AlignCenter);

    // The third argument names a picture that does not exist. The dialog then shows the window
    // icon at 48 by 48 instead.
    TAboutForm fallback(programPath(), nullptr, QStringLiteral(":/images/no-such-picture.png"));
    const QImage shown = fallback.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().toImage();
    QCOMPARE(shown, QApplication::windowIcon().pixmap(48, 48).toImage());
    QVERIFY(shown != QPixmap(TAboutForm::kPicture).toImage());
  }

  void enterAndEscapeCloseIt() {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
      TAboutForm form(programPath());
      // The key press is queued with a zero delay so that it runs after exec starts its event
      // loop. Sent directly, it would come before the dialog is open.
      QTimer::singleShot(0, &form, [&form, key] { QTest::keyClick(&form, key); });
      // Both Return and Escape must end the dialog as Accepted, not Rejected.
      QCOMPARE(form.exec(), int(QDialog::Accepted));
      QVERIFY(!form.isVisible());
    }
  }
};

// The class is declared in this file, so its moc output must be included below for the Q_OBJECT
// slots to run.
QTEST_MAIN(AboutDialogTest)
#include "aboutdialog_test.moc"
