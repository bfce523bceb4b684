// SPDX-License-Identifier: GPL-3.0-or-later
// The test helpers themselves: where temporary folders go, and that a folder
// that cannot be made fails the test instead of being put somewhere else.
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/errorcapture.h"
#include "support/filebytes.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (m_old)
      ::setenv(m_name, m_old->c_str(), 1);
    else
      ::unsetenv(m_name);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

TEST(TempFolder, IsANewFolderUnderTmpdirRemovedWithItsContents) {
  const TempFolder outer;
  const ScopedVariable tmpdir("TMPDIR", outer.path().string());
  std::filesystem::path made;
  {
    TempFolder first;
    const TempFolder second;
    made = first.path();
    EXPECT_EQ(first.path().parent_path(), outer.path());
    EXPECT_NE(first.path(), second.path());
    EXPECT_EQ(first.entries(), std::vector<std::string>{});
    writeText(first / "a.tape", "tape*");
    std::filesystem::create_directory(first / "inner");
    EXPECT_EQ(first.entries(), (std::vector<std::string>{"a.tape", "inner"}));
    EXPECT_EQ(readText(first.file("a.tape")), "tape*");
    // A test may take its folder's permissions away; the folder still goes.
    std::filesystem::permissions(first.path(), std::filesystem::perms::none);
  }
  EXPECT_FALSE(std::filesystem::exists(made));
  EXPECT_EQ(outer.entries(), std::vector<std::string>{});
}

TEST(TempFolder, AFolderThatCannotBeMadeFailsInsteadOfUsingTheWorkingDirectory) {
  const TempFolder outer;
  const std::filesystem::path missing = outer / "missing";
  const ScopedVariable tmpdir("TMPDIR", missing.string());
  std::string message;
  try {
    TempFolder folder;
    ADD_FAILURE() << "made " << folder.path();
  } catch (const std::runtime_error& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "Cannot make a temporary folder in " + missing.string() +
                         ": No such file or directory");
  EXPECT_EQ(outer.entries(), std::vector<std::string>{});
}

TEST(ErrorCapture, GivesTheMessageOrSaysThereWasNone) {
  EXPECT_EQ(errorOf([] { throw NumarillError("Cannot open file"); }), "Cannot open file");
  EXPECT_EQ(errorOf([] {}), "(no error)");
}

TEST(FileBytes, ByteStringKeepsEveryValue) {
  EXPECT_EQ(byteString({0x74, 0, 0xFF}), std::string("t\0\xFF", 3));
}

}  // namespace
