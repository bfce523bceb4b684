#pragma once

#include <filesystem>

// The settings file of a program file: its path with the extension replaced by
// ".INI" (or with ".INI" added when it has none), in the same folder.
std::filesystem::path iniPathFor(const std::filesystem::path& programFile);

// The settings file of the running program, fixed on the first call. The
// programs call it while they start, before any window exists.
const std::filesystem::path& IniPath();
