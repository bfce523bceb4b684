// SPDX-License-Identifier: GPL-3.0-or-later
// Commands for the conversion data.
#include <ostream>

#include "cli/clisession.h"
#include "cli/conversionlisting.h"
#include "cli/terminaltext.h"

// Each entry pairs a command name with its help line and a handler. Both handlers reject a wrong
// number of words with CliError before they touch the conversion list.
std::vector<CliCommand> conversionCommands() {
  return {
      {"units", "units             print every category and its units",
       [](CliSession& s, const CommandArgs& a) {
         if (!a.words.empty()) throw CliError(":units takes no arguments");
         // unitsListing already ends each category with a line break, so unlike :factor no '\n' is
         // added here.
         s.out() << terminalText(unitsListing(s.conversionList()));
       }},
      {"factor", "factor CATEGORY FROM TO   print the factor of a conversion",
       [](CliSession& s, const CommandArgs& a) {
         if (a.words.size() != 3) throw CliError(":factor needs CATEGORY, FROM and TO");
         s.out() << terminalText(
                        factorByNames(s.conversionList(), a.words[0], a.words[1], a.words[2]))
                 << '\n';
       }},
  };
}
