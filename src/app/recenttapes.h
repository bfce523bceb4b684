// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

class IniFile;

// The tapes opened or saved last, newest first, as File > Open Recent lists
// them: a file comes to the top each time it is opened or saved, appears once,
// and the list keeps the last MaxCount. The settings file keeps it in the
// section [Recent Tapes] as File1 (the newest) to File8.
class RecentTapes {
 public:
  static constexpr int MaxCount = 8;

  const std::vector<std::string>& files() const { return m_files; }
  // Puts `file` at the top; an empty name changes nothing. True when the list
  // changed.
  bool add(const std::string& file);
  // Takes `file` off the list (a file that is gone). True when it was there.
  bool remove(const std::string& file);
  void clear() { m_files.clear(); }

  // Reads the section: names that are empty or repeated are left out.
  static RecentTapes read(const IniFile& ini);
  // Writes the section whole in one write of the file; raises NumarillError
  // when the file cannot be written.
  void write(IniFile& ini) const;

 private:
  std::vector<std::string> m_files;
};

// The message shown when a recent tape that is gone is chosen.
std::string recentTapeMissingMessage(const std::string& file);
