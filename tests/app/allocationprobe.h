// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// The test program's own operator new and delete, which can make one allocation
// fail as a program that runs out of memory sees it, and can measure how much
// heap memory a piece of code holds at its peak. Only the test programs that
// link allocationprobe.cpp have them.

// While it lives, the allocation after `successes` successful ones throws
// std::bad_alloc; the ones after it succeed again, as memory freed by the
// unwinding would let them.
class FailingAllocation {
 public:
  explicit FailingAllocation(std::size_t successes);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;

  // Whether the failure has happened yet.
  bool happened() const;
};

// While it lives, records the most heap memory held at once, counted from what
// was held when it was made.
class HeapPeak {
 public:
  HeapPeak();
  ~HeapPeak();
  HeapPeak(const HeapPeak&) = delete;
  HeapPeak& operator=(const HeapPeak&) = delete;

  std::size_t bytes() const;
};
