// Commands for the conversion data.
#include <ostream>

#include "cli/clisession.h"
#include "cli/terminaltext.h"
#include "convert/conversionlisting.h"

std::vector<CliCommand> ConversionCommands() {
  return {
      {"units", "units             print every category and its units",
       [](CliSession& s, const CommandArgs& a) {
         if (!a.words.empty()) throw CliError(":units takes no arguments");
         s.out() << TerminalText(unitsListing(s.conversionList()));
       }},
      {"factor", "factor CATEGORY FROM TO   print the factor of a conversion",
       [](CliSession& s, const CommandArgs& a) {
         if (a.words.size() != 3) throw CliError(":factor needs CATEGORY, FROM and TO");
         s.out() << TerminalText(
                        factorByNames(s.conversionList(), a.words[0], a.words[1], a.words[2]))
                 << '\n';
       }},
  };
}
