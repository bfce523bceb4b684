#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/runcli.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const RegionalSettings locale = RegionalSettings::fromCurrentLocale();
  std::vector<std::string> args(argv + 1, argv + argc);
  // The program file itself: its folder holds convert.dat, its section the version.
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = argc > 0 ? argv[0] : "numarill-cli";
  return RunCli(args, std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) != 0, locale,
                self.string());
}
