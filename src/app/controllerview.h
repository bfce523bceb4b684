// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "engine/calcevent.h"

class Controller;

// Display colours as 0xRRGGBB.
using Color = std::uint32_t;
namespace Colors {
inline constexpr Color Lime = 0x00FF00;     // the display normally
inline constexpr Color Aqua = 0x00FFFF;     // while a number is changed
inline constexpr Color Fuchsia = 0xFF00FF;  // while an operator is changed
inline constexpr Color Red = 0xFF0000;      // error state and the flash of a refused key
}  // namespace Colors

// The memory indicator's hints.
struct MemoryHint {
  std::string shortHint;  // its tooltip and spoken name: "Memory = 12.5", "Memory empty"
  std::string longHint;   // the status bar's text while the pointer is on it

  bool operator==(const MemoryHint&) const = default;
};

// What the controller shows. The desktop window implements it with widgets, the
// terminal front end with text. Every call must be implemented, so a front end
// that forgets one does not compile; one with nothing to show for a call leaves
// its body empty on purpose.
class ControllerView {
 public:
  virtual ~ControllerView() = default;
  // The display's text changed. It is made when it is read, with
  // controller.displayText(): a view that shows nothing formats nothing. A feed
  // of many events (a paste, an opened tape, a replay) tells it once, at the end.
  virtual void displayChanged(const Controller& controller) = 0;
  virtual void setDisplayColor(Color color) = 0;
  // Starts the 100 ms flash timer unless it runs; when it fires, the view calls
  // Controller::flashTimerFired().
  virtual void startFlashTimer() = 0;
  // The memory indicator: enabled when the memory is not 0, with its hint.
  virtual void setMemoryIndicator(bool enabled, const MemoryHint& hint) = 0;
  // The LED: green when the display is editable.
  virtual void setLed(bool editable) = 0;
  // Marks the pending operator's key (10..14), or none (15).
  virtual void showActiveOperator(TCalcEvent code) = 0;
  // A message of the program's own: caption "Numarill", information icon, OK.
  virtual void showMessage(const std::string& text) = 0;
  virtual void setCaption(const std::string& caption) = 0;
  // The equals key's caption and hint ("OK" while a number is changed).
  virtual void setEqualKey(const std::string& caption, const std::string& hint) = 0;
  virtual void setTapeEnabled(bool enabled) = 0;
  // Every tape line must be drawn again (the display format changed).
  virtual void repaintTape() = 0;
  // No key button of the main window may keep the keyboard focus.
  virtual void releaseKeyFocus() = 0;
  virtual void setConvertHint(const std::string& hint) = 0;
  // Shows or hides the tape window.
  virtual void setTapeVisible(bool visible) = 0;
  // The user changed "Keep tape between sessions". A front end that keeps
  // settings writes this one at once, so that a crash of this session still
  // finds the kept tape at the next start.
  virtual void keepTapeChanged(bool keepTape) = 0;
};

// A view that shows nothing, for a controller that works out of sight: the text
// export of a tape file, the fuzz targets, the benchmarks.
class NullView final : public ControllerView {
 public:
  void displayChanged(const Controller&) override {}
  void setDisplayColor(Color) override {}
  void startFlashTimer() override {}
  void setMemoryIndicator(bool, const MemoryHint&) override {}
  void setLed(bool) override {}
  void showActiveOperator(TCalcEvent) override {}
  void showMessage(const std::string&) override {}
  void setCaption(const std::string&) override {}
  void setEqualKey(const std::string&, const std::string&) override {}
  void setTapeEnabled(bool) override {}
  void repaintTape() override {}
  void releaseKeyFocus() override {}
  void setConvertHint(const std::string&) override {}
  void setTapeVisible(bool) override {}
  void keepTapeChanged(bool) override {}
};
