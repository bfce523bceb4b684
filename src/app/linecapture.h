// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/calcevent.h"
#include "engine/tapesink.h"

// A tape for a replay that only needs the state it leads to: it counts the lines
// the replay emits and keeps the whole snapshot of one of them (`wanted`; -1
// keeps none).
class LineCapture : public UnseenTapeSink {
 public:
  LineCapture(int count, int wanted) : m_count(count), m_wanted(wanted) {}
  void appendLine(const TCalcState& line) override {
    if (m_count++ == m_wanted) m_line = line;
  }
  int count() const override { return m_count; }
  // The operator of an earlier line is the tape's own business: the replay only
  // needs the state it leads to.
  std::int32_t lastLineOp() const override { return CalcEvent::NoOperator; }
  void setLastLineOp(std::int32_t) override {}
  bool done() const { return m_wanted >= 0 && m_count > m_wanted; }
  const TCalcState& line() const { return m_line; }

 private:
  int m_count;
  const int m_wanted;
  TCalcState m_line;
};
