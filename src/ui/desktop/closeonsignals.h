// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// SIGTERM (a session's logout), SIGINT (Ctrl+C in the terminal) and SIGHUP (the
// terminal went away) end the program as a normal close does, settings and
// places saved. The handler only writes the signal's number into a pipe; the
// event loop reads it and runs `close` there, where anything may be done. Once
// the object is gone (the event loop has ended) the signals are ignored, so
// that a second one cannot end the program in the middle of its exit saves.
class CloseOnSignals : public QObject {
  Q_OBJECT

 public:
  explicit CloseOnSignals(std::function<void()> close, QObject* parent = nullptr);
  ~CloseOnSignals() override;

 private:
  void readSignals();

  std::function<void()> m_close;
  QSocketNotifier* m_notifier = nullptr;
};
