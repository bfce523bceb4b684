// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>

// The icon a conversion-load message is shown with.
enum class MessageIcon : int {
  Information = 0,  // a skipped line or a load that failed
  Error = 1,        // a category whose units are not all linked together
};

// Where the conversion list sends the messages of its load. The desktop program
// shows each one in a modal message box captioned "Numarill" and returns when the
// user has closed it; the terminal front end prints it. The list waits for
// report() to return before it goes on, so the order of events stays that of the
// load.
class ConversionReporter {
 public:
  virtual ~ConversionReporter() = default;
  virtual void report(const std::string& text, MessageIcon icon) = 0;
};

// Writes each message to a stream as one block of text ending in a line break,
// with plain line breaks in place of the CR LF pairs of the message texts.
class StreamConversionReporter : public ConversionReporter {
 public:
  explicit StreamConversionReporter(std::ostream& out) : m_out(out) {}
  void report(const std::string& text, MessageIcon icon) override;

 private:
  std::ostream& m_out;
};

// Drops the messages of a load that no front end asked to see.
class SilentConversionReporter : public ConversionReporter {
 public:
  void report(const std::string&, MessageIcon) override {}
};

// Passes on the first MaxMessages messages of a load and counts the rest, so
// that a damaged file of a thousand bad lines shows ten message boxes, not a
// thousand the user must close one by one; finish() then says how many more
// there were.
class BoundedConversionReporter : public ConversionReporter {
 public:
  static constexpr int MaxMessages = 10;
  explicit BoundedConversionReporter(ConversionReporter& target) : m_target(target) {}
  void report(const std::string& text, MessageIcon icon) override;
  // After the load: one message with the count of those left out, if any.
  void finish();

 private:
  ConversionReporter& m_target;
  int m_reported = 0;
  long m_leftOut = 0;
};
