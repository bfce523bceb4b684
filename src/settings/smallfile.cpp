#include "smallfile.h"

#include <fstream>
#include <system_error>

std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxSize) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return std::string();
  if (ec || status.type() == std::filesystem::file_type::directory) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data;
  char buffer[16384];
  while (in) {
    in.read(buffer, sizeof buffer);
    data.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (data.size() > maxSize) return std::nullopt;
  }
  if (in.bad()) return std::nullopt;
  return data;
}
