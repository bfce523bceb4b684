// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenu;

// Lets the pointer (and the arrow keys) rest on a greyed-out item of a menu, so
// that the item's long hint reaches the status bar as a greyed-out key's does.
// The item still runs nothing: a disabled action is never triggered.
void showHintsOfDisabledItems(QMenu* menu);
