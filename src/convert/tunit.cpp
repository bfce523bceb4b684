#include "tunit.h"

bool TUnit::AddLink(TUnit* to, const std::string& factor, Extended number) {
  if (to == this || linkTo(to)) return false;
  m_linkIndex.emplace(to, Links.size());
  Links.push_back({factor, to, number});
  return true;
}

bool TUnit::AddInverseLink(TUnit* to, const std::string& factor, Extended number) {
  if (to == this || linkTo(to) || factor.empty()) return false;
  std::string inverse = factor;
  switch (inverse[0]) {
    case 'd': inverse[0] = 'x'; break;
    case 'x': inverse[0] = 'd'; break;
    case 'D': inverse[0] = 'X'; break;
    case 'X': inverse[0] = 'D'; break;
    default: return false;
  }
  m_linkIndex.emplace(to, Links.size());
  Links.push_back({std::move(inverse), to, number});
  return true;
}

const UnitLink* TUnit::linkTo(const TUnit* target) const {
  const auto found = m_linkIndex.find(target);
  return found == m_linkIndex.end() ? nullptr : &Links[found->second];
}
