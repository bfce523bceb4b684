// Commands for the conversion data.
#include "cli/clisession.h"

std::vector<CliCommand> ConversionCommands() { return {}; }
