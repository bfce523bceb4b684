// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/regionalsettings.h"
#include "factortext.h"
#include "tunit.h"

// What one load of the conversion data may still spend; the categories of the
// load share it. Both bounds stop a hostile file, never real data.
struct LinkBudget {
  // Links every unit of the load may hold together, declared and derived. A
  // category of n units ends with n × (n - 1) links of some 80 bytes each, so
  // the bound lets two categories of a thousand units load (in about 170 MB) and
  // keeps a file from taking all memory.
  static constexpr std::uint64_t kMaxLinks = 2'000'000;
  // Steps of deriving (a link looked at, a unit checked), a second or so of
  // work. A category of a thousand units declared as a star or a chain takes
  // two or three million, one declared as a random tree some fifty million. A
  // file made to need pass after pass (shortcuts barred by special links)
  // stops here.
  static constexpr std::uint64_t kMaxSteps = 200'000'000;

  std::uint64_t links = kMaxLinks;
  std::uint64_t steps = kMaxSteps;

  // Takes one link; raises the "needs more than ... links" error past the bound.
  void takeLink();
  // Takes derivation steps for the category named; raises the "takes more than
  // ... steps" error past the bound.
  void takeSteps(std::uint64_t count, const std::string& category);
};

// Derives the links of one category that the data file leaves out.
//
// The result is that of derivation passes run until a pass adds no link. A pass
// takes each unit U in unit-list order; for each link U to V that U had when its
// turn began, and for each link V to W that V had then (W not U), it composes the
// two factor texts into one for U to W. When U has no link to W yet, that text
// becomes U's link to W and its inverse W's link to U; an existing link is never
// replaced, so the first path met wins. Only multiplying (x) and dividing (d)
// links compose.
//
// Followed literally, a pass looks at every path of two links, about the cube of
// the unit count, and repeats that work in every pass. The linker looks at each
// path once: a unit remembers, for each of its links, how many of the target's
// links it has composed with already, and a unit that is linked to every unit it
// can reach is done. A star or a chain of n units thus costs about n × n steps.
// The links made, their texts, their order in every list and the passes counted
// are those of the literal passes.
//
// A composition fails on a zero factor (division by zero) or an overflow, and the
// first failure in the order of the literal passes ends the load with its
// message, also when the composition would not have made a link. Before a unit's
// turn the linker asks the few extreme links of each target whether any path of
// the turn fails; only then is the turn walked path by path, as written, to meet
// the same first failure.
class CategoryLinker {
 public:
  // `units` is the category's unit list; the serial of each unit must be its
  // place in it.
  CategoryLinker(std::vector<TUnit*> units, std::string categoryName,
                 const RegionalSettings& regional, LinkBudget& budget);

  // Runs the passes. Raises NumarillError on a failed composition, a derived text
  // that does not read back, or an exhausted budget.
  void run();

  // The passes run so far, the last one (which adds nothing) included.
  int passes() const { return m_passes; }

 private:
  // A link of a unit as the failure check keeps it: its number and its target.
  struct Candidate {
    Extended value = 0;
    int target = -1;
  };
  // The two links that rank first by one measure (two, so that one remains when
  // the path back to the turn's unit is left out).
  struct TopTwo {
    Candidate first, second;
    template <typename Better>
    void offer(Extended value, int target, Better better);
    const Candidate* excluding(int target) const;
  };
  // The links of one operation letter that decide whether a composition with
  // any of them fails.
  struct Extremes {
    TopTwo largest;           // by number
    TopTwo largestMagnitude;  // by absolute number
    TopTwo smallestMagnitude;
  };
  struct UnitState {
    int group = 0;       // units joined by x and d links, in either direction
    int groupLinks = 0;  // links to other units of the group
    // For each link of the unit: how many links of its target were composed
    // with it (or found linked already) in earlier turns.
    std::vector<std::uint32_t> seen;
    Extremes extremes[2];  // of the unit's x links, then of its d links
  };
  enum class Walk {
    Incremental,  // only paths not looked at before, only links not made yet
    Literal,      // every path of the turn composed, as written
  };

  void findGroups();
  static void offerExtremes(UnitState& state, char op, const UnitLink& link);
  void noteLink(int from, const UnitLink& link);
  int pass();
  bool turnMayFail(int u, std::size_t linkCount);
  int turn(int u, std::size_t linkCount, Walk walk);
  int composeThroughMissing(int u, char op1, Extended a, const TUnit* v, std::size_t vLinks);
  void buildMissing(int u);
  void makeLink(int u, TUnit* w, const FactorText::Composed& composed);
  int missingCount(int u) const;
  void makeRoom(TUnit* unit);
  void spend(std::uint64_t steps) { m_budget->takeSteps(steps, m_category); }

  std::vector<TUnit*> m_units;
  std::string m_category;
  RegionalSettings m_regional;
  LinkBudget* m_budget;
  std::vector<UnitState> m_state;
  std::vector<int> m_groupSize;                // by group
  std::vector<std::vector<TUnit*>> m_members;  // by group
  // The turn's units of the group that its unit has no link to, with each
  // one's place in the list (-1 when absent); built when a turn needs it.
  std::vector<TUnit*> m_missing;
  std::vector<int> m_missingPlace;
  bool m_missingBuilt = false;
  std::vector<std::size_t> m_found;  // scratch: places of new targets in a link list
  std::uint64_t m_roomLeft = 0;      // links that makeRoom() may still reserve
  int m_passes = 0;
};
