#include <unistd.h>

#include <clocale>
#include <iostream>

#include "cli/runcli.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const RegionalSettings locale = RegionalSettings::fromCurrentLocale();
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunCli(args, std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) != 0, locale,
                argc > 0 ? argv[0] : "numarill-cli");
}
