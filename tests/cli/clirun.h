// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/runcli.h"

// Runs numarill-cli in process, as the CLI tests of every suite do.

// The program file the in-process runs are given: a folder that does not exist,
// so that no convert.dat and no version information is found by chance in the
// working directory.
inline const char* const kProgramFile = "/nonexistent/numarill-cli";

// A run's exit status and what it wrote.
struct CliRun {
  int status;
  std::string out;
  std::string err;
};

inline CliRun cli(const std::vector<std::string>& args, const std::string& input = "",
                  const RegionalSettings& locale = RegionalSettings{}) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = runCli(args, in, out, err, false, locale, kProgramFile);
  return {status, out.str(), err.str()};
}
