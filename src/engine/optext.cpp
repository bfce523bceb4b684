// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine.h"

// Returns the short text of a line operator code: the groups from 10 hold arithmetic operators,
// from 20 sign, root and reciprocal, from 30 clear and memory keys, from 40 result markers, then
// percent and memory recall.
const char* OpText(std::int32_t lineOp) {
  switch (lineOp) {
    case 10:
      return "/";
    case 11:
      return "*";
    case 12:
      return "-";
    case 13:
      return "+";
    case 14:
      return "^";
    case 20:
      return "\u00B1";  // ±
    case 21:
      return "sqrt";
    case 22:
      return "1/x";
    case 30:
      return "C";
    case 31:
      return "CA";
    case 32:
      return "MC";
    case 33:
      return "MS";
    case 34:
      return "M+";
    case 35:
      return "M-";
    case 40:
      return "=";
    case 41:
      return "T";
    case 42:
      return "ERR";
    case 51:
      return "%";
    case 52:
      return "MR";
    // Any code not listed gives an empty string, never a null pointer.
    default:
      return "";
  }
}
