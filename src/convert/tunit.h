#pragma once

#include <string>
#include <vector>

class TUnit;

// One conversion from a unit to another: the factor text (a letter x, d or s and
// a number) and the unit it leads to.
struct UnitLink {
  std::string factor;
  TUnit* target = nullptr;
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
  // whether a link was added.
  bool AddLink(TUnit* to, const std::string& factor);
  // Adds the inverse of a link from `to` to this unit: the letter x becomes d
  // and d becomes x, the number stays. Texts with any other letter (the special
  // codes above all) have no inverse and add nothing. Returns whether a link was
  // added.
  bool AddInverseLink(TUnit* to, const std::string& factor);

  // The link to `target`, or nullptr.
  const UnitLink* linkTo(const TUnit* target) const;

  std::string Name;  // as read from the data file: lower case, may hold spaces
  std::vector<UnitLink> Links;
};
