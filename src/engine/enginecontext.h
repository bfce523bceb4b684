// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "number.h"
#include "numberformat.h"
#include "regionalsettings.h"

// What the engine works with beside the calculator state: the regional number
// conventions, the display format FixFloat, and the message of the error that put
// the calculator into the error state. The engine reads the first two whenever it
// converts or formats a number and keeps the message here between steps.
//
// Nothing of this is process-wide: the controller owns one context, and every
// other user of the engine (the replay that checks a tape against its log, the
// text export of a tape file, a test) makes its own, so that none of them ever
// disturbs another.
struct EngineContext {
  RegionalSettings regional;
  DisplayMode fixFloat = DisplayMode::Float;
  // The message of the error that put the calculator into state 5; empty
  // otherwise. Tape editing clears it when it cuts the tape or starts a new tape.
  std::string lastErrorText;

  bool operator==(const EngineContext&) const = default;
};

// FormatNumber in the context's display mode and regional settings: how the
// display and the tape show a number.
inline std::string FormatValue(Extended x, const EngineContext& context) {
  return FormatNumber(context.fixFloat, x, context.regional);
}
inline std::string FormatValue(Decimal128 x, const EngineContext& context) {
  return FormatNumber(context.fixFloat, x, context.regional);
}
