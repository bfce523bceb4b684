// SPDX-License-Identifier: GPL-3.0-or-later
#include "literalpasses.h"

#include "base/numarillerror.h"
#include "convert/factortext.h"

namespace {

// One pass; returns the number of links it added.
int literalPass(const std::vector<TUnit*>& units, const RegionalSettings& regional) {
  int added = 0;
  for (TUnit* u : units) {
    const std::size_t uLinks = u->Links.size();
    for (std::size_t i = 0; i < uLinks; ++i) {
      const std::string t1(u->factorOf(u->Links[i]));
      TUnit* v = u->Links[i].target;
      if (!FactorText::composes(t1)) continue;
      const std::size_t vLinks = v->Links.size();
      for (std::size_t j = 0; j < vLinks; ++j) {
        const std::string t2(v->factorOf(v->Links[j]));
        TUnit* w = v->Links[j].target;
        if (w == u || !FactorText::composes(t2)) continue;
        // Every path is composed, whether it makes a link or not.
        const std::string t = FactorText::compose(t1, t2, regional);
        if (u->linkTo(w)) continue;
        // The number of a new link is that of its text, which must read back.
        const std::optional<Extended> number = FactorText::number(t, regional.decimalSeparator);
        if (!number) throw NumarillError(FactorText::invalidNumberMessage(t.substr(1)));
        if (u->AddLink(w, t, *number)) {
          ++added;
          w->AddInverseLink(u, t, *number);
        }
      }
    }
  }
  return added;
}

}  // namespace

int runLiteralPasses(const std::vector<TUnit*>& units, const RegionalSettings& regional) {
  int passes = 1;
  while (literalPass(units, regional) > 0) ++passes;
  return passes;
}
