#pragma once

#include <cstdint>
#include <string>

// Display colours as 0xRRGGBB.
using Color = std::uint32_t;
namespace Colors {
inline constexpr Color Lime = 0x00FF00;     // the display normally
inline constexpr Color Aqua = 0x00FFFF;     // while a number is changed
inline constexpr Color Fuchsia = 0xFF00FF;  // while an operator is changed
inline constexpr Color Red = 0xFF0000;      // error state and the flash of a refused key
}  // namespace Colors

// What the controller shows. The desktop window implements it with widgets, the
// terminal front end with text. Every call has an empty default, so a front end
// implements only what it shows.
class ControllerView {
 public:
  virtual ~ControllerView() = default;
  virtual void setDisplayText(const std::string& /*text*/) {}
  virtual void setDisplayColor(Color /*color*/) {}
  // Starts the 100 ms flash timer unless it runs; when it fires, the view calls
  // Controller::FlashTimerFired().
  virtual void startFlashTimer() {}
  // The memory indicator: enabled when the memory is not 0, with its hint.
  virtual void setMemoryIndicator(bool /*enabled*/, const std::string& /*hint*/) {}
  // The LED: green when the display is editable.
  virtual void setLed(bool /*editable*/) {}
  // Marks the pending operator's key (10..14), or none (15).
  virtual void showActiveOperator(int /*code*/) {}
  // A message of the program's own: caption "Numarill", information icon, OK.
  virtual void showMessage(const std::string& /*text*/) {}
  virtual void setCaption(const std::string& /*caption*/) {}
  // The equals key's caption and hint ("OK" while a number is changed).
  virtual void setEqualKey(const std::string& /*caption*/, const std::string& /*hint*/) {}
  virtual void setTapeEnabled(bool /*enabled*/) {}
  // Every tape line must be drawn again (the display format changed).
  virtual void repaintTape() {}
  // No key button of the main window may keep the keyboard focus.
  virtual void releaseKeyFocus() {}
  virtual void setConvertHint(const std::string& /*hint*/) {}
  // Shows or hides the tape window.
  virtual void setTapeVisible(bool /*visible*/) {}
};
