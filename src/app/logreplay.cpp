#include "logreplay.h"

#include "engine/machine.h"

namespace {

class LineRecorder : public TapeSink {
 public:
  explicit LineRecorder(std::vector<TCalcState>& lines) : m_lines(lines) {}
  void AppendLine(const TCalcState& line) override { m_lines.push_back(line); }
  int Count() const override { return int(m_lines.size()); }
  std::int32_t LastLineOp() const override { return m_lines.back().LineOp; }
  void SetLastLineOp(std::int32_t lineOp) override { m_lines.back().LineOp = lineOp; }
  void RedrawLine(int) override {}
  void ClearSelection() override {}
  void SetCurrent(int) override {}
  void SelectLine(int) override {}

 private:
  std::vector<TCalcState>& m_lines;
};

}  // namespace

ReplayedTape replayEventLog(std::span<const TCalcEvent> log, const EngineContext& format) {
  EngineContext context{format.regional, format.fixFloat, {}};
  ReplayedTape replayed;
  LineRecorder tape(replayed.lines);
  for (std::size_t i = 0; i < log.size(); ++i)
    Machine(log[i], replayed.state, tape, i, LineSelection::Keep, context);
  return replayed;
}

bool tapeMatchesLog(const Controller& controller) {
  const ReplayedTape replayed = replayEventLog(controller.EventLog(), controller.Engine());
  if (int(replayed.lines.size()) != controller.Tape().Count()) return false;
  for (int i = 0; i < controller.Tape().Count(); ++i)
    if (!(TapeLine::Of(replayed.lines[std::size_t(i)]) == controller.Tape().Line(i))) return false;
  return true;
}
