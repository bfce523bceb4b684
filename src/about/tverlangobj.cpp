// SPDX-License-Identifier: GPL-3.0-or-later
#include "tverlangobj.h"

namespace {

// Lowers ASCII A to Z only; every other byte, UTF-8 bytes included, passes unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameKey(std::string_view a, std::string_view b) {
  // Keys of different byte lengths never match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace

TVerLangObj::TVerLangObj(std::string name, std::vector<std::pair<std::string, std::string>> entries)
    : m_name(std::move(name)), m_entries(std::move(entries)) {
  // Upper-cases ASCII letters only, so "040904e4" is stored as "040904E4".
  for (char& c : m_name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

std::vector<std::string> TVerLangObj::values() const {
  std::vector<std::string> out;
  out.reserve(m_entries.size());
  for (const auto& [key, value] : m_entries) out.push_back(key + "=" + value);
  return out;
}

// Searches in order, so with duplicate keys the first one wins; no match, or no entries, gives
// nullopt.
std::optional<std::string> TVerLangObj::valueOf(std::string_view key) const {
  for (const auto& [k, v] : m_entries)
    if (sameKey(k, key)) return v;
  return std::nullopt;
}
