// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/regionalsettings.h"

// Runs numarill-cli with its arguments (without the program name) and streams,
// so tests can run it in-process. `programFile` is the program's own file: its
// version information and, beside it, convert.dat. Returns the exit status: 0,
// 1 when a line or command failed in non-interactive use or `out` could not be
// written, 2 for bad options.
int runCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err, bool stdinIsTerminal, const RegionalSettings& locale,
           const std::filesystem::path& programFile);
