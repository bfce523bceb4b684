// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QObject;
class QWidget;

// Runs `work` once, in the event loop, right after `widget` was first painted
// on the screen (the frame it belongs to has been handed to the window system by
// then). Start-up work that the first frame does not show waits for it, so the
// window comes up sooner. Nothing runs when `context` is destroyed first.
void afterFirstPaint(QWidget* widget, QObject* context, std::function<void()> work);
