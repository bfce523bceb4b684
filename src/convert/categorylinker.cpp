// SPDX-License-Identifier: GPL-3.0-or-later
#include "categorylinker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/numarillerror.h"

namespace {

bool composes(char op) { return op == 'x' || op == 'd'; }

int letterSlot(char op) { return op == 'x' ? 0 : 1; }

}  // namespace

void LinkBudget::takeLink() {
  if (links == 0)
    throw NumarillError("The conversion data needs more than " + std::to_string(kMaxLinks) +
                        " links between its units");
  --links;
}

void LinkBudget::takeSteps(std::uint64_t count, const std::string& category) {
  if (count > steps)
    throw NumarillError("Linking the units of the category \"" + category + "\" takes more than " +
                        std::to_string(kMaxSteps) + " steps");
  steps -= count;
}

template <typename Better>
void CategoryLinker::TopTwo::offer(Extended value, int target, Better better) {
  if (first.target < 0 || better(value, first.value)) {
    second = first;
    first = {value, target};
  } else if (second.target < 0 || better(value, second.value)) {
    second = {value, target};
  }
}

const CategoryLinker::Candidate* CategoryLinker::TopTwo::excluding(int target) const {
  if (first.target >= 0 && first.target != target) return &first;
  if (second.target >= 0 && second.target != target) return &second;
  return nullptr;
}

namespace {

// Whether composing a link (op1, a) with some link of the extremes' unit fails,
// leaving out its link to `exclude`. It follows FactorText::composeValue: equal
// letters multiply, which fails only on an overflow and worst for the largest
// magnitude; mixed letters divide the larger number by the smaller, which fails
// on a zero divisor or an overflow, worst for the largest number and for the
// smallest magnitude.
template <typename Extremes>
bool compositionMayFail(Extended a, const Extremes& same, const Extremes& mixed, int exclude) {
  if (const auto* c = same.largestMagnitude.excluding(exclude); c && std::isinf(a * c->value))
    return true;
  const auto* largest = mixed.largest.excluding(exclude);
  if (a == 0) return largest && largest->value >= 0;  // b / 0 for every b >= 0
  if (largest && largest->value >= a && std::isinf(largest->value / a)) return true;
  if (a > 0) {
    // Every b < a divides a; the smallest magnitude is the worst divisor. When
    // even that one is at least a in magnitude, no quotient exceeds 1.
    const auto* smallest = mixed.smallestMagnitude.excluding(exclude);
    if (smallest && smallest->value < a &&
        (smallest->value == 0 || std::isinf(a / smallest->value)))
      return true;
  }
  // For a < 0 every b < a divides a by a larger magnitude and cannot fail.
  return false;
}

}  // namespace

CategoryLinker::CategoryLinker(std::vector<TUnit*> units, std::string categoryName,
                               const RegionalSettings& regional, LinkBudget& budget)
    : m_units(std::move(units)),
      m_category(std::move(categoryName)),
      m_regional(regional),
      m_budget(&budget),
      m_state(m_units.size()),
      m_missingPlace(m_units.size(), -1) {
  for (std::size_t i = 0; i < m_units.size(); ++i)
    if (m_units[i]->serial() != int(i))
      throw std::logic_error("CategoryLinker: a unit's serial is not its place");
}

void CategoryLinker::run() {
  m_roomLeft = m_budget->links;
  findGroups();
  for (std::size_t u = 0; u < m_units.size(); ++u)
    for (const UnitLink& link : m_units[u]->Links) {
      if (m_state[std::size_t(link.target->serial())].group == m_state[u].group)
        ++m_state[u].groupLinks;
      offerExtremes(m_state[u], m_units[u]->letterOf(link), link);
    }
  while (pass() > 0) {
  }
}

void CategoryLinker::offerExtremes(UnitState& state, char op, const UnitLink& link) {
  if (!composes(op)) return;
  Extremes& e = state.extremes[letterSlot(op)];
  const int target = link.target->serial();
  const auto larger = [](Extended x, Extended y) { return x > y; };
  e.largest.offer(link.number, target, larger);
  e.largestMagnitude.offer(std::fabs(link.number), target, larger);
  e.smallestMagnitude.offer(link.number, target,
                            [](Extended x, Extended y) { return std::fabs(x) < std::fabs(y); });
}

