#include "base/ownfolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/atomicfile.h"
#include "base/numarillerror.h"

std::optional<std::string> untrustedFolderReason(const std::filesystem::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  if (info.st_uid != ::geteuid()) return std::string("It belongs to another user");
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return std::string("Other users may write to it");
  return std::nullopt;
}

void makeOwnFolder(const std::filesystem::path& folder) {
  std::filesystem::path built;
  for (const std::filesystem::path& part : folder) {
    built /= part;
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST)
      throw NumarillError("Cannot create the folder \"" + shownPath(built) + "\". " +
                          std::strerror(errno));
  }
  struct stat info {};
  const int error = ::stat(folder.c_str(), &info) != 0 ? errno
                    : S_ISDIR(info.st_mode)            ? 0
                                                       : ENOTDIR;
  if (error != 0)
    throw NumarillError("Cannot create the folder \"" + shownPath(folder) + "\". " +
                        std::strerror(error));
}

std::string untrustedFolderMessage(const std::filesystem::path& folder, const std::string& reason) {
  return "The folder \"" + shownPath(folder) + "\" cannot be trusted. " + reason;
}
