// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recenttapes.h"

#include <algorithm>

#include "base/atomicfile.h"
#include "settings/inifile.h"

namespace {

constexpr std::string_view kSection = "Recent Tapes";

// Keys are counted from 1 in the file, so index 0 is "File1" and index 7 (MaxCount - 1) is
// "File8".
std::string keyOf(int index) { return "File" + std::to_string(index + 1); }

}  // namespace

bool RecentTapes::add(const std::string& file) {
  if (file.empty()) return false;
  // A name already at the top returns false without touching the list, so opening the newest tape
  // again reports no change.
  if (!m_files.empty() && m_files.front() == file) return false;
  // Erasing any older copy first keeps each name once: with [A, B, C], add(C) gives [C, A, B].
  std::erase(m_files, file);
  m_files.insert(m_files.begin(), file);
  // Only a new name can grow the list past MaxCount; the oldest, now ninth, entry is dropped.
  if (m_files.size() > std::size_t(MaxCount)) m_files.resize(std::size_t(MaxCount));
  return true;
}

bool RecentTapes::remove(const std::string& file) { return std::erase(m_files, file) > 0; }

RecentTapes RecentTapes::read(const IniFile& ini) {
  RecentTapes recent;
  for (int i = 0; i < MaxCount; ++i) {
    const std::string file = ini.readString(kSection, keyOf(i), "");
    // A repeated name keeps its first, lower-numbered (newer) place.
    if (!file.empty() &&
        std::find(recent.m_files.begin(), recent.m_files.end(), file) == recent.m_files.end())
      recent.m_files.push_back(file);
  }
  return recent;
}

void RecentTapes::write(IniFile& ini) const {
  IniFile::Batch batch(ini);
  // Every key is written, the unused ones empty, so that a shorter list leaves
  // no name of the longer one behind.
  for (int i = 0; i < MaxCount; ++i)
    ini.writeString(kSection, keyOf(i), i < int(m_files.size()) ? m_files[std::size_t(i)] : "");
  // The commit comes only after all MaxCount keys were written into the batch.
  batch.commit();
}

std::string recentTapeMissingMessage(const std::string& file) {
  return "The tape file \"" + shownPath(file) +
         "\" is no longer there; it is taken off the list of recent tapes";
}
