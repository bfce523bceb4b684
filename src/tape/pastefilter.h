// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Where paste adds an operator; the values are the PasteAddWhere codes of the
// settings file.
enum class PasteAddWhere : int {
  Nothing = 0,      // nowhere: the numbers of the text run together
  AfterNumber = 1,  // after each number, that is each run of blanks
  AfterLine = 2,    // after each line
};

// Which operator paste adds; the values are the PasteAddWhat codes of the
// settings file, each an index into PasteOperators.
enum class PasteAddWhat : int {
  Add = 0,
  Multiply = 1,
  Subtract = 2,
  Divide = 3,
};
inline constexpr std::string_view PasteOperators = "+*-/";

// The paste options. Values outside the enumerators (an edited settings file,
// say) count as the first choice.
struct PasteOptions {
  PasteAddWhere where = PasteAddWhere::Nothing;
  PasteAddWhat what = PasteAddWhat::Add;

  bool operator==(const PasteOptions&) const = default;
};

// The options of the settings file's codes: a code outside its enumeration
// (where 0..2, what 0..3) counts as the first choice, no additions or "+".
PasteOptions pasteOptionsFromCodes(int where, int what);

// Keeps of pasted plain text only what can be typed on the calculator, and adds
// the chosen operator after each number (where 1) or each line (where 2):
//  1. trims spaces and control characters from both ends;
//  2. removes every thousands separator;
//  3. turns each line end (CR LF, a lone LF or a lone CR) into a space (where 0
//     or 1) or the operator (where 2), keeps "*", "+", "-", "/", digits, "=", "^"
//     and the decimal separator, keeps "E" and "e" where they are the exponent key
//     (directly after a digit or the decimal separator and before a digit, or
//     before a sign and a digit), and turns everything else into a space;
//  4. trims again;
//  5. removes every space (where 0 or 2), or turns each run of spaces into one
//     operator (where 1).
// The result is empty when nothing can be typed. Linear in the text's length.
std::string filterPasteText(std::string_view text, PasteOptions options,
                            std::string_view decimalSeparator, std::string_view thousandsSeparator);

// What paste makes of a plain text with the given options.
struct PastedText {
  std::string typed;  // what the options type (filterPasteText)
  // Not empty: the text is refused with this message, nothing typed. Several
  // lines hold numbers and one of them holds more than one, or words beside its
  // number: rows of a table (a date, a description, an amount; a total row),
  // whose column of amounts, and whether a row is a total, no rule can tell.
  std::string refusal;
  int numbers = 0;  // the numbers the text holds
  // Without additions, numbers that stand apart (on lines of their own, between
  // blanks or words) would be typed as one: the user is asked first.
  bool asks = false;
  // When asking: what "Add them" types, the text with "+" wherever blanks, line
  // ends or words stood between two numbers.
  std::string addedUp;
};
PastedText readPasteText(std::string_view text, PasteOptions options,
                         std::string_view decimalSeparator, std::string_view thousandsSeparator);

// The question asked before numbers that stand apart are pasted without
// additions, and its buttons, "Add them" first and the default.
std::string pasteQuestionText(int numbers);
inline constexpr std::string_view PasteAddButton = "&Add them";
inline constexpr std::string_view PasteAsOneButton = "Paste as &one number";
inline constexpr std::string_view PasteCancelButton = "Cancel";
