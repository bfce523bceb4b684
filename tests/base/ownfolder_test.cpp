// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ownfolder.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/tempfolder.h"

namespace {

// Whether this test runs as a user whose primary group is a private one.
bool runsWithPrivateGroup() {
  // True only when both lookups succeed, the effective user's name equals the primary group's
  // name, and the group lists no members.
  const passwd* user = ::getpwuid(::geteuid());
  const group* primary = ::getgrgid(::getegid());
  return user != nullptr && primary != nullptr && std::string(user->pw_name) == primary->gr_name &&
         (primary->gr_mem == nullptr || primary->gr_mem[0] == nullptr);
}

}  // namespace

// Each mode is set on a new folder named after its row. Only write permission for others makes a
// folder untrusted, and the sticky bit does not change that.
TEST(OwnFolder, WhoMayWriteDecidesTrust) {
  struct Row {
    const char* name;
    mode_t mode;
    const char* reason;  // nullptr: trusted
  };
  const Row rows[] = {
      {"the user's alone", 0700, nullptr},
      {"readable by all", 0755, nullptr},
      {"writable by others", 0777, "Other users may write to it"},
      {"writable by others, sticky", 01777, "Other users may write to it"},
  };
  TempFolder temp;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::filesystem::path folder = temp.path() / row.name;
    std::filesystem::create_directory(folder);
    // chmod sets the bits exactly, so the process umask cannot change the modes under test.
    ASSERT_EQ(::chmod(folder.c_str(), row.mode), 0);
    const auto reason = untrustedFolderReason(folder);
    EXPECT_EQ(reason.value_or("(trusted)"), row.reason ? row.reason : "(trusted)");
  }
}

TEST(OwnFolder, GroupMayWriteOnlyWhenItIsTheUsersPrivateGroup) {
  TempFolder temp;
  const std::filesystem::path folder = temp.path() / "group";
  std::filesystem::create_directory(folder);
  ASSERT_EQ(::chmod(folder.c_str(), 0775), 0);
  // Whether group write on 0775 is accepted depends on the account running the test, so the
  // expected reason is chosen at run time.
  const auto reason = untrustedFolderReason(folder);
  if (runsWithPrivateGroup())
    EXPECT_EQ(reason.value_or("(trusted)"), "(trusted)");
  else
    EXPECT_EQ(reason.value_or("(trusted)"), "Other users may write to it");
}

// An account whose primary group is the group is in it though no member list
// names it: the group is then not the user's private group.
TEST(OwnFolder, PrivateGroupCountsListedAndPrimaryAccounts) {
  struct Row {
    const char* name;
    GroupAccounts group;
    bool isPrivate;
  };
  // Each row asks about ann with group id 1000. The group counts as private when it carries ann's
  // name and no other account is listed in it or has it as its primary group. The row with empty
  // third data also counts as private.
  const Row rows[] = {
      {"the user's own group, no one else", {"ann", {}, {1000}}, true},
      {"the user listed in it", {"ann", {"ann"}, {1000}}, true},
      {"no account data of primary groups", {"ann", {}, {}}, true},
      {"named after someone else", {"bob", {}, {1000}}, false},
      {"another account listed", {"ann", {"bob"}, {1000}}, false},
      {"another account's primary group", {"ann", {}, {1000, 1001}}, false},
      {"only another account's primary group", {"ann", {}, {1001}}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(isPrivateGroupOf("ann", 1000, row.group), row.isPrivate);
  }
}
