// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

// A note: one line of text a user attaches to a tape line ("rent", "invoice
// 4711"). A tape keeps its notes by line index; most lines have none, so they
// live in a sparse map beside the lines rather than in every line.
using TapeNotes = std::map<int, std::string>;

namespace TapeNote {
// A note is short enough to read beside its number: at most this many
// characters (Unicode code points).
inline constexpr std::size_t MaxCharacters = 200;
// UTF-8 takes at most four bytes a character.
inline constexpr std::size_t MaxBytes = 4 * MaxCharacters;

inline constexpr const char* TooLong = "A note holds at most 200 characters";
inline constexpr const char* ControlCharacter =
    "A note cannot hold tabs, line breaks or other control characters";
inline constexpr const char* NotUtf8 = "A note must be UTF-8 text";
}  // namespace TapeNote

// The note a user's text gives: the text without the spaces at either end.
// Empty means no note.
std::string trimmedNote(std::string_view text);

// Why `text` cannot be a note (one of the TapeNote messages), or empty when it
// can. A note is valid UTF-8 without control characters (C0, DEL, C1) or the
// Unicode line and paragraph separators, since it must stay one line in the
// tape window, the text export and the terminal, and it holds at most
// TapeNote::MaxCharacters characters.
std::string noteProblem(std::string_view text);

// Whether `text` is a note exactly as the tape keeps it: not empty, without
// spaces at either end, and without a problem. A tape file holds only such notes.
bool isKeptNote(std::string_view text);
