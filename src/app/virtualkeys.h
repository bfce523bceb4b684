// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Physical keys by their virtual-key codes: the codes of the key map, of typed
// key commands ("187") and of the shell's reading of key events. Letters and
// main-block keys are named after their place on a US layout, whatever the
// layout in use.
namespace VirtualKey {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Clear = 12;   // the keypad's 5 without NumLock
inline constexpr int Return = 13;  // also the keypad's Enter
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Menu = 18;  // Alt and AltGr
inline constexpr int Pause = 19;
inline constexpr int Capital = 20;  // Caps Lock
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Prior = 33;  // Page Up
inline constexpr int Next = 34;   // Page Down
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Snapshot = 44;  // Print Screen
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Key0 = 48;  // the main block's digits are Key0..Key9, 48..57
inline constexpr int Key9 = 57;
inline constexpr int A = 65;  // the letters are A..Z, 65..90
inline constexpr int C = 67;
inline constexpr int E = 69;
inline constexpr int H = 72;
inline constexpr int L = 76;
inline constexpr int M = 77;
inline constexpr int P = 80;
inline constexpr int Q = 81;
inline constexpr int R = 82;
inline constexpr int T = 84;
inline constexpr int V = 86;
inline constexpr int Z = 90;
inline constexpr int LWin = 91;     // the left logo key; the right one is 92
inline constexpr int Apps = 93;     // the Menu key
inline constexpr int Numpad0 = 96;  // the keypad's digits are Numpad0..Numpad9, 96..105
inline constexpr int Numpad9 = 105;
inline constexpr int Multiply = 106;  // the keypad's operators and decimal point
inline constexpr int Add = 107;
inline constexpr int Separator = 108;
inline constexpr int Subtract = 109;
inline constexpr int Decimal = 110;
inline constexpr int Divide = 111;
inline constexpr int F1 = 112;  // F1..F24 are 112..135
inline constexpr int F2 = 113;
inline constexpr int F3 = 114;
inline constexpr int F4 = 115;
inline constexpr int F5 = 116;
inline constexpr int F6 = 117;
inline constexpr int F7 = 118;
inline constexpr int F8 = 119;
inline constexpr int F9 = 120;
inline constexpr int F12 = 123;
inline constexpr int NumLock = 144;
inline constexpr int Scroll = 145;     // Scroll Lock
inline constexpr int Oem1 = 186;       // ; :
inline constexpr int OemPlus = 187;    // the = + key of the main block
inline constexpr int OemComma = 188;   // , <
inline constexpr int OemMinus = 189;   // - _
inline constexpr int OemPeriod = 190;  // . >
inline constexpr int Oem2 = 191;       // / ?
inline constexpr int Oem3 = 192;       // ` ~
inline constexpr int Oem4 = 219;       // [ {
inline constexpr int Oem5 = 220;       // \ |
inline constexpr int Oem6 = 221;       // ] }
inline constexpr int Oem7 = 222;       // ' "
inline constexpr int Oem102 = 226;     // the key beside the left Shift on a 102-key keyboard
}  // namespace VirtualKey
