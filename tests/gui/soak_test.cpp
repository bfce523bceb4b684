// SPDX-License-Identifier: GPL-3.0-or-later
// The randomized soak test of the windows: a seeded random sequence of inputs
// through the real main and tape windows (keys through the keyboard map, with
// modifiers and auto-repeat; clicks on keys; tape selections and the tape's
// pop-up menu; every menu command that opens no dialog, paste with random
// options and clipboard text, fonts through the answered font dialog). After
// every input:
//   - the event log replayed from a clear state gives the tape and the display,
//   - no exception reached the event loop,
//   - no modal dialog or pop-up menu is left open, and no dialog went unanswered,
//   - the tape window's rows, selection and current row are the core's.
//
// It prints its seed. On a failure it runs the inputs again on new windows to
// find the shortest failing prefix, and reports the seed and that prefix.
//
// Environment: NUMARILL_SOAK_SEED (default: kFixedSeed, so that a run under
// CTest fails only when the program changed; scripts/soak passes a new seed
// for every round), NUMARILL_SOAK_INPUTS (default 2000), NUMARILL_SOAK_SECONDS (stop early once
// that many seconds have passed; the inputs run so far count).
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <exception>
#include <random>

#include "app/logreplay.h"
#include "guifixture.h"
#include "ui/tapewindow/tapemodel.h"
#include "ui/tapewindow/tapeview.h"

namespace {

// Exceptions that left a handler and reached the event loop.
QStringList g_escaped;

// The application of this test: records an exception instead of letting it
// end the program, so that the test can report it with its seed.
class SoakApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      g_escaped.append(QString::fromUtf8(error.what()));
    } catch (...) {
      g_escaped.append(QStringLiteral("an exception of unknown type"));
    }
    return false;
  }
};

// One input of the sequence. Its fields are drawn from the seed alone, before
// the windows see it, so that a prefix of the sequence is the same inputs
// whatever came after; where an input needs something of the windows' state (a
// row of the tape) it takes its number modulo what there is.
struct SoakInput {
  enum Kind {
    Key,          // a key through the keyboard map
    Click,        // a click on a key button
    SelectRow,    // a click on a tape row, maybe with Ctrl or Shift
    TapePopup,    // the tape's pop-up menu on a row, and one of its items
    EditLine,     // a click on a tape row, then an edit: roll back, a change, delete or insert
    Command,      // a menu command that opens no dialog
    Paste,        // paste with random options and clipboard text
    Font,         // the tape font dialog, answered
    DisplayFocus  // a click on the display, which takes no focus
  };
  Kind kind = Key;
  int a = 0;  // the key, button, row or command
  int b = 0;  // modifiers, the popup's item, the paste options, the font size
  bool inTapeWindow = false;
  bool autoRepeat = false;
  QString text;  // the clipboard text of a paste; a font family

  QString describe() const;
};

