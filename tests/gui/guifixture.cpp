// SPDX-License-Identifier: GPL-3.0-or-later
#include "guifixture.h"

void ProgramTest::initTestCase() { ProgramFixture::initTestCase(); }

void ProgramTest::init() {
  f = std::make_unique<ProgramFixture>();
  prepare(*f);
  if (m_windows == Windows::Created) f->create();
}

void ProgramTest::cleanup() {
  finish();
  // A test may have reset f, so the stray-dialog check runs only on a fixture that still exists.
  if (f) f->expectNoStrayDialogs();
  f.reset();
}
