// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/enginecontext.h"
#include "engine/tapeline.h"

class TapeList;

// Folds a UTF-8 text for a comparison that ignores case: ASCII, the Latin
// letters of Latin-1 and Latin Extended-A, Greek and Cyrillic capitals become
// their small letters. Bytes that are no valid UTF-8 stay as they are.
std::string foldCase(std::string_view text);

// The number a shown or typed text stands for, with the regional separators:
// the thousands separators, blanks and the currency symbol are left out, and
// parentheses or a trailing minus make it negative. Empty when it is none.
std::optional<Extended> numberOfShownText(std::string_view text, const RegionalSettings& regional);

// What the user looks for on the tape, read once: the text folded for the
// notes and operators, and the number it stands for when it is one, typed or as
// shown ("1250", "1,250.00", "$1,250.00", "(12.50)").
class TapeSearch {
 public:
  TapeSearch(std::string_view text, const RegionalSettings& regional);

  bool empty() const { return m_folded.empty(); }
  // A line matches when its number as the context shows it is the number
  // looked for, when its operator text is the text (case ignored: "t" finds
  // totals), or when its note holds the text anywhere (case ignored).
  bool matches(const TapeLine& line, std::string_view note, const EngineContext& context) const;

 private:
  std::string m_folded;
  std::optional<Extended> m_number;
};

enum class FindDirection { Next, Previous };

struct FoundLine {
  int line = -1;
  // The search went past the end of the tape (Next) or its start (Previous).
  bool wrapped = false;

  bool operator==(const FoundLine&) const = default;
};

// The next (or previous) matching line after (before) line `from`, going round
// the tape's end once; `from` itself is looked at last. From -1 the search
// starts at the first (or the last) line. Empty when no line matches.
std::optional<FoundLine> findTapeLine(const TapeList& tape, const EngineContext& context,
                                      const TapeSearch& search, int from, FindDirection direction);
