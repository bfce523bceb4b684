// SPDX-License-Identifier: GPL-3.0-or-later
#include "tunit.h"

#include <algorithm>
#include <bit>

namespace {

// The target's hash: its address times the golden ratio (Fibonacci hashing).
// The top bits choose the first slot to probe, the low half is kept in the slot.
std::uint64_t hashOf(const TUnit* target) {
  return std::uint64_t(reinterpret_cast<std::uintptr_t>(target)) * 0x9E3779B97F4A7C15ull;
}

}  // namespace

bool TUnit::AddLink(TUnit* to, const std::string& factor, Extended number) {
  // The first declared link to a target wins. Later ones are ignored.
  if (to == this || linkTo(to)) return false;
  appendLink(to, factor, number);
  return true;
}

bool TUnit::AddInverseLink(TUnit* to, const std::string& factor, Extended number) {
  // The letter is flipped with its case kept, and the number is stored unchanged. Foot to inch
  // "x12" gives inch the link "d12" back to foot.
  if (to == this || linkTo(to) || factor.empty()) return false;
  std::string inverse = factor;
  switch (inverse[0]) {
    case 'd':
      inverse[0] = 'x';
      break;
    case 'x':
      inverse[0] = 'd';
      break;
    case 'D':
      inverse[0] = 'X';
      break;
    case 'X':
      inverse[0] = 'D';
      break;
    default:
      return false;
  }
  appendLink(to, inverse, number);
  return true;
}

const UnitLink* TUnit::linkTo(const TUnit* target) const {
  const std::ptrdiff_t index = linkIndex(target);
  return index < 0 ? nullptr : &Links[std::size_t(index)];
}

std::ptrdiff_t TUnit::linkIndex(const TUnit* target) const {
  if (m_slots.empty()) return -1;
  const std::size_t mask = m_slots.size() - 1;
  const std::uint64_t hash = hashOf(target);
  const auto check = std::uint32_t(hash);
  // The slot count is a power of two, so popcount(mask) is its base-2 logarithm, and the hash's
  // top bits pick the start. Linear probing stops at a slot with a negative index. The table is
  // kept at most half full, so such a slot always exists.
  for (std::size_t slot = std::size_t(hash >> (64 - std::popcount(mask)));;
       slot = (slot + 1) & mask) {
    const Slot& s = m_slots[slot];
    if (s.index < 0) return -1;
    // The stored low 32 bits filter most mismatches before Links is touched.
    if (s.check == check && Links[std::size_t(s.index)].target == target) return s.index;
  }
}

void TUnit::reserveLinks(std::size_t count) {
  if (count > Links.size()) {
    // A derived factor text has up to 19 digits, a decimal separator and
    // perhaps an exponent: 24 bytes is a fair guess for texts to come.
    const std::size_t averageText =
        std::max<std::size_t>(24, Links.empty() ? 0 : m_texts.size() / Links.size() + 1);
    m_texts.reserve(m_texts.size() + (count - Links.size()) * averageText);
  }
  Links.reserve(count);
  // Keeps at least twice as many slots as the expected links.
  if (count * 2 > m_slots.size()) rehash(count * 2);
}

void TUnit::appendLink(TUnit* to, std::string_view factor, Extended number) {
  // The table grows before the insert would make it more than half full. It starts at 8 slots and
  // then doubles: with 4 links in 8 slots, a fifth gives 10 > 8 and 16 slots.
  if ((Links.size() + 1) * 2 > m_slots.size()) rehash(std::max<std::size_t>(8, m_slots.size() * 2));
  const std::size_t mask = m_slots.size() - 1;
  const std::uint64_t hash = hashOf(to);
  std::size_t slot = std::size_t(hash >> (64 - std::popcount(mask)));
  while (m_slots[slot].index >= 0) slot = (slot + 1) & mask;
  m_slots[slot] = {std::int32_t(Links.size()), std::uint32_t(hash)};
  // A link stores an offset and length into m_texts rather than a pointer, so growing m_texts does
  // not invalidate earlier links.
  Links.push_back({to, std::uint32_t(m_texts.size()), std::uint32_t(factor.size()), number});
  m_texts.append(factor);
}

void TUnit::rehash(std::size_t slotCount) {
  // bit_ceil makes the count a power of two so the mask works. Every link is reinserted in Links
  // order.
  m_slots.assign(std::bit_ceil(slotCount), Slot{});
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t i = 0; i < Links.size(); ++i) {
    const std::uint64_t hash = hashOf(Links[i].target);
    std::size_t slot = std::size_t(hash >> (64 - std::popcount(mask)));
    while (m_slots[slot].index >= 0) slot = (slot + 1) & mask;
    m_slots[slot] = {std::int32_t(i), std::uint32_t(hash)};
  }
}