// Groups of units joined by composing links: no path of x and d links leaves a
// group, so a unit linked to every other unit of its group can gain nothing.
void CategoryLinker::findGroups() {
  std::vector<int> parent(m_units.size());
  std::iota(parent.begin(), parent.end(), 0);
  const auto root = [&](int x) {
    while (parent[std::size_t(x)] != x) {
      parent[std::size_t(x)] = parent[std::size_t(parent[std::size_t(x)])];
      x = parent[std::size_t(x)];
    }
    return x;
  };
  for (const TUnit* unit : m_units)
    for (const UnitLink& link : unit->Links)
      if (composes(unit->letterOf(link)))
        parent[std::size_t(root(unit->serial()))] = root(link.target->serial());
  m_groupSize.assign(m_units.size(), 0);
  m_members.assign(m_units.size(), {});
  for (std::size_t u = 0; u < m_units.size(); ++u) {
    const int group = root(int(u));
    m_state[u].group = group;
    ++m_groupSize[std::size_t(group)];
    m_members[std::size_t(group)].push_back(m_units[u]);
  }
}

// Records a link just added to a unit: it is one of the load's links, it lies in
// the unit's group (derived links and their inverses always do), and it may be
// one of the unit's extremes.
void CategoryLinker::noteLink(int from, const UnitLink& link) {
  m_budget->takeLink();
  UnitState& state = m_state[std::size_t(from)];
  ++state.groupLinks;
  offerExtremes(state, m_units[std::size_t(from)]->letterOf(link), link);
}

int CategoryLinker::pass() {
  ++m_passes;
  int added = 0;
  for (std::size_t u = 0; u < m_units.size(); ++u) {
    const std::size_t linkCount = m_units[u]->Links.size();
    if (linkCount == 0) continue;
    const Walk walk = turnMayFail(int(u), linkCount) ? Walk::Literal : Walk::Incremental;
    added += turn(int(u), linkCount, walk);
  }
  return added;
}

// Whether any path of the turn of unit u fails to compose: for each of u's
// links, the target's extreme links of both letters, leaving out the way back.
bool CategoryLinker::turnMayFail(int u, std::size_t linkCount) {
  spend(linkCount);
  const TUnit* unit = m_units[std::size_t(u)];
  for (std::size_t i = 0; i < linkCount; ++i) {
    const UnitLink& link = unit->Links[i];
    const char op = unit->letterOf(link);
    if (!composes(op)) continue;
    const UnitState& v = m_state[std::size_t(link.target->serial())];
    const Extremes& same = v.extremes[letterSlot(op)];
    const Extremes& mixed = v.extremes[1 - letterSlot(op)];
    if (compositionMayFail(link.number, same, mixed, u)) return true;
  }
  return false;
}

int CategoryLinker::missingCount(int u) const {
  const UnitState& state = m_state[std::size_t(u)];
  return m_groupSize[std::size_t(state.group)] - 1 - state.groupLinks;
}

// One unit's turn in a pass over its first `linkCount` links. The incremental
// walk skips the paths this unit looked at in earlier turns: each of them either
// did not compose or led to a unit it has a link to now. It looks at a target's
// remaining links one by one, or, when the unit misses fewer units than that,
// looks up each missing unit among them instead; both make the links in the
// order of the target's list.
int CategoryLinker::turn(int u, std::size_t linkCount, Walk walk) {
  TUnit* unit = m_units[std::size_t(u)];
  UnitState& state = m_state[std::size_t(u)];
  state.seen.resize(linkCount);
  m_missingBuilt = false;
  int added = 0;
  for (std::size_t i = 0; i < linkCount; ++i) {
    if (walk == Walk::Incremental && missingCount(u) == 0) break;
    // Copies: the links of this unit grow below.
    const char op1 = unit->letterOf(unit->Links[i]);
    const Extended a = unit->Links[i].number;
    const TUnit* v = unit->Links[i].target;
    if (!composes(op1)) continue;
    const std::size_t vLinks = v->Links.size();
    const std::size_t start = walk == Walk::Literal ? 0 : state.seen[i];
    if (start >= vLinks) continue;
    spend(1);
    if (walk == Walk::Incremental && vLinks - start > 4 * std::size_t(missingCount(u))) {
      added += composeThroughMissing(u, op1, a, v, vLinks);
    } else {
      spend(vLinks - start);
      for (std::size_t j = start; j < vLinks; ++j) {
        // v gains no link during this turn except one back to this unit, so
        // its list stays in place.
        const UnitLink& second = v->Links[j];
        TUnit* w = second.target;
        const char op2 = v->letterOf(second);
        if (w == unit || !composes(op2)) continue;
        if (walk == Walk::Literal) {
          // Composed for every path, linked or not, as the passes are written:
          // a failure here is the load's first.
          const FactorText::Composed composed =
              FactorText::composeValue(op1, a, op2, second.number);
          if (unit->linkTo(w)) continue;
          makeLink(u, w, composed);
        } else {
          if (unit->linkTo(w)) continue;
          makeLink(u, w, FactorText::composeValue(op1, a, op2, second.number));
        }
        ++added;
      }
    }
    state.seen[i] = std::uint32_t(vLinks);
  }
  if (m_missingBuilt)
    for (const TUnit* w : m_missing) m_missingPlace[std::size_t(w->serial())] = -1;
  return added;
}

