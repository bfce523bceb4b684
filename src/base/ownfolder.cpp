// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ownfolder.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/atomicfile.h"
#include "base/numarillerror.h"

namespace {

// Whether the group is the user's private group: the user's own primary group,
// named as the user and with no other account in it. Debian and most
// distributions give every user one and a umask of 002, so the user's own
// folders are often writable by that group, which holds nobody else.
bool isPrivateGroup(gid_t gid) {
  if (gid != ::getegid()) return false;
  const passwd* user = ::getpwuid(::geteuid());
  if (user == nullptr) return false;
  const std::string userName = user->pw_name;
  const group* entry = ::getgrgid(gid);
  if (entry == nullptr) return false;
  GroupAccounts accounts;
  accounts.name = entry->gr_name;
  for (char** member = entry->gr_mem; member != nullptr && *member != nullptr; ++member)
    accounts.members.emplace_back(*member);
  // Every account whose primary group it is: none of them is listed among the
  // members. The account list is read to its end; a failure to read it leaves
  // the accounts read so far.
  ::setpwent();
  while (const passwd* account = ::getpwent())
    if (account->pw_gid == gid) accounts.primaryOf.push_back(account->pw_uid);
  ::endpwent();
  return isPrivateGroupOf(userName, ::geteuid(), accounts);
}

}  // namespace

bool isPrivateGroupOf(const std::string& userName, uid_t uid, const GroupAccounts& group) {
  if (group.name != userName) return false;
  for (const std::string& member : group.members)
    if (member != userName) return false;
  for (uid_t account : group.primaryOf)
    if (account != uid) return false;
  return true;
}

std::optional<std::string> untrustedFolderReason(const std::filesystem::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  if (info.st_uid != ::geteuid()) return std::string("It belongs to another user");
  const bool othersMayWrite = (info.st_mode & S_IWOTH) != 0 ||
                              ((info.st_mode & S_IWGRP) != 0 && !isPrivateGroup(info.st_gid));
  if (othersMayWrite) return std::string("Other users may write to it");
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
