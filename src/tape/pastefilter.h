#pragma once

#include <string>
#include <string_view>

// Where paste adds an operator, and which one. Values outside these ranges (an
// edited settings file, say) count as the first choice.
namespace PasteAdd {
inline constexpr int Nowhere = 0;
inline constexpr int AfterNumber = 1;
inline constexpr int AfterLine = 2;
// PasteAddWhat indexes these operator characters.
inline constexpr std::string_view Operators = "+*-/";
}  // namespace PasteAdd

// Keeps of pasted plain text only what can be typed on the calculator, and adds
// the chosen operator after each number (where 1) or each line (where 2):
//  1. trims spaces and control characters from both ends;
//  2. removes every thousands separator;
//  3. turns a carriage return into a space (where 0 or 1) or the operator (where
//     2), keeps "*", "+", "-", "/", digits, "=", "E", "^", "e" and the decimal
//     separator, and turns everything else into a space;
//  4. trims again;
//  5. removes every space (where 0 or 2), or turns each run of spaces into one
//     operator (where 1).
// The result is empty when nothing can be typed. Linear in the text's length.
std::string FilterPasteText(std::string_view text, int addWhere, int addWhat,
                            std::string_view decimalSeparator, std::string_view thousandsSeparator);
