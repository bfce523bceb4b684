// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemModelTester>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "app/controller.h"
#include "ui/tapewindow/tapedelegate.h"
#include "ui/tapewindow/tapemodel.h"

// The tape window's model over the core tape list and the delegate that paints
// its lines, rendered into an image.
class TapeViewTest : public QObject {
  Q_OBJECT

 public:
  // `m_view` and `m_clipboard` are declared before `m_controller`, so they are constructed first
  // and exist when the controller is built on them.
  TapeViewTest() : m_controller(m_view, m_clipboard) {}

 private:
  NullView m_view;
  MemoryClipboard m_clipboard;
  Controller m_controller;

  void type(std::initializer_list<TCalcEvent> events) {
    // Raw event codes go in as interactive input. The tests use {2, 13, 3, 40} for "2 + 3 =".
    for (TCalcEvent event : events) m_controller.ProcessEvent(event, Input::Interactive);
  }

  // A fixed palette for every colour group, so painted pixels can be matched exactly: white base,
  // black text (grey when disabled), and (0, 0, 128) highlight.
  static QPalette testPalette() {
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      palette.setColor(group, QPalette::Base, Qt::white);
      palette.setColor(group, QPalette::Text,
                       group == QPalette::Disabled ? QColor(128, 128, 128) : QColor(Qt::black));
      palette.setColor(group, QPalette::Highlight, QColor(0, 0, 128));
      palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    return palette;
  }

  // Paints row `row` into an image of 200 pixels' width with exact colours.
  QImage paintRow(TapeModel& model, int row, QStyle::State state) {
    TapeDelegate delegate;
    QStyleOptionViewItem option;
    QFont font(QStringLiteral("Liberation Sans"), 10);
    // With anti-aliasing off, glyph pixels take exactly the pen colour and can be counted. The
    // magenta fill marks any pixel the delegate leaves unpainted.
    font.setStyleStrategy(QFont::NoAntialias);
    option.font = font;
    option.fontMetrics = QFontMetrics(font);
    option.palette = testPalette();
    option.state = state;
    const int height = TapeDelegate::lineHeight(option.fontMetrics);
    option.rect = QRect(0, 0, 200, height);
    QImage image(200, height, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(row));
    return image;
  }

