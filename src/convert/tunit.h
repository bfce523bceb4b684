// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/number.h"

class TUnit;

// One conversion from a unit to another: the unit it leads to, where its factor
// text (a letter x, d or s and a number) lies in the owning unit's text store
// (TUnit::factorOf() reads it), and the factor's number as read from the text
// (kept so that deriving does not read the same text again and again).
struct UnitLink {
  TUnit* target = nullptr;
  std::uint32_t textStart = 0;
  std::uint32_t textSize = 0;
  Extended number = 0;
};

// One unit of measure within one category. The unit owns its list of links but
// not the units they point to (those belong to the category). A unit never links
// to itself and links to one target at most once: the first link made to a
// target stays, later attempts change nothing.
class TUnit {
 public:
  // `serial` is the unit's place in its category in the order the data file
  // first names the units (0 for the first); deriving uses it to index units.
  explicit TUnit(std::string name, int serial = 0) : Name(std::move(name)), m_serial(serial) {}
  TUnit(const TUnit&) = delete;
  TUnit& operator=(const TUnit&) = delete;

  // Adds the link to `to` unless it is this unit or already linked. Returns
  // whether a link was added. `number` is the number of the factor text.
  bool AddLink(TUnit* to, const std::string& factor, Extended number = 0);
  // Adds the inverse of a link from `to` to this unit: the letter x becomes d
  // and d becomes x, the number stays. Texts with any other letter (the special
  // codes above all) have no inverse and add nothing. Returns whether a link was
  // added.
  bool AddInverseLink(TUnit* to, const std::string& factor, Extended number = 0);

  // The factor text of one of this unit's links, and its first letter in lower
  // case ('\0' for an empty text).
  std::string_view factorOf(const UnitLink& link) const {
    return std::string_view(m_texts).substr(link.textStart, link.textSize);
  }
  char letterOf(const UnitLink& link) const {
    if (link.textSize == 0) return '\0';
    const char c = m_texts[link.textStart];
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  }

  // The link to `target`, or nullptr.
  const UnitLink* linkTo(const TUnit* target) const;
  // The position of the link to `target` in Links, or -1.
  std::ptrdiff_t linkIndex(const TUnit* target) const;

  int serial() const { return m_serial; }

  // Makes room for `count` links in all, so that adding up to that many moves
  // nothing, unless their texts are unusually long.
  void reserveLinks(std::size_t count);

  std::string Name;  // as read from the data file: lower case, may hold spaces
  std::vector<UnitLink> Links;

 private:
  void appendLink(TUnit* to, std::string_view factor, Extended number);
  void rehash(std::size_t slotCount);

  int m_serial;
  // The factor texts of all links, one after the other. One buffer instead of a
  // string per link spares a category of a thousand units a million small
  // allocations.
  std::string m_texts;
  // Positions in Links by target: an open-addressing table whose size is a
  // power of two, at most half full. A slot holds the position and a few bits of
  // the target's hash, so that a probe rarely has to read the link itself; an
  // empty slot holds -1. Unlike a node-based map it costs a few bytes per link,
  // which matters for a category of a thousand units and its million links.
  struct Slot {
    std::int32_t index = -1;
    std::uint32_t check = 0;
  };
  std::vector<Slot> m_slots;
};
