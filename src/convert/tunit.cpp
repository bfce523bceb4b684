#include "tunit.h"

bool TUnit::AddLink(TUnit* to, const std::string& factor) {
  if (to == this || linkTo(to)) return false;
  Links.push_back({factor, to});
  return true;
}

bool TUnit::AddInverseLink(TUnit* to, const std::string& factor) {
  if (to == this || linkTo(to) || factor.empty()) return false;
  std::string inverse = factor;
  switch (inverse[0]) {
    case 'd': inverse[0] = 'x'; break;
    case 'x': inverse[0] = 'd'; break;
    case 'D': inverse[0] = 'X'; break;
    case 'X': inverse[0] = 'D'; break;
    default: return false;
  }
  Links.push_back({std::move(inverse), to});
  return true;
}

const UnitLink* TUnit::linkTo(const TUnit* target) const {
  for (const UnitLink& link : Links)
    if (link.target == target) return &link;
  return nullptr;
}
