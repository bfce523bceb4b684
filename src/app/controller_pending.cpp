// FIXME: placeholders until tape files, the clipboard and conversions land.
#include <stdexcept>

#include "app/controller.h"

// Calling any of these three file functions throws std::logic_error, so each caller must be ready
// to catch it rather than expect a tape to be read or written.
void Controller::LoadTape(const std::string&) { throw std::logic_error("not yet built"); }
void Controller::WriteTapeFile(const std::string&) const { throw std::logic_error("not yet built"); }
void Controller::WriteTapeText(const std::string&) const { throw std::logic_error("not yet built"); }
// Returns an empty list, and SelectedLines returns no range, so callers see neither tape text nor
// a selected span.
std::vector<std::string> Controller::TapeText() const { return {}; }
std::optional<std::pair<int, int>> Controller::SelectedLines() const { return std::nullopt; }
// The copy, result, paste and conversion commands below return with no effect, and ConvertHint
// gives an empty hint.
void Controller::acEdCopyExecute() {}
void Controller::acEdResultExecute() {}
void Controller::acEdPasteExecute() {}
void Controller::ApplyConversion(int, int, const std::string&) {}
void Controller::acConvertExecute() {}
void Controller::acConvInvExecute() {}
void Controller::TakeConversion(const std::string&, const std::string&, const std::string&,
                                const std::string&, int, int) {}
std::string Controller::ConvertHint() const { return {}; }
