// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine.h"

#include <cassert>

#include "arithmetic.h"

using namespace CalcEvent;

namespace {

// The fraction and exponent states follow the typed text when an event left the
// state as it was: backspace over the separator returns to plain entry, and over
// the "e" to the fraction state when the separator is still there, so a second
// decimal point stays impossible.
template <class Num>
void followText(BasicCalcState<Num>& s, std::int32_t before, const EngineContext& context) {
  if (s.State != before) return;
  if (before == csFraction && !s.HasDecimalSeparator(context)) s.State = csEntry;
  if (before == csExponent && !s.HasExponent())
    s.State = s.HasDecimalSeparator(context) ? csFraction : csEntry;
}

// Appends the line of `source` showing `value`, as the event that follows
// logCount - 1 logged ones emits it, and selects it when asked.
template <class Num>
void emitLineOf(BasicTapeSink<Num>& tape, const BasicCalcState<Num>& source, Num value,
                std::size_t logCount, LineSelection selection) {
  tape.appendLineOf(source, value, static_cast<std::int32_t>(logCount) - 1);
  if (selection == LineSelection::SelectNew) {
    const int index = tape.count() - 1;
    tape.clearSelection();
    tape.setCurrent(index);
    tape.selectLine(index);
  }
}

// One run of the step. B is the state as the event found it (with LineOp set to
// the event); N receives every change and becomes the live state at the end.
template <class Num>
class Step {
 public:
  using State = BasicCalcState<Num>;
  Step(TCalcEvent event, const State& before, BasicTapeSink<Num>& tape, std::size_t logCount,
       LineSelection selection, EngineContext& context)
      : E(event),
        B(before),
        N(before),
        m_tape(tape),
        m_logCount(logCount),
        m_selection(selection),
        m_context(context) {}

  void run() {
    switch (B.State) {
      case csEntry:
        entry();
        break;
      case csOperator:
        operatorState();
        break;
      case csResult:
        result();
        break;
      case csFraction:
        fraction();
        break;
      case csComputed:
        computed();
        break;
      case csError:
        error();
        break;
      case csExponent:
        exponent();
        break;
      default:
        break;  // an unknown state number: the event does nothing
    }
  }

  void emitLine(const State& source, Num value) {
    emitLineOf(m_tape, source, value, m_logCount, m_selection);
  }

  const TCalcEvent E;
  // The live state itself: it is only read here and takes over N when the step ends.
  const State& B;
  State N;
  std::string message;
  bool refused = false;

 private:
  // A copy of B with its State or LineOp changed, as printed on total and clear lines.
  State bWith(std::int32_t state, std::int32_t lineOp) const {
    State s = B;
    s.State = state;
    s.LineOp = lineOp;
    return s;
  }

  void lineOfB(Num v) { emitLine(B, v); }
  void totalLine(Num x) { emitLine(bWith(csResult, Total), x); }

  void enterError(const std::string& failure) {
    message = failure;
    N.Reset();
    N.State = csError;
    N.LineOp = Error;
  }

  // Stores a checked result with SetValue; false (and the error state) when it failed.
  bool take(const BasicComputed<Num>& c) {
    if (!c.ok()) {
      enterError(c.error);
      return false;
    }
    N.SetValue(c.value, m_context);
    return true;
  }

  void replaceLastOp(std::int32_t code) {
    const int count = m_tape.count();
    if (count == 0) return;
    const std::int32_t last = m_tape.lastLineOp();
    if (last >= Divide && last <= NoOperator) {
      m_tape.setLastLineOp(code);
      m_tape.redrawLine(count - 1);
    }
  }

  void entry() {
    if (isDigit(E)) {
      if (!N.AppendDigit(E, m_context)) refused = true;
      return;
    }
    switch (E) {
      case Divide:
      case Multiply:
      case Subtract:
      case Add:
      case Power:
        if (!take(ApplyBinary(B.PendingOp, B.Operand, B.Value, B.Value))) return;
        N.Operand = B.Value;
        N.PendingOp = E;
        N.State = csOperator;
        lineOfB(B.Value);
        return;
      case CalcEvent::ChangeSign:
        N.ChangeSign(m_context);
        return;
      case SquareRoot:
      case Reciprocal:
        lineOfB(B.Value);
        if (take(ApplyUnary(E, B.Value))) N.State = csComputed;
        return;
      case ClearEntry:
        N.StartEntry(0);
        return;
      case ClearAll:
      case MemoryClear:
        clearAndMemory();
        return;
      case MemoryStore:
      case MemoryAdd:
      case MemorySubtract:
        if (!memoryOperation()) return;
        N.State = csComputed;
        return;
      case Equals: {
        const auto x = ApplyBinary(B.PendingOp, B.Operand, B.Value, B.Value);
        if (!take(x)) return;
        N.Operand = B.Value;
        N.State = csResult;
        lineOfB(B.Value);
        totalLine(x.value);
        return;
      }
      case CalcEvent::Exponent:
        if (N.Value != 0) {
          N.AppendExponent(m_context);
          N.State = csExponent;
        } else {
          refused = true;
        }
        return;
      case CalcEvent::Backspace:
        N.Backspace(m_context);
        return;
      case Percent:
        if (!take(percentage(B.Operand, B.Value))) return;
        N.State = csComputed;
        lineOfB(B.Value);
        return;
      case MemoryRecall:
        N.SetValue(B.Memory, m_context);
        N.State = csComputed;
        return;
      case DecimalPoint:
        N.AppendPoint(m_context);
        N.State = csFraction;
        return;
      default:
        return;
    }
  }

