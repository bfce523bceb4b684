// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Intel's decimal floating-point math library as the engine uses it: arguments
// by value, the rounding mode and the status flags as arguments of each call
// (its build libbidgcc000). Only the decimal arithmetic's own files include it:
// the header defines many names of its own.
#define DECIMAL_CALL_BY_REFERENCE 0
#define DECIMAL_GLOBAL_ROUNDING 0
#define DECIMAL_GLOBAL_EXCEPTION_FLAGS 0
#include <bid_conf.h>
#include <bid_functions.h>

#include "decimal128.h"

BID_UINT128 decimalBits(Decimal128 x);
Decimal128 decimalOf(BID_UINT128 b);
