#pragma once

// FIXME: remove once the core key map (app/keymap.h) is merged; until then the
// shell builds against these stand-ins of its types.
#if __has_include("app/keymap.h")
#include "app/keymap.h"
#else
enum class KeyModifiers { None, Shift, Ctrl, Other };
#endif