  void operatorState() {
    if (isDigit(E)) {
      N.StartEntry(E);
      N.Operand = B.Value;
      N.State = csEntry;
      return;
    }
    switch (E) {
      case Divide:
      case Multiply:
      case Subtract:
      case Add:
      case Power:
        N.PendingOp = E;
        replaceLastOp(E);
        return;
      case CalcEvent::ChangeSign:
        N.StartEntry(0);
        N.ChangeSign(m_context);
        N.Operand = B.Value;
        N.State = csEntry;
        return;
      case SquareRoot:
      case Reciprocal:
      case CalcEvent::Exponent:
      case CalcEvent::Backspace:
      case Percent:
        refused = true;
        return;
      case ClearEntry:
        N.StartEntry(0);
        N.Operand = B.Value;
        N.State = csEntry;
        return;
      case ClearAll:
      case MemoryClear:
      case MemoryStore:
      case MemoryAdd:
      case MemorySubtract:
        clearAndMemory();
        return;
      case Equals: {
        lineOfB(B.Value);
        const auto x = ApplyBinary(B.PendingOp, B.Value, B.Operand, B.Value);
        if (!take(x)) return;
        N.State = csResult;
        totalLine(x.value);
        return;
      }
      case MemoryRecall:
        N.SetValue(B.Memory, m_context);
        N.Operand = B.Value;
        N.State = csComputed;
        return;
      case DecimalPoint:
        N.StartEntry(0);
        N.AppendPoint(m_context);
        N.Operand = B.Value;
        N.State = csFraction;
        return;
      default:
        return;
    }
  }

  // After equals a new entry starts a new calculation.
  void startNewCalculation() {
    N.Operand = 0;
    N.PendingOp = NoOperator;
  }

  void result() {
    if (isDigit(E)) {
      N.StartEntry(E);
      startNewCalculation();
      N.State = csEntry;
      return;
    }
    switch (E) {
      case Divide:
      case Multiply:
      case Subtract:
      case Add:
      case Power:
        N.Operand = B.Value;
        N.PendingOp = E;
        N.State = csOperator;
        lineOfB(B.Value);
        return;
      case CalcEvent::ChangeSign:
      case SquareRoot:
      case Reciprocal:
        if (B.Value == 0) {
          refused = true;
          return;
        }
        lineOfB(B.Value);
        startNewCalculation();
        if (take(ApplyUnary(E, B.Value))) N.State = csComputed;
        return;
      case ClearEntry:
        N.StartEntry(0);
        startNewCalculation();
        N.State = csEntry;
        return;
      case ClearAll:
      case MemoryClear:
      case MemoryStore:
      case MemoryAdd:
      case MemorySubtract:
        clearAndMemory();
        return;
      case Equals: {
        // A second equals repeats the last operation with the same right operand.
        replaceLastOp(B.PendingOp);
        const auto x = ApplyBinary(B.PendingOp, B.Value, B.Operand, B.Value);
        if (!take(x)) return;
        N.State = csResult;
        lineOfB(B.Operand);
        totalLine(x.value);
        return;
      }
      case CalcEvent::Exponent:
      case CalcEvent::Backspace:
      case Percent:
        refused = true;
        return;
      case MemoryRecall:
        N.SetValue(B.Memory, m_context);
        startNewCalculation();
        N.State = csComputed;
        return;
      case DecimalPoint:
        N.StartEntry(0);
        N.AppendPoint(m_context);
        startNewCalculation();
        N.State = csFraction;
        return;
      default:
        return;
    }
  }

  void fraction() {
    if (E == DecimalPoint) {
      refused = true;
      return;
    }
    entry();
    followText(N, csFraction, m_context);
  }

  void exponent() {
    if (E == CalcEvent::Exponent || E == DecimalPoint) {
      refused = true;
      return;
    }
    entry();
    followText(N, csExponent, m_context);
  }

