// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/programpath.h"

#include <gtest/gtest.h>

namespace {

// The path must be absolute and name this test binary, and the folder must be its parent.
// Comparing addresses shows both calls return the same object.
TEST(ProgramPath, IsTheRunningProgramFoundOnce) {
  EXPECT_EQ(programPath().filename(), "base_tests");
  EXPECT_TRUE(programPath().is_absolute()) << programPath();
  EXPECT_EQ(programFolder(), programPath().parent_path());
  EXPECT_EQ(&programPath(), &programPath());
}

}  // namespace
