#pragma once

#include <functional>
#include <string>

// The text export of a tape file without touching the program's tape: the file's
// events are fed through the calculator as opening it would, and `line` receives
// every tape line as "number<TAB>operator" in the active display format. Raises
// NumarillError as opening a tape file does.
void TapeFileText(const std::string& fileName, const std::function<void(const std::string&)>& line);
