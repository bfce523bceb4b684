// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

// The wait cursor for as long as it lives: for commands that may take a while
// (a large paste, a long print or export).
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};
