// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <iostream>

#include "base/programpath.h"
#include "cli/runcli.h"

int main(int argc, char** argv) {
  // Only the C++ streams are used: unsynchronised with C's, they buffer input
  // and output themselves. Reading no longer flushes standard output first (the
  // prompt flushes itself), so a long column of keys is not written line by line.
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::setlocale(LC_ALL, "");
  const RegionalSettings locale = RegionalSettings::fromCurrentLocale();
  std::vector<std::string> args(argv + 1, argv + argc);
  // The program file itself: its folder holds convert.dat, its section the version.
  // Without the system's word for it, the name it was started by is the best guess.
  std::filesystem::path self = programPath();
  if (self.empty()) self = argc > 0 ? argv[0] : "numarill-cli";
  return runCli(args, std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) != 0, locale, self);
}
