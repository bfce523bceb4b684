// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Why a folder the program keeps its own files in cannot be trusted, or none
// when it can (or when it is no folder at all, which writing into it reports):
// it must belong to the user the program runs as (a symbolic link counts as
// the folder it names) and be writable by no one else (its group may write when
// that is the user's private group). Another user who may write there could put a
// symbolic link where the program writes, and have the program's writes land in any file it may
// change.
std::optional<std::string> untrustedFolderReason(const std::filesystem::path& folder);

// What the account data says of a group, for isPrivateGroupOf.
struct GroupAccounts {
  std::string name;                  // the group's name
  std::vector<std::string> members;  // the accounts listed as its members
  std::vector<uid_t> primaryOf;      // the accounts whose primary group it is
};
// Whether a group is the private group of the user `userName` (user id `uid`):
// named as the user, and no other account in it, neither listed as a member
// nor holding it as its primary group (such an account is never listed).
bool isPrivateGroupOf(const std::string& userName, uid_t uid, const GroupAccounts& group);

// The message for a folder that cannot be trusted, naming it and the reason.
std::string untrustedFolderMessage(const std::filesystem::path& folder, const std::string& reason);

// Makes the folder and any missing folder above it, readable by the user alone
// as state and configuration folders should be. Raises NumarillError naming
// the folder and the reason.
void makeOwnFolder(const std::filesystem::path& folder);
