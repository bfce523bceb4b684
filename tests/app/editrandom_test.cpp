// SPDX-License-Identifier: GPL-3.0-or-later
// Random scripts over every command of the controller that needs no dialog:
// keys (refused ones and codes without a key among them), line selections,
// every tape edit with what ends it, undo, new tape, display formats, copy and
// paste (each answer of paste's question), conversions and notes. After every
// step outside a change in progress, feeding the event log from a clear state gives exactly the
// tape shown and the live state.
#include <random>

#include "controllerfixture.h"
#include "support/errorcapture.h"

namespace {

using RandomEdits = ControllerTest;

constexpr ActionId kCommands[] = {
    ActionId::acTpRollback, ActionId::acTpNum,    ActionId::acTpOp,    ActionId::acTpDelLine,
    ActionId::acTpInsLine,  ActionId::acTpUndo,   ActionId::acFilNew,  ActionId::acEdCopy,
    ActionId::acEdPaste,    ActionId::acEdResult, ActionId::acVuFloat, ActionId::acVu2Dec,
    ActionId::acVuCurr,     ActionId::acConvert,  ActionId::acConvInv, ActionId::popClearSel,
};

// Keys weighted towards operators, so that operator runs with refused keys
// and codes without a key inside them are common.
constexpr TCalcEvent kKeys[] = {1,
                                2,
                                3,
                                5,
                                7,
                                9,
                                0,
                                CalcEvent::Add,
                                CalcEvent::Subtract,
                                CalcEvent::Multiply,
                                CalcEvent::Divide,
                                CalcEvent::Power,
                                CalcEvent::Add,
                                CalcEvent::Subtract,
                                CalcEvent::Equals,
                                CalcEvent::Equals,
                                CalcEvent::SquareRoot,
                                CalcEvent::Reciprocal,
                                CalcEvent::ChangeSign,
                                CalcEvent::Percent,
                                CalcEvent::Backspace,
                                CalcEvent::Exponent,
                                CalcEvent::DecimalPoint,
                                CalcEvent::ClearEntry,
                                CalcEvent::ClearAll,
                                CalcEvent::MemoryStore,
                                CalcEvent::MemoryAdd,
                                CalcEvent::MemoryRecall,
                                CalcEvent::MemoryClear,
                                16,
                                44,
                                60};

const char* const kClipTexts[] = {
    "12\n34\n56", "7", "5 - 3 4", "1.5e-3", "Office 12", "584.93\n3.10\nSUM 588.03", "2*3="};

TEST_F(RandomEdits, TheLogReplaysToTheTapeAfterEveryStep) {
  int edits = 0;
  for (unsigned seed = 1; seed <= 400; ++seed) {
    std::mt19937 rng(seed);
    c.acFilNewExecute();
    c.setPasteOptions({PasteAddWhere(rng() % 3), PasteAddWhat(rng() % 4)});
    std::string script;
    for (int step = 0; step < 60; ++step) {
      const unsigned roll = rng() % 100;
      if (roll < 55) {
        const TCalcEvent key = kKeys[rng() % std::size(kKeys)];
        script += " k" + std::to_string(key);
        c.pressKey(key);
      } else if (roll < 75) {
        if (c.tape().count() == 0) continue;
        const int line = int(rng() % unsigned(c.tape().count()));
        script += " s" + std::to_string(line);
        c.selectLines(line, line);
      } else if (roll < 80) {
        const char* text = kClipTexts[rng() % std::size(kClipTexts)];
        clipboard.setContents(text, nullptr);
        script += " clip";
      } else {
        const ActionId id = kCommands[rng() % std::size(kCommands)];
        if (!c.isActionEnabled(id)) continue;
        script += " c" + std::to_string(int(id));
        ++edits;
        const unsigned answer = rng() % 3;
        const std::string error = errorOf([&] {
          if (c.runCommand(id) == CommandNeeds::PasteQuestion)
            c.answerPaste(Controller::PasteAnswer(answer));
        });
        (void)error;  // a refused paste is a message, not a fault
      }
      // A change in progress holds the cut log until it ends.
      if (c.isEditing()) continue;
      SCOPED_TRACE("seed " + std::to_string(seed) + ":" + script);
      expectLogReproducesTape();
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(edits, 2500);
}

}  // namespace
