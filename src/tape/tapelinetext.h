#pragma once

#include <string>

#include "engine/enginecontext.h"
#include "engine/tapeline.h"

// One tape line as text: its number in the context's display format, a tab, and
// its operator's text ("12.50\t+"). The text export, the tape's text and the
// plain text of a copy are made of these lines, so they always agree.
std::string tapeLineText(const TapeLine& line, const EngineContext& context);
