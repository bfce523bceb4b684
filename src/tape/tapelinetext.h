// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "engine/enginecontext.h"
#include "engine/tapeline.h"

// One tape line as text: its number in the context's display format, a tab, and
// its operator's text ("12.50\t+"), then, when the line has a note, a second tab
// and the note ("12.50\t+\trent"). The text export, the tape's text and the
// plain text of a copy are made of these lines, so they always agree.
std::string tapeLineText(const TapeLine& line, const EngineContext& context,
                         std::string_view note = {});