// The keys typed: the keyboard map's keys and a few it does not map. Keys
// of commands with a dialog (Ctrl+O, Ctrl+S, Shift+Ctrl+V, Shift+Ctrl+T,
// Shift+Ctrl+P, F1) and Exit (Ctrl+F4) are left out, as are Alt combinations.
struct TypedKey {
  Qt::Key key;
  const char* text;
};
// clang-format off
const TypedKey kKeys[] = {
    {Qt::Key_0, "0"}, {Qt::Key_1, "1"}, {Qt::Key_2, "2"}, {Qt::Key_3, "3"}, {Qt::Key_4, "4"},
    {Qt::Key_5, "5"}, {Qt::Key_6, "6"}, {Qt::Key_7, "7"}, {Qt::Key_8, "8"}, {Qt::Key_9, "9"},
    {Qt::Key_0, "0"}, {Qt::Key_1, "1"}, {Qt::Key_2, "2"}, {Qt::Key_5, "5"}, {Qt::Key_9, "9"},
    {Qt::Key_Period, "."}, {Qt::Key_Comma, ","}, {Qt::Key_Plus, "+"}, {Qt::Key_Minus, "-"},
    {Qt::Key_Asterisk, "*"}, {Qt::Key_Slash, "/"}, {Qt::Key_Equal, "="},
    {Qt::Key_Return, "\r"}, {Qt::Key_Enter, "\r"}, {Qt::Key_Escape, ""},
    {Qt::Key_Delete, ""}, {Qt::Key_Backspace, ""}, {Qt::Key_At, "@"}, {Qt::Key_Percent, "%"},
    {Qt::Key_AsciiCircum, "^"}, {Qt::Key_C, "c"}, {Qt::Key_R, "r"}, {Qt::Key_V, "v"},
    {Qt::Key_E, "e"}, {Qt::Key_L, "l"}, {Qt::Key_M, "m"}, {Qt::Key_P, "p"}, {Qt::Key_N, "n"},
    {Qt::Key_Z, "z"}, {Qt::Key_T, "t"}, {Qt::Key_I, "i"}, {Qt::Key_A, "a"}, {Qt::Key_X, "x"},
    {Qt::Key_F2, ""}, {Qt::Key_F3, ""}, {Qt::Key_F4, ""}, {Qt::Key_F5, ""}, {Qt::Key_F6, ""},
    {Qt::Key_F7, ""}, {Qt::Key_F8, ""}, {Qt::Key_F9, ""}, {Qt::Key_Up, ""}, {Qt::Key_Down, ""},
    {Qt::Key_Left, ""}, {Qt::Key_Right, ""}, {Qt::Key_Home, ""}, {Qt::Key_End, ""},
    {Qt::Key_Space, " "}, {Qt::Key_Tab, "\t"},
};
// clang-format on
constexpr int kKeyCount = int(std::size(kKeys));

// Modifier sets, most often none.
const Qt::KeyboardModifiers kModifiers[] = {
    Qt::NoModifier,      Qt::NoModifier,     Qt::NoModifier,
    Qt::NoModifier,      Qt::ShiftModifier,  Qt::ControlModifier,
    Qt::ControlModifier, Qt::KeypadModifier, Qt::ShiftModifier | Qt::ControlModifier,
};
constexpr int kModifierCount = int(std::size(kModifiers));

// True for the key strokes that would open a dialog or end the program.
bool opensDialog(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  const bool shift = modifiers.testFlag(Qt::ShiftModifier);
  if (ctrl && !shift && (key == Qt::Key_O || key == Qt::Key_S)) return true;
  if (ctrl && key == Qt::Key_F4) return true;
  if (ctrl && shift &&
      (key == Qt::Key_V || key == Qt::Key_T || key == Qt::Key_P || key == Qt::Key_N))
    return true;
  return false;
}

// The menu commands that open no dialog.
const ActionId kCommands[] = {
    ActionId::acTpRollback, ActionId::acTpNum,       ActionId::acTpOp,      ActionId::acTpUndo,
    ActionId::acTpRollback, ActionId::acTpNum,       ActionId::acTpOp,      ActionId::acTpUndo,
    ActionId::acFilNew,     ActionId::acEdCopy,      ActionId::acEdResult,  ActionId::acConvert,
    ActionId::acConvInv,    ActionId::acVuFloat,     ActionId::acVu2Dec,    ActionId::acVu3Dec,
    ActionId::acVu4Dec,     ActionId::acVuCurr,      ActionId::acVuVisible, ActionId::acTpDefFont,
    ActionId::popClearSel,  ActionId::acOptKeepTape,
};
constexpr int kCommandCount = int(std::size(kCommands));

const ActionId kEditCommands[] = {ActionId::acTpRollback, ActionId::acTpNum, ActionId::acTpOp,
                                  ActionId::acTpDelLine, ActionId::acTpInsLine};

const char* const kFontFamilies[] = {"DejaVu Sans", "Liberation Sans", "MS Sans Serif", "Monospace",
                                     "Liberation Serif"};

