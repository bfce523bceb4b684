#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/regionalsettings.h"

// Runs numarill-cli with its arguments (without the program name) and streams,
// so tests can run it in-process. `programPath` locates the files beside the
// program. Returns the exit status: 0, 1 when a line or command failed in
// non-interactive use or `out` could not be written, 2 for bad options.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err, bool stdinIsTerminal, const RegionalSettings& locale,
           const std::string& programPath);
