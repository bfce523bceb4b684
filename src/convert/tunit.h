#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/number.h"

class TUnit;

// One conversion from a unit to another: the factor text (a letter x, d or s and
// a number), the unit it leads to, and the factor's letter and number as read
// from the text (kept so that deriving does not read the same text again and
// again).
struct UnitLink {
  std::string factor;
  TUnit* target = nullptr;
  char letter = '\0';  // the factor's first letter in lower case; '\0' for an empty text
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

  // The link to `target`, or nullptr.
  const UnitLink* linkTo(const TUnit* target) const;
  // The position of the link to `target` in Links, or -1.
  std::ptrdiff_t linkIndex(const TUnit* target) const;

  int serial() const { return m_serial; }

  // Makes room for `count` links in all, so that adding up to that many moves
  // nothing.
  void reserveLinks(std::size_t count);

  std::string Name;  // as read from the data file: lower case, may hold spaces
  std::vector<UnitLink> Links;

 private:
  void appendLink(UnitLink link);
  void rehash(std::size_t slotCount);

  int m_serial;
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
