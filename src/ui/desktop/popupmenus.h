// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenu;
class QString;
class QWidget;

// A pop-up (context) menu that screen readers can reach: it is a top-level
// menu listed among the program's windows while it shows, so that AT-SPI finds
// it under the application, by name. Its owner deletes it when the owner goes.
QMenu* newPopupMenu(QWidget* owner, const QString& name);
