#pragma once

#include <string>
#include <vector>

// The text export of a tape file without touching the program's tape: the file
// is opened in a scratch controller and every line is given as
// "number<TAB>operator" in the active display format. Raises NumarillError as
// opening a tape file does.
std::vector<std::string> TapeFileText(const std::string& fileName);