int CategoryLinker::composeThroughMissing(int u, char op1, Extended a, const TUnit* v,
                                          std::size_t vLinks) {
  if (!m_missingBuilt) buildMissing(u);
  spend(m_missing.size());
  m_found.clear();
  for (const TUnit* w : m_missing) {
    const std::ptrdiff_t place = v->linkIndex(w);
    if (place >= 0 && std::size_t(place) < vLinks &&
        composes(v->letterOf(v->Links[std::size_t(place)])))
      m_found.push_back(std::size_t(place));
  }
  std::sort(m_found.begin(), m_found.end());
  spend(m_found.size());
  for (std::size_t place : m_found) {
    const UnitLink& second = v->Links[place];
    makeLink(u, second.target,
             FactorText::composeValue(op1, a, v->letterOf(second), second.number));
  }
  return int(m_found.size());
}

void CategoryLinker::buildMissing(int u) {
  const TUnit* unit = m_units[std::size_t(u)];
  const std::vector<TUnit*>& members = m_members[std::size_t(m_state[std::size_t(u)].group)];
  spend(members.size());
  m_missing.clear();
  for (TUnit* w : members) {
    if (w == unit || unit->linkTo(w)) continue;
    m_missingPlace[std::size_t(w->serial())] = int(m_missing.size());
    m_missing.push_back(w);
  }
  m_missingBuilt = true;
}

// Makes the link from unit u to w with the composed factor, and its inverse.
// The number of a derived link is that of its text, as written; near the top of
// the range the rounded text may not read back, and the load then fails as it
// would when the text is next read.
void CategoryLinker::makeLink(int u, TUnit* w, const FactorText::Composed& composed) {
  TUnit* unit = m_units[std::size_t(u)];
  const std::string text = FactorText::text(composed, m_regional);
  const std::optional<Extended> number = FactorText::number(text, m_regional.decimalSeparator);
  if (!number) throw NumarillError(FactorText::invalidNumberMessage(text.substr(1)));
  makeRoom(unit);
  unit->AddLink(w, text, *number);
  noteLink(u, unit->Links.back());
  if (m_missingBuilt) {
    // Take w out of the missing units: the last one takes its place.
    const int place = m_missingPlace[std::size_t(w->serial())];
    if (place >= 0) {
      TUnit* last = m_missing.back();
      m_missing[std::size_t(place)] = last;
      m_missingPlace[std::size_t(last->serial())] = place;
      m_missing.pop_back();
      m_missingPlace[std::size_t(w->serial())] = -1;
    }
  }
  makeRoom(w);
  if (w->AddInverseLink(unit, text, *number)) noteLink(w->serial(), w->Links.back());
}

// Before a unit's list grows, makes room for every link it can still gain: one
// to each unit of its group it has no link to. That is where a category
// usually ends, and growing each list once instead of by doubling spares the
// copies and the outgrown buffers. All the room given stays within the links
// the load may still make, so a group that gains little costs little.
void CategoryLinker::makeRoom(TUnit* unit) {
  if (unit->Links.size() < unit->Links.capacity()) return;
  const auto room = std::uint64_t(missingCount(unit->serial()));
  if (room <= 1 || room > m_roomLeft) return;
  m_roomLeft -= room;
  unit->reserveLinks(unit->Links.size() + std::size_t(room));
}