QString SoakInput::describe() const {
  auto modifierText = [](Qt::KeyboardModifiers m) {
    QString names;
    if (m.testFlag(Qt::ControlModifier)) names += QStringLiteral("Ctrl+");
    if (m.testFlag(Qt::ShiftModifier)) names += QStringLiteral("Shift+");
    if (m.testFlag(Qt::KeypadModifier)) names += QStringLiteral("Keypad+");
    return names;
  };
  const QString where = inTapeWindow ? QStringLiteral(" in the tape window") : QString();
  switch (kind) {
    case Key:
      return QStringLiteral("key %1%2%3%4")
          .arg(modifierText(kModifiers[b]), QKeySequence(kKeys[a].key).toString(),
               autoRepeat ? QStringLiteral(" (auto-repeat)") : QString(), where);
    case Click:
      return QStringLiteral("click on key %1")
          .arg(QString::fromUtf8(actions()[std::size_t(a)].name));
    case SelectRow:
      return QStringLiteral("%1click on tape row #%2").arg(modifierText(kModifiers[b])).arg(a);
    case TapePopup:
      return QStringLiteral("pop-up menu on tape row #%1, item #%2").arg(a).arg(b);
    case EditLine:
      return QStringLiteral("click on tape row #%1, then %2")
          .arg(a)
          .arg(QString::fromUtf8(actionInfo(kEditCommands[b]).name));
    case Command:
      return QStringLiteral("command %1").arg(QString::fromUtf8(actionInfo(kCommands[a]).name));
    case Paste:
      return QStringLiteral("paste (where %1, what %2) of \"%3\"")
          .arg(b % 3)
          .arg(b / 3 % 4)
          .arg(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
    case Font:
      return QStringLiteral("tape font %1 %2 pt").arg(text).arg(b);
    case DisplayFocus:
      return QStringLiteral("click on the display");
  }
  return {};
}

// Random clipboard text: numbers in several shapes, operators, blank lines,
// separators and junk, sometimes a tape's own text lines.
QString randomClipboardText(std::mt19937_64& rng) {
  static const char* const pieces[] = {
      "12",     "3.5",     "-7",  "1,234.5", "0",    "1e5", "\t+",  "\t=",
      "\tT",    "\t*",     "abc", " ",       "\n",   "\n",  "\r\n", "9999999999999999999999",
      "1e4000", "-0.0001", "%",   "2 +",     "5\t-", ".",   ",",    "$4.50",
      "(3)",    "\tERR",   "1/x", "sqrt",    "\x01"};
  QString text;
  const int count = int(rng() % 12);
  for (int i = 0; i < count; ++i) text += QString::fromUtf8(pieces[rng() % std::size(pieces)]);
  return text;
}

SoakInput randomInput(std::mt19937_64& rng) {
  SoakInput input;
  const int roll = int(rng() % 100);
  input.inTapeWindow = rng() % 3 == 0;
  if (roll < 45) {
    input.kind = SoakInput::Key;
    input.a = int(rng() % kKeyCount);
    input.b = int(rng() % kModifierCount);
    input.autoRepeat = rng() % 10 == 0;
  } else if (roll < 60) {
    input.kind = SoakInput::Click;
    input.a = int(rng() % (KeypadActionCount + 1));  // the keypad and the Convert key
    if (input.a == KeypadActionCount) input.a = int(ActionId::acConvert);
  } else if (roll < 72) {
    input.kind = SoakInput::SelectRow;
    input.a = int(rng() % 1000);
    input.b = int(rng() % kModifierCount);
  } else if (roll < 76) {
    input.kind = SoakInput::TapePopup;
    input.a = int(rng() % 1000);
    input.b = int(rng() % 16);
  } else if (roll < 83) {
    input.kind = SoakInput::EditLine;
    input.a = int(rng() % 1000);
    input.b = int(rng() % std::size(kEditCommands));
  } else if (roll < 94) {
    input.kind = SoakInput::Command;
    input.a = int(rng() % kCommandCount);
  } else if (roll < 98) {
    input.kind = SoakInput::Paste;
    input.b = int(rng() % 12);
    input.text = randomClipboardText(rng);
  } else if (roll < 99) {
    input.kind = SoakInput::Font;
    input.text = QString::fromLatin1(kFontFamilies[rng() % std::size(kFontFamilies)]);
    input.b = 4 + int(rng() % 20);
  } else {
    input.kind = SoakInput::DisplayFocus;
  }
  return input;
}

// The seed of a run that is given none: the same inputs every time.
constexpr std::uint64_t kFixedSeed = 20261214;

std::uint64_t seedFromEnvironment() {
  bool ok = false;
  const std::uint64_t seed = qEnvironmentVariable("NUMARILL_SOAK_SEED").toULongLong(&ok);
  return ok ? seed : kFixedSeed;
}

int intFromEnvironment(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok && value >= 0 ? value : fallback;
}

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFixture> f;
  // The display format changed since the tape was last empty and clear.
  bool m_formatChanged = false;
  DisplayMode m_lastFormat = DisplayMode::Float;

  void createWindows() {
    f.reset();
    QGuiApplication::clipboard()->clear();
    f = std::make_unique<ProgramFixture>();
    // "Keep tape between sessions" keeps the tape in the fixture's own folder.
    f->keptTape = (f->folder() + QStringLiteral("/state/numarill/current.tape")).toStdString();
    f->create();
    m_formatChanged = false;
    m_lastFormat = f->controller().FixFloat();
  }

  QWidget* keyTarget(bool tapeWindow) {
    if (tapeWindow && f->tape().isVisible()) return f->tape().list();
    return f->main().centralWidget();
  }

  // Brings a tape row into view; returns its centre, or nothing for an empty tape.
  std::optional<QPoint> rowPoint(int row) {
    TapeListView* list = f->tape().list();
    const int rows = f->tape().model()->rowCount();
    if (rows == 0 || !f->tape().isVisible()) return std::nullopt;
    const QModelIndex index = f->tape().model()->index(row % rows);
    list->scrollTo(index);
    return list->visualRect(index).center();
  }

  void apply(const SoakInput& input) {
    switch (input.kind) {
      case SoakInput::Key: {
        const TypedKey& typed = kKeys[input.a];
        Qt::KeyboardModifiers modifiers = kModifiers[input.b];
        if (opensDialog(typed.key, modifiers)) modifiers = Qt::NoModifier;
        QWidget* target = keyTarget(input.inTapeWindow);
        const QString text =
            modifiers.testFlag(Qt::ControlModifier) ? QString() : QString::fromLatin1(typed.text);
        QTest::keyPress(target, typed.key, modifiers);
        if (input.autoRepeat) {
          QKeyEvent repeat(QEvent::KeyPress, typed.key, modifiers, text, true);
          QApplication::sendEvent(target, &repeat);
        }
        QTest::keyRelease(target, typed.key, modifiers);
        break;
      }
      case SoakInput::Click: {
        QPushButton* button = f->main().ButtonForEvent(actionInfo(ActionId(input.a)).eventCode);
        if (button != nullptr && button->isEnabled()) QTest::mouseClick(button, Qt::LeftButton);
        break;
      }
      case SoakInput::SelectRow: {
        const std::optional<QPoint> point = rowPoint(input.a);
        if (!point) break;
        const Qt::KeyboardModifiers modifiers =
            kModifiers[input.b] & (Qt::ControlModifier | Qt::ShiftModifier);
        QTest::mouseClick(f->tape().list()->viewport(), Qt::LeftButton, modifiers, *point);
        break;
      }
      case SoakInput::TapePopup: {
        const std::optional<QPoint> point = rowPoint(input.a);
        if (!point) break;
        QWidget* viewport = f->tape().list()->viewport();
        QTest::mouseClick(viewport, Qt::RightButton, {}, *point);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, *point,
                                    viewport->mapToGlobal(*point));
        QApplication::sendEvent(viewport, &menuEvent);
        QApplication::processEvents();
        QMenu* menu = f->tape().popupMenu();
        QList<QAction*> items;
        for (QAction* item : menu->actions())
          if (!item->isSeparator() && item->isEnabled()) items.append(item);
        menu->hide();
        if (!items.isEmpty() && input.b < items.size()) {
          // The note dialog is answered with a note of the row's number.
          if (items.at(input.b)->objectName() == QLatin1String("acTpNote"))
            f->dialogs.answerNote(QStringLiteral("note %1").arg(input.a));
          items.at(input.b)->trigger();
        }
        break;
      }
      case SoakInput::EditLine: {
        const std::optional<QPoint> point = rowPoint(input.a);
        if (!point) break;
        QTest::mouseClick(f->tape().list()->viewport(), Qt::LeftButton, {}, *point);
        f->action(kEditCommands[input.b])->trigger();
        break;
      }
      case SoakInput::Command:
        f->action(kCommands[input.a])->trigger();
        break;
      case SoakInput::Paste: {
        f->controller().setPasteOptions(
            {PasteAddWhere(input.b % 3), PasteAddWhat(input.b / 3 % 4)});
        QGuiApplication::clipboard()->setText(input.text);
        f->main().updateActionStates();
        // A text whose numbers would be typed as one asks first: every answer
        // in turn, the same one for the same text.
        f->dialogs.clearQuestions();
        f->dialogs.answerQuestion(int(input.text.size() % 3));
        f->action(ActionId::acEdPaste)->trigger();
        break;
      }
      case SoakInput::Font: {
        QFont font(input.text);
        font.setPointSize(input.b);
        font.setBold(input.b % 2 == 0);
        font.setItalic(input.b % 3 == 0);
        if (f->action(ActionId::acVuFont)->isEnabled()) {
          f->dialogs.answerFont(font);
          f->action(ActionId::acVuFont)->trigger();
        }
        break;
      }
      case SoakInput::DisplayFocus:
        QTest::mouseClick(f->main().display(), Qt::LeftButton);
        break;
    }
    QApplication::processEvents();
  }

  // What must hold after every input; empty when it does, else what did not.
  QString check() {
    if (!g_escaped.isEmpty())
      return QStringLiteral("an exception reached the event loop: ") +
             g_escaped.join(QStringLiteral("; "));
    if (QWidget* modal = QApplication::activeModalWidget())
      return QStringLiteral("a modal window is open: ") + modal->windowTitle();
    if (QWidget* popup = QApplication::activePopupWidget())
      return QStringLiteral("a pop-up is open: ") + popup->objectName();
    if (!f->dialogs.unexpected.isEmpty())
      return QStringLiteral("a dialog nobody answered: ") +
             f->dialogs.unexpected.join(QStringLiteral("; "));
    if (!f->watchdog.seen.isEmpty())
      return QStringLiteral("a modal window outside the dialog layer: ") +
             f->watchdog.seen.join(QStringLiteral("; "));
    // A random text may hold the rows of a table, which paste refuses with a
    // message: the one error box the inputs may bring.
    for (const ScriptedDialogs::Message& message : f->dialogs.messages)
      if (message.kind == MessageKind::Error &&
          !message.text.startsWith(QStringLiteral("The clipboard holds a table: line ")))
        return QStringLiteral("an error box: ") + message.text;
    f->dialogs.messages.clear();

    const Controller& c = f->controller();
    if (c.FixFloat() != m_lastFormat) m_formatChanged = true;
    m_lastFormat = c.FixFloat();
    if (c.EventLog().empty() && c.tape().count() == 0 && c.CalcState().IsClear() &&
        c.CalcState().Text == "0")
      m_formatChanged = false;
    const QString rows = checkRows();
    if (!rows.isEmpty()) return rows;
    const QString shown = f->main().display()->text();
    if (shown != QString::fromStdString(c.displayText()))
      return QStringLiteral("the display shows \"%1\", the controller says \"%2\"")
          .arg(shown, QString::fromStdString(c.displayText()));
    // While a number or an operator is changed, the log is cut at the line
    // being changed and the tape still shows the lines behind it: the replay
    // holds again once the change is accepted or cancelled.
    if (c.isEditing()) return {};

    // The replay of the log from a clear state.
    const ReplayedTape replayed = replayEventLog(c.EventLog(), c.engine());
    if (int(replayed.lines.size()) != c.tape().count())
      return QStringLiteral("the replayed log gives %1 lines, the tape has %2")
          .arg(replayed.lines.size())
          .arg(c.tape().count());
    // Every line the tape keeps is the replay's. The whole state of the current
    // line, which an edit starts from, is rebuilt from the log: it must be the
    // replay's too.
    for (int i = 0; i < c.tape().count(); ++i)
      if (!(TapeLine::Of(replayed.lines[std::size_t(i)]) == c.tape().line(i)))
        return QStringLiteral("tape line %1 differs from the replayed log: %2 against %3")
            .arg(i)
            .arg(describeLine(c.lineState(i)), describeLine(replayed.lines[std::size_t(i)]));
    const int current = c.tape().current();
    if (current >= 0 && !same(replayed.lines[std::size_t(current)], c.lineState(current)))
      return QStringLiteral(
                 "the rebuilt state of line %1 differs from the replayed log: %2 "
                 "against %3")
          .arg(current)
          .arg(describeLine(c.lineState(current)),
               describeLine(replayed.lines[std::size_t(current)]));
    TCalcState live = c.CalcState();
    live.LineOp = replayed.state.LineOp;
    live.EventIndex = replayed.state.EventIndex;
    if (!same(live, replayed.state))
      return QStringLiteral("the calculator's state %1 differs from the replayed log's %2")
          .arg(describeLine(live), describeLine(replayed.state));
    // The replayed display: what the last event showed, or the number in the
    // display format chosen since; once the format changed, also the text the
    // live state keeps from its own format.
    const QString replayedText = QString::fromStdString(replayedDisplay(c));
    const QString formatted = QString::fromStdString(FormatValue(replayed.state.Value, c.engine()));
    // A result shows in the format it was computed in until the next one.
    EngineContext computedIn = c.engine();
    computedIn.fixFloat = c.CalcState().Shown;
    const QString formattedThen =
        QString::fromStdString(FormatValue(replayed.state.Value, computedIn));
    if (shown != replayedText && shown != formatted && shown != formattedThen &&
        !(m_formatChanged && shown == QString::fromStdString(c.CalcState().Text)))
      return QStringLiteral("the display shows \"%1\", the replayed log \"%2\" (or \"%3\")")
          .arg(shown, replayedText, formatted);
    return {};
  }

  // The tape window's rows, selection and current row are the core's.
  QString checkRows() {
    const Controller& c = f->controller();

    // The tape window's rows are the core's lines.
    TapeModel* model = f->tape().model();
    if (model->rowCount() != c.tape().count())
      return QStringLiteral("the tape window has %1 rows, the core %2 lines")
          .arg(model->rowCount())
          .arg(c.tape().count());
    for (int i = 0; i < c.tape().count(); ++i) {
      const TapeLine& line = c.tape().line(i);
      const QModelIndex index = model->index(i);
      if (index.data(TapeModel::NumberTextRole).toString() !=
              QString::fromStdString(FormatValue(line.LineValue, c.engine())) ||
          index.data(TapeModel::OperatorTextRole).toString() !=
              QString::fromUtf8(OpText(line.LineOp)))
        return QStringLiteral("tape row %1 shows other text than the core's line").arg(i);
    }
    QList<int> viewSelection;
    for (const QModelIndex& index : f->tape().list()->selectionModel()->selectedIndexes())
      viewSelection.append(index.row());
    std::sort(viewSelection.begin(), viewSelection.end());
    const std::vector<int> coreSelection = c.tape().selectedIndexes();
    if (viewSelection != QList<int>(coreSelection.begin(), coreSelection.end()))
      return QStringLiteral("the tape window's selection differs from the core's");
    const QModelIndex current = f->tape().list()->currentIndex();
    if ((current.isValid() ? current.row() : -1) != c.tape().current())
      return QStringLiteral("the tape window's current row %1, the core's %2")
          .arg(current.isValid() ? current.row() : -1)
          .arg(c.tape().current());
    return {};
  }

  bool same(TCalcState a, TCalcState b) const {
    if (m_formatChanged) {
      a.Text.clear();
      b.Text.clear();
      // A plain replay runs in today's format; a state keeps the one its
      // result was computed in.
      a.Shown = b.Shown;
    }
    return a == b;
  }

  static QString describeLine(const TCalcState& line) {
    char value[128];
    std::snprintf(value, sizeof value, "%.21Lg/%.21Lg/%.21Lg", line.LineValue, line.Value,
                  line.Operand);
    return QStringLiteral(
               "{Text \"%1\" LineValue/Value/Operand %2 State %3 Pending %4 LineOp %5 "
               "EventIndex %6}")
        .arg(QString::fromStdString(line.Text), QString::fromLatin1(value))
        .arg(line.State)
        .arg(line.PendingOp)
        .arg(line.LineOp)
        .arg(line.EventIndex);
  }

  // The display a fresh controller shows after being fed the log.
  static std::string replayedDisplay(const Controller& live) {
    NullView view;
    MemoryClipboard clipboard;
    Controller fresh(view, clipboard);
    fresh.setRegionalSettings(live.engine().regional);
    // The format as a start takes it, without showing anything: an empty log
    // shows "0", as a new tape does.
    MainSettings settings = fresh.settings();
    settings.fixFloat = live.FixFloat();
    fresh.applySettings(settings);
    for (TCalcEvent event : live.EventLog()) fresh.ProcessEvent(event, Input::Fed);
    return fresh.displayText();
  }

  // Runs the inputs on the windows there are; returns the index of the input
  // after which a check failed and what failed, or -1.
  std::pair<int, QString> run(const std::vector<SoakInput>& inputs, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      apply(inputs[i]);
      const QString failure = check();
      if (!failure.isEmpty()) return {int(i), failure};
    }
    return {-1, {}};
  }

 private slots:
  void initTestCase() { ProgramFixture::initTestCase(); }

  void randomInputsKeepTheWindowsInStep() {
    const std::uint64_t seed = seedFromEnvironment();
    const int wanted = intFromEnvironment("NUMARILL_SOAK_INPUTS", 2000);
    const int seconds = intFromEnvironment("NUMARILL_SOAK_SECONDS", 0);
    qInfo("soak: seed %llu, up to %d inputs", static_cast<unsigned long long>(seed), wanted);

    std::mt19937_64 rng(seed);
    std::vector<SoakInput> inputs;
    inputs.reserve(std::size_t(wanted));
    for (int i = 0; i < wanted; ++i) inputs.push_back(randomInput(rng));

    createWindows();
    QElapsedTimer clock;
    clock.start();
    std::size_t ran = 0;
    std::pair<int, QString> failure{-1, {}};
    // What the run reached, to show that the inputs did something.
    int logChanges = 0, longestTape = 0, numberChanges = 0, operatorChanges = 0;
    for (; ran < inputs.size(); ++ran) {
      // The time limit only shortens the run; it never decides a result.
      if (seconds > 0 && clock.elapsed() > qint64(seconds) * 1000) break;
      const std::uint64_t revision = f->controller().logRevision();
      const bool changing = f->controller().ChangeNumberMode();
      const bool changingOperator = f->controller().ChangeOperatorMode();
      apply(inputs[ran]);
      logChanges += f->controller().logRevision() != revision;
      longestTape = std::max(longestTape, f->controller().tape().count());
      numberChanges += !changing && f->controller().ChangeNumberMode();
      operatorChanges += !changingOperator && f->controller().ChangeOperatorMode();
      const QString what = check();
      if (!what.isEmpty()) {
        failure = {int(ran), what};
        break;
      }
    }

    qInfo(
        "soak: %d inputs changed the log; %d number and %d operator changes began; the "
        "longest tape had %d lines",
        logChanges, numberChanges, operatorChanges, longestTape);
    if (failure.first < 0) {
      qInfo("soak: seed %llu: %zu inputs without a failure", static_cast<unsigned long long>(seed),
            ran);
      f.reset();
      return;
    }

    // Again on new windows, input by input: the first failure is the end of the
    // shortest failing prefix.
    g_escaped.clear();
    createWindows();
    const std::pair<int, QString> again = run(inputs, std::size_t(failure.first) + 1);
    QString report = QStringLiteral("soak: seed %1 failed after input #%2: %3\n")
                         .arg(seed)
                         .arg(failure.first)
                         .arg(failure.second);
    if (again.first >= 0) {
      report += QStringLiteral("soak: shortest failing prefix: %1 inputs (rerun: %2)\n")
                    .arg(again.first + 1)
                    .arg(again.second);
    } else {
      report += QStringLiteral(
                    "soak: the rerun on new windows did not fail; the prefix of %1 "
                    "inputs failed once\n")
                    .arg(failure.first + 1);
    }
    const int shown = (again.first >= 0 ? again.first : failure.first) + 1;
    for (int i = std::max(0, shown - 40); i < shown; ++i)
      report += QStringLiteral("  #%1 %2\n").arg(i).arg(inputs[std::size_t(i)].describe());
    f.reset();
    QFAIL(qPrintable(report));
  }
};

int main(int argc, char** argv) {
  SoakApplication app(argc, argv);
  SoakTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "soak_test.moc"
