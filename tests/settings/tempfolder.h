/*
 * Gives each test its own folder, made by mkdtemp in the system temporary directory and deleted
 * with all its contents when the object is destroyed. It also offers helpers that read or write a
 * whole file as raw bytes.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A new, empty folder for one test, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "numarill-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so the string must be writable; on failure m_path
    // stays empty and the destructor removes nothing.
    if (::mkdtemp(pattern.data())) m_path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload is used so that the destructor does not throw.
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
  // A temporary stream: the bytes are written and the file is closed at the end of this statement.
  std::ofstream(path, std::ios::binary) << text;
}