  // How many pixels of the image have exactly this colour, within columns [x0, x1).
  static int count(const QImage& image, QColor color, int x0 = 0, int x1 = -1) {
    // A negative x1, the default, means up to the image's width.
    if (x1 < 0) x1 = image.width();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = x0; x < x1; ++x)
        if (image.pixelColor(x, y) == color) ++n;
    return n;
  }

 private slots:
  // Runs before each test, so each one starts on an empty tape.
  void init() { m_controller.acFilNewExecute(); }

  void followsTheTapeRowByRow() {
    TapeModel model(m_controller.tape(), m_controller.engine());
    // The tester checks the model's consistency on every change. "2 + 3 =" gives three rows
    // through three `rowsInserted` signals, and a new tape removes them in a single `rowsRemoved`
    // without a reset.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    type({2, 13, 3, 40});  // 2 + 3 =
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(inserted.size(), 3);
    m_controller.acFilNewExecute();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(reset.size(), 0);
  }

  void answersScreenReadersWithTextAndKind() {
    TapeModel model(m_controller.tape(), m_controller.engine());
    type({2, 13, 3, 40});
    // Each line reads as number, tab, operator. The descriptions say which parts are editable:
    // both on "2 +", only the number on "3 =", and neither on the total.
    QCOMPARE(model.index(0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("2\t+"));
    QCOMPARE(model.index(1).data(Qt::AccessibleTextRole).toString(), QStringLiteral("3\t="));
    QCOMPARE(model.index(2).data(Qt::AccessibleTextRole).toString(), QStringLiteral("5\tT"));
    QCOMPARE(model.index(0).data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("editable number and operator"));
    QCOMPARE(model.index(1).data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("editable number"));
    QCOMPARE(model.index(2).data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("total"));
  }

  void lastLineLosesItsGreenWhenALineFollows() {
    TapeModel model(m_controller.tape(), m_controller.engine());
    type({2, 13});
    // After "2 +" alone, the only line's number is not editable. Once "3 =" follows, it becomes
    // editable, and `dataChanged` tells views to repaint it.
    QCOMPARE(model.index(0).data(TapeModel::NumberEditableRole).toBool(), false);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    type({3, 40});
    QCOMPARE(model.index(0).data(TapeModel::NumberEditableRole).toBool(), true);
    QVERIFY(!changed.isEmpty());
  }

  void paintsEditablePartsGreen() {
    TapeModel model(m_controller.tape(), m_controller.engine());
    type({2, 13, 3, 40});
    const QImage line = paintRow(model, 0, QStyle::State_Enabled);
    // The operator column's left edge in a 200-pixel row: 200 minus the width of "sqrtW" minus 8.
    // Columns left of it hold the number.
    const int operatorLeft = 200 -
                             QFontMetrics(QFont(QStringLiteral("Liberation Sans"), 10))
                                 .horizontalAdvance(QStringLiteral("sqrtW")) -
                             8;
    QVERIFY(count(line, QColor(0, 128, 0), 0, operatorLeft) > 0);    // the number 2
    QVERIFY(count(line, QColor(0, 128, 0), operatorLeft, 200) > 0);  // the operator +
    // On the editable line, both parts are green, so nothing is black. On the "=" line, the number
    // is green and the operator black.
    QCOMPARE(count(line, Qt::black), 0);
    const QImage equals = paintRow(model, 1, QStyle::State_Enabled);
    QVERIFY(count(equals, QColor(0, 128, 0), 0, operatorLeft) > 0);
    QCOMPARE(count(equals, QColor(0, 128, 0), operatorLeft, 200), 0);  // "=" is plain
    QVERIFY(count(equals, Qt::black, operatorLeft, 200) > 0);
  }

  void paintsARuleUnderTheTotal() {
    TapeModel model(m_controller.tape(), m_controller.engine());
    type({2, 13, 3, 40});
    const QImage total = paintRow(model, 2, QStyle::State_Enabled);
    // The total has a black rule across its full width, two pixels above its bottom edge, and no
    // green. Row 1 is white at the same height.
    const int y = total.height() - 2;
    for (int x = 0; x < total.width(); ++x) QCOMPARE(total.pixelColor(x, y), QColor(Qt::black));
    QCOMPARE(count(total, QColor(0, 128, 0)), 0);
    const QImage noRule = paintRow(model, 1, QStyle::State_Enabled);
    QVERIFY(noRule.pixelColor(2, y) == QColor(Qt::white));
  }

  void selectedLineIsLightGreenOnTheHighlight() {
    TapeModel model(m_controller.tape(), m_controller.engine());
    type({2, 13, 3, 40});
    // When selected, the editable parts turn light green (192, 255, 192) on the highlight, leaving
    // neither dark green nor white base.
    const QImage line = paintRow(model, 0, QStyle::State_Enabled | QStyle::State_Selected);
    QVERIFY(count(line, QColor(192, 255, 192)) > 0);
    QVERIFY(count(line, QColor(0, 0, 128)) > 0);
    QCOMPARE(count(line, QColor(0, 128, 0)), 0);
    QCOMPARE(count(line, Qt::white), 0);
  }

  void disabledListIsGrey() {
    TapeModel model(m_controller.tape(), m_controller.engine());
    type({2, 13, 3, 40});
    // Without State_Enabled, the line paints in the disabled grey only.
    const QImage line = paintRow(model, 0, QStyle::State_None);
    QVERIFY(count(line, QColor(128, 128, 128)) > 0);
    QCOMPARE(count(line, QColor(0, 128, 0)), 0);
    QCOMPARE(count(line, Qt::black), 0);
  }

  void longNumbersKeepTheirLastDigits() {
    QFont font(QStringLiteral("Liberation Sans"), 10);
    const QFontMetrics metrics(font);
    const QString number = QStringLiteral("123,456,789,012,345,678");
    // The width is exactly the advance of "...345,678", so left elision keeps the last digits
    // behind "...". A string that already fits, such as "12", is returned unchanged.
    const int width = metrics.horizontalAdvance(QStringLiteral("...345,678"));
    const QString shown = TapeDelegate::elideLeft(number, metrics, width);
    QCOMPARE(shown, QStringLiteral("...345,678"));
    QCOMPARE(TapeDelegate::elideLeft(QStringLiteral("12"), metrics, width), QStringLiteral("12"));
  }
};

// `QTEST_MAIN` provides `main`. The moc include supports the `Q_OBJECT` class declared in this
// file.
QTEST_MAIN(TapeViewTest)
#include "tapeview_test.moc"
