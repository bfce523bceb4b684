#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/number.h"

class TUnit;

// One conversion from a unit to another: the factor text (a letter x, d or s and
// a number), the unit it leads to, and the factor's number as read from the text
// (kept so that deriving does not read the same text again and again).
struct UnitLink {
  std::string factor;
  TUnit* target = nullptr;
  Extended number = 0;
};

// One unit of measure within one category. The unit owns its list of links but
// not the units they point to (those belong to the category). A unit never links
// to itself and links to one target at most once: the first link made to a
// target stays, later attempts change nothing.
class TUnit {
 public:
  explicit TUnit(std::string name) : Name(std::move(name)) {}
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

  std::string Name;  // as read from the data file: lower case, may hold spaces
  std::vector<UnitLink> Links;

 private:
  std::unordered_map<const TUnit*, std::size_t> m_linkIndex;  // target -> index in Links
};
