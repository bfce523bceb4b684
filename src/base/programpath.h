// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

// The running program's own file, found once, on the first call, through the
// process's link to it (so a link in bin/ leads to the real file and its
// folder). Empty when the system does not tell. The files that travel with the
// program (convert.dat, the help document, a settings file beside it) and its
// version information are found from here.
const std::filesystem::path& programPath();

// The folder that holds the program's file; empty when programPath() is.
std::filesystem::path programFolder();
