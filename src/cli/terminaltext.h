// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text on its way to the terminal. Whatever a user types, a file holds or the
// conversion data says reaches the screen only through these, so that a control
// byte cannot move the cursor or change colours, a broken UTF-8 sequence shows as
// bytes, and a column lines up whatever characters fill it.

// The text with every byte that a terminal would not show as a character
// escaped: NUL as "\0", any other control byte (C0, DEL, and the C1 range
// U+0080..U+009F), and a byte that is not part of a valid UTF-8 sequence, as
// "\xhh". Valid UTF-8, line feeds and tabs stay as they are.
std::string terminalText(std::string_view text);

// The same for a text that must stay on one line, such as a message that names
// a file: a line feed is escaped too ("\x0a"), so that a file name cannot
// start a line that looks like another message.
std::string terminalLine(std::string_view text);

// A message of the program's own on standard error, after a "numarill-cli: "
// prefix. Its own line breaks are CR LF, as the core writes them for a message
// box: each ends a line, and each further line is indented by two blanks (an
// empty one stays empty), so that nothing in the message starts a line that
// looks like another message. Every other byte shows as terminalLine shows it:
// a line feed or carriage return alone, as a file name or a line of a file
// may hold, is escaped ("\x0a", "\x0d").
std::string terminalMessage(std::string_view text);

// The text cut to at most `characters` characters (UTF-8 sequences), with "..."
// added when something was cut.
std::string shortened(std::string_view text, std::size_t characters);

// How many columns the text takes on a terminal: one per character, none for a
// combining mark or other zero-width character, two for a wide East Asian one.
std::size_t displayColumns(std::string_view text);
