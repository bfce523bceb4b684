// SPDX-License-Identifier: GPL-3.0-or-later
#include "programpath.h"

#include <system_error>

const std::filesystem::path& programPath() {
  // The lambda runs only on the first call; if reading the link fails, the path stays empty for
  // the rest of the run.
  static const std::filesystem::path path = [] {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
  }();
  return path;
}

// An empty programPath() has an empty parent, so the folder is empty too.
std::filesystem::path programFolder() { return programPath().parent_path(); }
