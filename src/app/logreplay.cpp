// SPDX-License-Identifier: GPL-3.0-or-later
#include "logreplay.h"

#include "engine/machine.h"

namespace {

// A tape sink that appends every emitted line to the caller's vector. lastLineOp and setLastLineOp
// use back(), so they need at least one recorded line.
class LineRecorder : public UnseenTapeSink {
 public:
  explicit LineRecorder(std::vector<TCalcState>& lines) : m_lines(lines) {}
  void appendLine(const TCalcState& line) override { m_lines.push_back(line); }
  int count() const override { return int(m_lines.size()); }
  std::int32_t lastLineOp() const override { return m_lines.back().LineOp; }
  void setLastLineOp(std::int32_t lineOp) override { m_lines.back().LineOp = lineOp; }

 private:
  std::vector<TCalcState>& m_lines;
};

}  // namespace

ReplayedTape replayEventLog(std::span<const TCalcEvent> log, const EngineContext& format) {
  // Only the number conventions and display format are taken from the given context. The third
  // member starts value-initialised.
  EngineContext context{format.regional, format.fixFloat, {}};
  ReplayedTape replayed;
  LineRecorder tape(replayed.lines);
  for (std::size_t i = 0; i < log.size(); ++i)
    Machine(log[i], replayed.state, tape, i, LineSelection::Keep, context);
  return replayed;
}

bool tapeMatchesLog(const Controller& controller) {
  const ReplayedTape replayed = replayEventLog(controller.EventLog(), controller.engine());
  // Comparing the counts first keeps the indexing into replayed.lines in range.
  if (int(replayed.lines.size()) != controller.tape().count()) return false;
  for (int i = 0; i < controller.tape().count(); ++i)
    if (!(TapeLine::Of(replayed.lines[std::size_t(i)]) == controller.tape().line(i))) return false;
  return true;
}
