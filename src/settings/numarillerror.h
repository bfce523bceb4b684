#pragma once

// The project error type lives in the engine, the lowest layer, so that every
// subsystem can raise it. This header stays for the includes that still name it.
#include "engine/numarillerror.h"
