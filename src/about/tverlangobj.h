// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One string table of version information: its name (the table's key in upper
// case, language and code page such as "040904E4") and its entries in order.
class TVerLangObj {
 public:
  TVerLangObj(std::string name, std::vector<std::pair<std::string, std::string>> entries);

  const std::string& name() const { return m_name; }
  // The entries as "key=value" texts, in the table's order.
  std::vector<std::string> values() const;
  // The value of the first entry whose key matches without regard to case.
  std::optional<std::string> valueOf(std::string_view key) const;

 private:
  std::string m_name;
  std::vector<std::pair<std::string, std::string>> m_entries;
};
