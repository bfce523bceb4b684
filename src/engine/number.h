#pragma once

#include <limits>

// Every number of the calculator is an x87 80-bit extended value. It is never
// narrowed to double: the display, the tape and the files all see these values.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Numarill needs the 80-bit extended format (64-bit mantissa)");
