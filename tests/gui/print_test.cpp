// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "guifixture.h"
#include "ui/desktop/printing.h"

// Print tape and Export as PDF: the PDF of `numarill --export-pdf` and of the
// menu commands read back with poppler's pdftotext and pdftoppm, a page
// rendered to find the rule under the total line, the page count of a long
// tape, the print dialog's selection and page ranges, and the failures.
class PrintTest : public ProgramTest {
  Q_OBJECT

 public:
  // Tests that need the main window call f->create themselves; the export-command tests run the
  // program as a separate process and never do.
  PrintTest() : ProgramTest(Windows::CreatedByTest) {}

 private:
  // Runs a program; its exit status, with standard output and error.
  struct Run {
    // -1 stands for a process that timed out or did not exit normally.
    int status = -1;
    QByteArray out;
    QByteArray err;
  };
  static Run run(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the export picks its own
    // Fixes the locale of the program and the poppler tools, so the text they print matches what
    // the tests parse.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Up to 300000 ms, the limit also for the 100000-line export; a timeout returns the default
    // Run: status -1 and empty output.
    if (!process.waitForFinished(300000)) return {};
    // An abnormal exit reports -1 instead of its exit code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
  }
  static Run exportPdf(const QString& tape, const QString& pdf) {
    return run(QStringLiteral(NUMARILL_PATH), {QStringLiteral("--export-pdf"), tape, pdf});
  }
  // Every test that reads a PDF back calls this first.
  static void requirePoppler() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
      QSKIP("poppler-utils (pdftotext, pdftoppm) is not installed");
  }

  // The text of pages of a PDF, line by line, with the runs of spaces that
  // lay the columns out made single: "12 +".
  static QStringList pdfLines(const QString& pdf, int first = 0, int last = 0) {
    // -layout keeps a line's columns on one text line, so a number and its operator come out
    // together.
    QStringList arguments{QStringLiteral("-layout")};
    // Pages count from 1; first 0 means every page, and last is only used with first.
    if (first > 0)
      arguments << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l")
                << QString::number(last);
    // "-" sends the text to standard output, read from Run::out.
    arguments << pdf << QStringLiteral("-");
    const Run text = run(QStringLiteral("pdftotext"), arguments);
    QStringList lines;
    for (const QString& line : QString::fromUtf8(text.out).split(QLatin1Char('\n'))) {
      // Blank lines, including those at page breaks, are dropped, so the list holds only printed
      // lines.
      const QString simple = line.simplified().remove(QLatin1Char('\f'));
      if (!simple.isEmpty()) lines.append(simple);
    }
    return lines;
  }
  static int pdfPages(const QString& pdf) {
    // pdfinfo prints a "Pages:" field; -1 if the tool fails or the field is missing.
    const Run info = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.out));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
  }
  // The tape lines of a PDF's text: every line but the header and the footer.
  static QStringList tapeLines(const QStringList& lines) {
    // The footer is recognised by "Page ", the header by the date and time that end it.
    QStringList tape;
    for (const QString& line : lines)
      if (!line.startsWith(QStringLiteral("Page ")) &&
          !line.contains(QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"))))
        tape.append(line);
    return tape;
  }

  // A tape file of the given key events.
  QString writeTape(const QString& name, const QByteArray& events) {
    // Prefixes the events with the header bytes of a tape file; an empty path if the file cannot
    // be opened.
    const QString path = f->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(QByteArray("tape*") + events);
    return path;
  }
  // Each code becomes one byte: keys({1, 2, 13}) gives the bytes 1, 2, 13, which the tests'
  // comments read as "12 +".
  static QByteArray keys(std::initializer_list<int> codes) {
    QByteArray bytes;
    for (int code : codes) bytes.append(char(code));
    return bytes;
  }
  // Triggers the actions in order, as if the keys were pressed in the running window.
  void type(std::initializer_list<ActionId> ids) {
    for (ActionId id : ids) f->action(id)->trigger();
  }
  QStringList folderEntries() const {
    // Hidden files are listed too, so a leftover temporary file would show.
    return QDir(f->folder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }

 private slots:
  void exportCommandWritesTheTapeAsTheWindowShowsIt() {
    requirePoppler();
    // 12 + 3 = gives 15 T; 4 * 5 = gives 20 T; 1 / 0 = an error line.
    const QString tape = writeTape(QStringLiteral("known.tape"),
                                   keys({1, 2, 13, 3, 40, 4, 11, 5, 40, 1, 10, 0, 40}));
    const QString pdf = f->filePath(QStringLiteral("known.pdf"));
    const Run result = exportPdf(tape, pdf);
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, QByteArray());
    // Ten lines: the header, eight tape lines and the footer.
    const QStringList lines = pdfLines(pdf);
    QVERIFY2(lines.size() == 10, qPrintable(lines.join(u'|')));
    // The header is the tape's file name followed by the date and time of the export.
    QVERIFY2(QRegularExpression(QStringLiteral("^known\\.tape \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"))
                 .match(lines.first())
                 .hasMatch(),
             qPrintable(lines.first()));
    // The division by zero prints the divisor with ERR, and no total line follows.
    QCOMPARE(lines.mid(1), (QStringList{"12 +", "3 =", "15 T", "4 *", "5 =", "20 T", "1 /", "0 ERR",
                                        "Page 1 of 1"}));
    QCOMPARE(pdfPages(pdf), 1);
  }

  void notesPrintInAColumnAfterTheOperators() {
    requirePoppler();
    // 12 + 3 = with notes on the first line and on the total (version 43).
    const QString tape = f->filePath(QStringLiteral("notes.tape"));
    QFile file(tape);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("tape+") + keys({5, 0, 0, 0, 1, 2, 13, 3, 40}) + "note" +
               keys({2, 0, 0, 0, 0, 0, 0, 0, 4, 0}) + "rent" + keys({2, 0, 0, 0, 5, 0}) + "total");
    file.close();
    const QString pdf = f->filePath(QStringLiteral("notes.pdf"));
    QCOMPARE(exportPdf(tape, pdf).status, 0);
    // Each note follows its line's operator, the column padding made one space by pdfLines; the
    // third line has no note.
    QCOMPARE(tapeLines(pdfLines(pdf)), (QStringList{"12 + rent", "3 =", "15 T total"}));
  }

  void renderedPageHasTheRuleUnderTheTotalLineOnly() {
    requirePoppler();
    // 12 + 3 = and then 4 *: one total line, one rule.
    const QString tape = writeTape(QStringLiteral("rule.tape"), keys({1, 2, 13, 3, 40, 4, 11}));
    const QString pdf = f->filePath(QStringLiteral("rule.pdf"));
    QCOMPARE(exportPdf(tape, pdf).status, 0);

    // Where pdftotext puts the total line's "T", in points; rendered at 72
    // dots per inch a pixel is a point.
    const Run boxes =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // The first word that is exactly "T"; the tape has one total line, so it is that line's
    // operator. Group 2 is its top, group 3 its bottom.
    const QRegularExpressionMatch word =
        QRegularExpression(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                          "xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">T</word>"))
            .match(QString::fromUtf8(boxes.out));
    QVERIFY2(word.hasMatch(), boxes.out.constData());
    const double top = word.captured(2).toDouble();
    const double bottom = word.captured(3).toDouble();

    const QString prefix = f->filePath(QStringLiteral("page"));
    // 72 dpi, first page only, grayscale; pdftoppm names the image after the prefix and the page
    // number.
    QCOMPARE(
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-gray"), pdf, prefix})
            .status,
        0);
    QImage page(prefix + QStringLiteral("-1.pgm"));
    QVERIFY(!page.isNull());
    // One byte per pixel, so a scan line is read directly as gray levels.
    page = page.convertToFormat(QImage::Format_Grayscale8);

    // Rows that hold a dark run longer than any text: the rules.
    QList<int> ruleRows;
    // For each row, the longest run of pixels darker than 128; longer than 100 counts as a rule. A
    // run of 120 dark pixels on row 85 puts 85 in ruleRows.
    for (int y = 0; y < page.height(); ++y) {
      const uchar* row = page.constScanLine(y);
      int run = 0, longest = 0;
      for (int x = 0; x < page.width(); ++x) {
        run = row[x] < 128 ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      if (longest > 100) ruleRows.append(y);
    }
    QVERIFY2(!ruleRows.isEmpty(), "no rule on the page");
    // A rule a few pixels thick covers adjacent rows; first and last more than 2 apart means a
    // second rule.
    QVERIFY2(ruleRows.last() - ruleRows.first() <= 2,
             qPrintable(QStringLiteral("more than one rule: rows %1 to %2")
                            .arg(ruleRows.first())
                            .arg(ruleRows.last())));
    // Under the total line: below the middle of its "T", above the next line's middle.
    const double height = bottom - top;
    // With the T from 100 to 110, the first rule row must lie between 105 and 115.
    QVERIFY2(ruleRows.first() > top + height / 2 && ruleRows.first() < bottom + height / 2,
             qPrintable(QStringLiteral("rule at %1, T from %2 to %3")
                            .arg(ruleRows.first())
                            .arg(top)
                            .arg(bottom)));
  }

  void hundredThousandLinesBreakIntoWholePages() {
    requirePoppler();
    // 1 + repeated: every "+" prints the line "1 +".
    QByteArray events;
    // One digit and one plus per pass: 100000 tape lines.
    for (int i = 0; i < 100000; ++i) events.append(keys({1, 13}));
    const QString tape = writeTape(QStringLiteral("long.tape"), events);
    const QString pdf = f->filePath(QStringLiteral("long.pdf"));
    QCOMPARE(exportPdf(tape, pdf).status, 0);

    const int pages = pdfPages(pdf);
    const QStringList first = pdfLines(pdf, 1, 1);
    // The first page is full, so its count of tape lines is the lines per page.
    const int perPage = int(tapeLines(first).size());
    QVERIFY(perPage > 10);
    QCOMPARE(tapeLines(first), QStringList(perPage, QStringLiteral("1 +")));
    // Ceiling division: at 60 lines a page, 100000 lines need 1667 pages.
    QCOMPARE(pages, (100000 + perPage - 1) / perPage);
    QCOMPARE(first.last(), QStringLiteral("Page 1 of %1").arg(pages));
    const QStringList last = pdfLines(pdf, pages, pages);
    // The last page holds the rest: at 60 a page, 100000 - 1666 * 60 = 40 lines.
    QCOMPARE(int(tapeLines(last).size()), 100000 - (pages - 1) * perPage);
    QCOMPARE(last.last(), QStringLiteral("Page %1 of %1").arg(pages));
    qInfo("A tape of 100000 lines prints on %d A4 pages of %d lines.", pages, perPage);
  }

  void exportCommandFailures() {
    const QString pdf = f->filePath(QStringLiteral("out.pdf"));
    // No tape or output argument: status 2 and the usage text on standard error.
    const Run usage = run(QStringLiteral(NUMARILL_PATH), {QStringLiteral("--export-pdf")});
    QCOMPARE(usage.status, 2);
    QVERIFY(usage.err.contains("Usage: numarill --export-pdf TAPEFILE OUT.pdf"));

    const Run missing = exportPdf(f->filePath(QStringLiteral("none.tape")), pdf);
    // Files that cannot be read or written give status 1 and a message prefixed with the program's
    // name.
    QCOMPARE(missing.status, 1);
    QVERIFY2(missing.err.contains("numarill: Cannot open file"), missing.err.constData());

    QFile junk(f->filePath(QStringLiteral("junk.tape")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("junk");
    junk.close();
    const Run notATape = exportPdf(junk.fileName(), pdf);
    QCOMPARE(notATape.status, 1);
    QVERIFY2(notATape.err.contains("numarill: Not a valid Numarill tape file"),
             notATape.err.constData());

    const QString tape = writeTape(QStringLiteral("a.tape"), keys({2, 13}));
    // The output's folder does not exist, so the write fails.
    const Run noFolder = exportPdf(tape, f->filePath(QStringLiteral("missing/out.pdf")));
    QCOMPARE(noFolder.status, 1);
    QVERIFY2(noFolder.err.contains("Cannot write file"), noFolder.err.constData());
    // None of the failed exports left out.pdf behind.
    QVERIFY(!QFileInfo::exists(pdf));
  }

  void exportAsPdfForcesTheExtensionAndWritesAtomically() {
    requirePoppler();
    // Created with no file: the header names an untitled tape.
    f->create();
    // Export waits for a line on the tape.
    QVERIFY(!f->action(ActionId::acFilExportPdf)->isEnabled());
    type({ActionId::acDig02, ActionId::acBpAdd, ActionId::acDig03, ActionId::acEqual});
    QVERIFY(f->action(ActionId::acFilExportPdf)->isEnabled());
    // The dialog answers sums.txt; the export still writes sums.pdf and no sums.txt.
    f->dialogs.answerFile(f->filePath(QStringLiteral("sums.txt")));
    f->action(ActionId::acFilExportPdf)->trigger();
    QCOMPARE(f->dialogs.fileDialogs.size(), 1);
    QCOMPARE(f->dialogs.fileDialogs.first().title, QStringLiteral("Export as PDF"));
    QCOMPARE(f->dialogs.fileDialogs.first().filters, QStringList{"PDF file (*.pdf)"});
    QCOMPARE(f->dialogs.fileDialogs.first().defaultSuffix, QStringLiteral("pdf"));
    QVERIFY(f->controller().keyFilter().afterDialog());
    const QString pdf = f->filePath(QStringLiteral("sums.pdf"));
    QVERIFY(QFileInfo::exists(pdf));
    QVERIFY(!QFileInfo::exists(f->filePath(QStringLiteral("sums.txt"))));
    // No temporary file is left behind.
    QCOMPARE(folderEntries(), (QStringList{"convert.dat", "sums.pdf"}));
    const QStringList lines = pdfLines(pdf);
    QVERIFY2(lines.first().startsWith(QStringLiteral("Untitled tape ")), qPrintable(lines.first()));
    QCOMPARE(tapeLines(lines), (QStringList{"2 +", "3 =", "5 T"}));
    QCOMPARE(f->dialogs.messages.size(), 0);
  }

  void exportAsPdfProposesTheTapesNameAndReportsAFailedWrite() {
    f->create();
    const QString tape = writeTape(QStringLiteral("March.tape"), keys({7, 13}));
    f->dialogs.answerFile(tape);
    f->action(ActionId::acFilOpen)->trigger();
    // The folder does not exist, so the write fails after the dialog has closed.
    f->dialogs.answerFile(f->filePath(QStringLiteral("missing/March.pdf")));
    f->action(ActionId::acFilExportPdf)->trigger();
    // The proposed name is the tape's base name with .pdf.
    QCOMPARE(f->dialogs.fileDialogs.last().fileName, QStringLiteral("March.pdf"));
    QCOMPARE(f->dialogs.messages.size(), 1);
    // The failure is shown as an error message, not thrown out of the command.
    QVERIFY2(f->dialogs.messages.first().text.startsWith(QStringLiteral("Cannot write file \"")),
             qPrintable(f->dialogs.messages.first().text));
    QCOMPARE(f->dialogs.messages.first().kind, MessageKind::Error);
  }

  void printSelectionAlone() {
    requirePoppler();
    f->create();
    // 1 + 2 + 3 + 4 =: lines 1 +, 2 +, 3 +, 4 =, 10 T.
    type({ActionId::acDig01, ActionId::acBpAdd, ActionId::acDig02, ActionId::acBpAdd,
          ActionId::acDig03, ActionId::acBpAdd, ActionId::acDig04, ActionId::acEqual});
    // The selection {1, 3} gives "2 +" and "4 =", so it names line indices from 0, not a range.
    f->controller().setSelection({1, 3});
    // Refreshes the actions so Print knows of the selection before it is triggered.
    f->main().updateActionStates();
    const QString pdf = f->filePath(QStringLiteral("printed.pdf"));
    PrintChoice selection;
    selection.accepted = true;
    selection.selectionOnly = true;
    f->dialogs.answerPrint(selection, pdf);
    QVERIFY(f->action(ActionId::acFilPrint)->isEnabled());
    f->action(ActionId::acFilPrint)->trigger();
    // printDialogs records, for each dialog, whether it offered a selection.
    QCOMPARE(f->dialogs.printDialogs, QList<bool>{true});
    QVERIFY(f->controller().keyFilter().afterDialog());
    QCOMPARE(tapeLines(pdfLines(pdf)), (QStringList{"2 +", "4 ="}));

    // Without a selection the dialog offers none, and the whole tape prints.
    f->action(ActionId::popClearSel)->trigger();
    PrintChoice all;
    all.accepted = true;
    f->dialogs.answerPrint(all, pdf);
    f->action(ActionId::acFilPrint)->trigger();
    QCOMPARE(f->dialogs.printDialogs, (QList<bool>{true, false}));
    QCOMPARE(tapeLines(pdfLines(pdf)), (QStringList{"1 +", "2 +", "3 +", "4 =", "10 T"}));
    QCOMPARE(f->dialogs.messages.size(), 0);
  }

  void printPageRangeKeepsTheFootersOfTheWhole() {
    requirePoppler();
    QByteArray events;
    for (int i = 0; i < 300; ++i) events.append(keys({1, 13}));
    // The program opens the 300-line tape as it is created.
    f->create(writeTape(QStringLiteral("pages.tape"), events));
    QCOMPARE(f->controller().tape().count(), 300);
    const QString pdf = f->filePath(QStringLiteral("range.pdf"));
    PrintChoice range;
    range.accepted = true;
    // Only page 2 prints; its header and footer still describe the whole tape.
    range.fromPage = 2;
    range.toPage = 2;
    f->dialogs.answerPrint(range, pdf);
    f->action(ActionId::acFilPrint)->trigger();
    QCOMPARE(pdfPages(pdf), 1);
    const QStringList lines = pdfLines(pdf);
    QVERIFY2(lines.first().startsWith(QStringLiteral("pages.tape ")), qPrintable(lines.first()));
    const QRegularExpressionMatch footer =
        QRegularExpression(QStringLiteral("^Page 2 of (\\d+)$")).match(lines.last());
    QVERIFY2(footer.hasMatch(), qPrintable(lines.last()));
    const int perPage = int(tapeLines(lines).size());
    QCOMPARE(tapeLines(lines), QStringList(perPage, QStringLiteral("1 +")));
    // Ceiling division, as for the long export: the page count of all 300 lines.
    QCOMPARE(footer.captured(1).toInt(), (300 + perPage - 1) / perPage);
  }

  void cancelledPrintPrintsNothing() {
    f->create();
    type({ActionId::acDig05, ActionId::acBpAdd});
    f->dialogs.cancelPrint();
    f->action(ActionId::acFilPrint)->trigger();
    QCOMPARE(f->dialogs.printDialogs.size(), 1);
    // convert.dat is the test folder's only file at the start; a cancelled print adds none.
    QCOMPARE(folderEntries(), QStringList{"convert.dat"});
  }

  void cancelledExportWritesNothing() {
    f->create();
    type({ActionId::acDig05, ActionId::acBpAdd, ActionId::acDig02, ActionId::acEqual});
    // Builds the printout directly, without dialogs: the whole tape, an empty name, the default
    // font.
    const TapePrintout printout = makePrintout(f->controller().tape(), f->controller().engine(),
                                               PrintRange::WholeTape, "", QFont());
    const QString pdf = f->filePath(QStringLiteral("cancelled.pdf"));
    QList<int> seen;
    bool cancelled = false;
    try {
      // The progress callback gets pages done and page count; returning false stops the write with
      // PrintCancelled.
      writePrintoutPdf(pdf.toStdString(), printout, [&](int done, int count) {
        seen << done << count;
        return false;
      });
    } catch (const PrintCancelled&) {
      cancelled = true;
    }
    QVERIFY(cancelled);
    // One call, page 1 of 1, before the cancellation: the short tape fits one page.
    QCOMPARE(seen, (QList<int>{1, 1}));
    // The partly written PDF is not left in the folder.
    QCOMPARE(folderEntries(), QStringList{"convert.dat"});
    // Only long printouts show a progress window.
    QVERIFY(!printShowsProgress(PagesPrintedWithoutProgress));
    QVERIFY(printShowsProgress(PagesPrintedWithoutProgress + 1));
  }

  void printAndPdfWaitForALineAndTheEndOfAChange() {
    f->create();
    QVERIFY(!f->action(ActionId::acFilPrint)->isEnabled());
    type({ActionId::acDig05, ActionId::acBpAdd, ActionId::acDig06, ActionId::acEqual});
    QVERIFY(f->action(ActionId::acFilPrint)->isEnabled());
    // Selecting the first line and running acTpNum starts a number change.
    f->controller().selectLines(0, 0);
    f->main().updateActionStates();
    f->action(ActionId::acTpNum)->trigger();
    QVERIFY(f->controller().ChangeNumberMode());
    // While the change lasts both commands are disabled, whatever the tape holds.
    QVERIFY(!f->action(ActionId::acFilPrint)->isEnabled());
    QVERIFY(!f->action(ActionId::acFilExportPdf)->isEnabled());
    // The shortcut does nothing then either.
    QTest::keyClick(f->main().centralWidget(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    // Ctrl+Shift+P opens no dialog either.
    QCOMPARE(f->dialogs.printDialogs.size(), 0);
  }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