  void computed() {
    if (isDigit(E)) {
      N.StartEntry(E);
      N.State = csEntry;
      return;
    }
    switch (E) {
      case CalcEvent::ChangeSign:
        if (B.Value == 0) {
          refused = true;
          return;
        }
        lineOfB(B.Value);
        N.SetValue(-B.Value, m_context);
        N.State = csComputed;
        return;
      case ClearEntry:
        N.StartEntry(0);
        N.State = csEntry;
        return;
      case CalcEvent::Exponent:
      case CalcEvent::Backspace:
        refused = true;
        return;
      case DecimalPoint:
        N.StartEntry(0);
        N.AppendPoint(m_context);
        N.State = csFraction;
        return;
      default:
        entry();
        return;
    }
  }

  void error() {
    switch (E) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
      case 6:
      case 7:
      case 8:
      case 9:
      case ClearEntry:
      case ClearAll:
      case MemoryRecall:
      case DecimalPoint:
        result();
        m_context.lastErrorText.clear();
        return;
      default:
        refused = true;
        message = m_context.lastErrorText;
        return;
    }
  }

  // M+ and M- form the sum before the line is printed, so an overflow of the
  // memory is an ordinary error: state 5 and only the error line.
  bool memoryOperation() {
    Num memory = N.Memory;
    if (E == MemoryStore) {
      memory = B.Value;
    } else if (E == MemoryAdd || E == MemorySubtract) {
      const auto sum = checkedAdd(N.Memory, E == MemoryAdd ? B.Value : -B.Value);
      if (!sum.ok()) {
        enterError(sum.error);
        return false;
      }
      memory = sum.value;
    } else {
      assert(E == MemoryClear);
      memory = 0;
    }
    lineOfB(B.Value);  // the line keeps the memory as it was before the event
    N.Memory = memory;
    return true;
  }

  void clearAndMemory() {
    if (N.IsClear() && E != MemoryClear) {
      refused = true;
      return;
    }
    if (E == ClearAll) {
      N.Reset();
      emitLine(bWith(csResult, B.LineOp), 0);
      return;
    }
    memoryOperation();
  }

  BasicTapeSink<Num>& m_tape;
  const std::size_t m_logCount;
  const LineSelection m_selection;
  EngineContext& m_context;
};

}  // namespace

template <class Num>
MachineResult Machine(TCalcEvent event, BasicCalcState<Num>& state, BasicTapeSink<Num>& tape,
                      std::size_t eventLogCount, LineSelection selection, EngineContext& context) {
  state.LineOp = event;
  // A digit typed into a number changes the number and nothing else: no line, no
  // message, and nothing of the state before it is read again, so it needs no
  // copy of that state. It is the step that runs most.
  if (isDigit(event) && isTypingState(state.State)) {
    const std::int32_t before = state.State;
    MachineResult result;
    result.refused = !state.AppendDigit(event, context);
    followText(state, before, context);
    return result;
  }
  // The same holds for the separator typed into a whole number, and for a
  // binary operator after a typed number once its pending operation computed:
  // the number's line is the state as it stands, and the state then takes the
  // result. A failed operation takes the Step below, with its error line.
  if (event == DecimalPoint && state.State == csEntry) {
    state.AppendPoint(context);
    state.State = csFraction;
    return {};
  }
  if (isBinaryOperator(event) && isTypingState(state.State)) {
    const auto x = ApplyBinary(state.PendingOp, state.Operand, state.Value, state.Value);
    if (x.ok()) {
      const Num typed = state.Value;
      emitLineOf(tape, state, typed, eventLogCount, selection);
      state.SetValue(x.value, context);
      state.Operand = typed;
      state.PendingOp = event;
      state.State = csOperator;
      return {};
    }
  }
  Step<Num> step(event, state, tape, eventLogCount, selection, context);
  step.run();
  state = std::move(step.N);

  MachineResult result;
  result.refused = step.refused;
  if (!step.message.empty()) {
    result.failed = true;
    if (context.lastErrorText.empty()) {
      step.emitLine(state, 0);
      context.lastErrorText = step.message;
    }
    result.message = std::move(step.message);
  }
  return result;
}

template <class Num>
std::string displayText(const MachineResult& result, const BasicCalcState<Num>& state,
                        const EngineContext& context) {
  return result.failed ? result.message : state.displayText(context);
}

template MachineResult Machine(TCalcEvent, TCalcState&, TapeSink&, std::size_t, LineSelection,
                               EngineContext&);
template MachineResult Machine(TCalcEvent, DecimalCalcState&, DecimalTapeSink&, std::size_t,
                               LineSelection, EngineContext&);
template std::string displayText(const MachineResult&, const TCalcState&, const EngineContext&);
template std::string displayText(const MachineResult&, const DecimalCalcState&,
                                 const EngineContext&);
