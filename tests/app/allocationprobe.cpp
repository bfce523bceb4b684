// SPDX-License-Identifier: GPL-3.0-or-later
#include "allocationprobe.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Allocations still to succeed before the failure; negative when none is armed.
std::atomic<long long> g_successesLeft{-1};
std::atomic<bool> g_failed{false};

// g_heldBytes sums the usable size of every live block. A HeapPeak stores the held amount at its
// creation in g_peakStart, and g_peakBytes records the highest amount above that.
std::atomic<long long> g_heldBytes{0};
std::atomic<long long> g_peakStart{0};
std::atomic<long long> g_peakBytes{0};
std::atomic<bool> g_measuring{false};

void* allocate(std::size_t size) {
  // Unarmed, the counter stays negative and is left alone. Armed with 2, the third call takes it
  // from 0 to -1 and throws, and later calls see a negative counter and succeed.
  if (g_successesLeft.load() >= 0 && g_successesLeft.fetch_sub(1) == 0) {
    g_failed = true;
    throw std::bad_alloc();
  }
  // Size 0 asks malloc for one byte, since new must return a non-null pointer.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  // The usable size is counted rather than size, because release can learn only that amount.
  const long long held = g_heldBytes += static_cast<long long>(malloc_usable_size(p));
  if (g_measuring) {
    const long long above = held - g_peakStart;
    long long peak = g_peakBytes;
    // Raises the peak only when higher. A failed exchange reloads peak and the loop tests again.
    while (above > peak && !g_peakBytes.compare_exchange_weak(peak, above)) {
    }
  }
  return p;
}

void release(void* p) {
  if (p == nullptr) return;
  g_heldBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
// The non-throwing forms (std::stable_sort's buffer uses them) must come from
// the same pair, or a block is freed by another allocator than its own.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

// g_failed is reset before arming, so happened() reports only this object's failure.
FailingAllocation::FailingAllocation(std::size_t successes) {
  g_failed = false;
  g_successesLeft = static_cast<long long>(successes);
}

FailingAllocation::~FailingAllocation() { g_successesLeft = -1; }

bool FailingAllocation::happened() const { return g_failed; }

HeapPeak::HeapPeak() {
  g_peakStart = g_heldBytes.load();
  g_peakBytes = 0;
  g_measuring = true;
}

HeapPeak::~HeapPeak() { g_measuring = false; }

std::size_t HeapPeak::bytes() const { return static_cast<std::size_t>(g_peakBytes.load()); }
