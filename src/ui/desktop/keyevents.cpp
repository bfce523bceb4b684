// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/keyevents.h"

#include <QGuiApplication>
#include <array>

#include "app/virtualkeys.h"

namespace {

namespace Vk = VirtualKey;

// Physical keys by evdev key code (the X11 key code minus 8) on a PC keyboard.
// The keypad's digit keys are listed by their digit; NumLock decides below.
constexpr int KeypadDigit = 0x1000;  // marks a keypad digit: KeypadDigit + digit
// Marks the keypad's point key, which, like the digit keys, virtualKeyFromScanCode resolves by the
// Qt key the event reports.
constexpr int KeypadPoint = 0x2000;

// Built at compile time; each code left unset stays 0, which virtualKeyFromScanCode returns and
// keyStrokeOf takes as an unnamed key, falling back to the Qt key.
constexpr std::array<int, 128> evdevTable() {
  std::array<int, 128> t{};
  t[1] = Vk::Escape;
  // Codes 2 to 10 are the digits 1 to 9 in order, and code 11 is the 0 after them; code 5, for
  // example, gives Vk::Key0 + 4.
  for (int i = 0; i < 9; ++i) t[std::size_t(2 + i)] = Vk::Key0 + 1 + i;  // 1..9
  t[11] = Vk::Key0;
  t[12] = Vk::OemMinus;
  t[13] = Vk::OemPlus;
  t[14] = Vk::Back;
  t[15] = Vk::Tab;
  const char* row1 = "QWERTYUIOP";
  // Letter keys store the character code of their capital letter, so code 16 gives 'Q'.
  for (int i = 0; i < 10; ++i) t[std::size_t(16 + i)] = row1[i];
  t[26] = Vk::Oem4;
  t[27] = Vk::Oem6;
  t[28] = Vk::Return;
  t[29] = Vk::Control;
  const char* row2 = "ASDFGHJKL";
  for (int i = 0; i < 9; ++i) t[std::size_t(30 + i)] = row2[i];
  t[39] = Vk::Oem1;
  t[40] = Vk::Oem7;
  t[41] = Vk::Oem3;
  t[42] = Vk::Shift;
  t[43] = Vk::Oem5;
  const char* row3 = "ZXCVBNM";
  for (int i = 0; i < 7; ++i) t[std::size_t(44 + i)] = row3[i];
  t[51] = Vk::OemComma;
  t[52] = Vk::OemPeriod;
  t[53] = Vk::Oem2;
  // Both Shift codes, 42 and 54, give the same Vk::Shift, as both Control codes (29, 97) and both
  // Menu codes (56, 100) do, so the keyboard map cannot tell the two keys of a pair apart.
  t[54] = Vk::Shift;
  t[55] = Vk::Multiply;
  t[56] = Vk::Menu;
  t[57] = Vk::Space;
  t[58] = Vk::Capital;
  for (int i = 0; i < 10; ++i) t[std::size_t(59 + i)] = Vk::F1 + i;  // F1..F10
  t[69] = Vk::NumLock;
  t[70] = Vk::Scroll;
  // The keypad's digit keys stay markers here; the key event decides later whether each is a digit
  // or a navigation key.
  t[71] = KeypadDigit + 7;
  t[72] = KeypadDigit + 8;
  t[73] = KeypadDigit + 9;
  t[74] = Vk::Subtract;
  t[75] = KeypadDigit + 4;
  t[76] = KeypadDigit + 5;
  t[77] = KeypadDigit + 6;
  t[78] = Vk::Add;
  t[79] = KeypadDigit + 1;
  t[80] = KeypadDigit + 2;
  t[81] = KeypadDigit + 3;
  t[82] = KeypadDigit + 0;
  t[83] = KeypadPoint;
  t[86] = Vk::Oem102;
  t[87] = Vk::F1 + 10;  // F11
  t[88] = Vk::F1 + 11;  // F12
  t[96] = Vk::Return;   // the keypad's Enter
  t[97] = Vk::Control;
  t[98] = Vk::Divide;
  t[99] = Vk::Snapshot;
  t[100] = Vk::Menu;
  t[102] = Vk::Home;
  t[103] = Vk::Up;
  t[104] = Vk::Prior;
  t[105] = Vk::Left;
  t[106] = Vk::Right;
  t[107] = Vk::End;
  t[108] = Vk::Down;
  t[109] = Vk::Next;
  t[110] = Vk::Insert;
  t[111] = Vk::Delete;
  t[119] = Vk::Pause;
  t[121] = Vk::Decimal;  // the keypad's comma on some keyboards
  t[125] = Vk::LWin;
  t[126] = Vk::LWin + 1;
  t[127] = Vk::Apps;
  return t;
}
constexpr std::array<int, 128> kEvdev = evdevTable();

// With NumLock off the keypad's digit keys are navigation keys.
constexpr std::array<int, 10> kKeypadNavigation{Vk::Insert, Vk::End,   Vk::Down,  Vk::Next,
                                                Vk::Left,   Vk::Clear, Vk::Right, Vk::Home,
                                                Vk::Up,     Vk::Prior};

// The Qt keys a keypad key reports while NumLock is on: a digit, or the period or comma of the
// decimal key.
bool isKeypadCharacter(int key) {
  return (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Period || key == Qt::Key_Comma;
}

}  // namespace

int virtualKeyFromScanCode(quint32 x11KeyCode, int key) {
  // The first test keeps the unsigned subtraction from wrapping: codes below 8 and from 136 up
  // return 0.
  if (x11KeyCode < 8 || x11KeyCode - 8 >= kEvdev.size()) return 0;
  const int code = kEvdev[x11KeyCode - 8];
  // Example: code 79 is table entry 71, KeypadDigit + 7; with Qt::Key_7 it gives Vk::Numpad0 + 7,
  // with Qt::Key_Home it gives kKeypadNavigation[7], Vk::Home.
  if (code >= KeypadDigit && code < KeypadDigit + 10) {
    const int digit = code - KeypadDigit;
    return isKeypadCharacter(key) ? Vk::Numpad0 + digit : kKeypadNavigation[std::size_t(digit)];
  }
  // The point key gives Vk::Decimal for a period or comma and Vk::Delete for any other Qt key.
  if (code == KeypadPoint) return isKeypadCharacter(key) ? Vk::Decimal : Vk::Delete;
  return code;
}

int virtualKeyFromQtKey(int key, bool keypad) {
  // Digits, letters and F1 to F24 lie in unbroken runs in both numberings, so each maps by its
  // offset: Qt::Key_F3 gives Vk::F1 + 2.
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return (keypad ? Vk::Numpad0 : Vk::Key0) + (key - Qt::Key_0);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return Vk::A + (key - Qt::Key_A);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return Vk::F1 + (key - Qt::Key_F1);
  switch (key) {
    // The keys whose meaning the keypad flag changes.
    case Qt::Key_Asterisk:
      // On the main block the asterisk is the shifted 8 of a U.S. layout, so it names the 8 key.
      return keypad ? Vk::Multiply : Vk::Key0 + 8;
    case Qt::Key_Plus:
      return keypad ? Vk::Add : Vk::OemPlus;
    case Qt::Key_Minus:
      return keypad ? Vk::Subtract : Vk::OemMinus;
    case Qt::Key_Period:
      return keypad ? Vk::Decimal : Vk::OemPeriod;
    case Qt::Key_Comma:
      return keypad ? Vk::Decimal : Vk::OemComma;
    case Qt::Key_Slash:
      return keypad ? Vk::Divide : Vk::Oem2;
    // The shifted characters of a U.S. layout, on their physical keys.
    case Qt::Key_Exclam:
      return Vk::Key0 + 1;
    case Qt::Key_At:
      return Vk::Key0 + 2;
    case Qt::Key_NumberSign:
      return Vk::Key0 + 3;
    case Qt::Key_Dollar:
      return Vk::Key0 + 4;
    case Qt::Key_Percent:
      return Vk::Key0 + 5;
    case Qt::Key_AsciiCircum:
      return Vk::Key0 + 6;
    case Qt::Key_Ampersand:
      return Vk::Key0 + 7;
    case Qt::Key_ParenLeft:
      return Vk::Key0 + 9;
    case Qt::Key_ParenRight:
      return Vk::Key0;
    case Qt::Key_Underscore:
      return Vk::OemMinus;
    case Qt::Key_Equal:
      return Vk::OemPlus;
    case Qt::Key_Colon:
    case Qt::Key_Semicolon:
      return Vk::Oem1;
    case Qt::Key_QuoteDbl:
    case Qt::Key_Apostrophe:
      return Vk::Oem7;
    case Qt::Key_Less:
      return Vk::OemComma;
    case Qt::Key_Greater:
      return Vk::OemPeriod;
    case Qt::Key_Question:
      return Vk::Oem2;
    case Qt::Key_AsciiTilde:
    case Qt::Key_QuoteLeft:
      return Vk::Oem3;
    case Qt::Key_BraceLeft:
    case Qt::Key_BracketLeft:
      return Vk::Oem4;
    case Qt::Key_Bar:
    case Qt::Key_Backslash:
      return Vk::Oem5;
    case Qt::Key_BraceRight:
    case Qt::Key_BracketRight:
      return Vk::Oem6;
    // Named keys.
    case Qt::Key_Backspace:
      return Vk::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return Vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Vk::Return;
    case Qt::Key_Escape:
      return Vk::Escape;
    case Qt::Key_Space:
      return Vk::Space;
    case Qt::Key_Delete:
      return Vk::Delete;
    case Qt::Key_Insert:
      return Vk::Insert;
    case Qt::Key_Home:
      return Vk::Home;
    case Qt::Key_End:
      return Vk::End;
    case Qt::Key_PageUp:
      return Vk::Prior;
    case Qt::Key_PageDown:
      return Vk::Next;
    case Qt::Key_Left:
      return Vk::Left;
    case Qt::Key_Up:
      return Vk::Up;
    case Qt::Key_Right:
      return Vk::Right;
    case Qt::Key_Down:
      return Vk::Down;
    case Qt::Key_Clear:
      return Vk::Clear;
    case Qt::Key_Shift:
      return Vk::Shift;
    case Qt::Key_Control:
      return Vk::Control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
      return Vk::Menu;
    case Qt::Key_Meta:
      return Vk::LWin;
    case Qt::Key_Menu:
      return Vk::Apps;
    case Qt::Key_CapsLock:
      return Vk::Capital;
    case Qt::Key_NumLock:
      return Vk::NumLock;
    case Qt::Key_ScrollLock:
      return Vk::Scroll;
    case Qt::Key_Pause:
      return Vk::Pause;
    case Qt::Key_Print:
      return Vk::Snapshot;
    default:
      return 0;
  }
}

KeyModifiers exactModifiers(Qt::KeyboardModifiers modifiers) {
  // KeypadModifier is removed first, so a keypad key with no other modifier still counts as None.
  const Qt::KeyboardModifiers relevant = modifiers & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
  if (relevant == Qt::NoModifier) return KeyModifiers::None;
  if (relevant == Qt::ShiftModifier) return KeyModifiers::Shift;
  if (relevant == Qt::ControlModifier) return KeyModifiers::Ctrl;
  // Any combination, Ctrl+Shift included, lands here.
  return KeyModifiers::Other;
}

KeyStroke keyStrokeOf(const QKeyEvent& event) {
  KeyStroke stroke;
  stroke.modifiers = exactModifiers(event.modifiers());
  // Computed once per process, on the first call.
  static const bool scanCodesAreEvdev = [] {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
  }();
  // A scan code of 0 skips the table; a code the table leaves unnamed yields 0 and also falls
  // through to the Qt key below.
  if (scanCodesAreEvdev && event.nativeScanCode() != 0)
    stroke.virtualKey = virtualKeyFromScanCode(event.nativeScanCode(), event.key());
  // The keypad flag comes from the raw modifiers, since exactModifiers drops it; a key that
  // neither way names stays 0.
  if (stroke.virtualKey == 0)
    stroke.virtualKey =
        virtualKeyFromQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
  return stroke;
}
