// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tverinfoobj.h"

// What `--version` of both programs says of the license, after the version
// line; every line ends with a line break.
inline constexpr std::string_view kVersionLicenseLines =
    "Copyright \u00A9 2002 Kestrin\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later "
    "<https://www.gnu.org/licenses/gpl-3.0.html>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// The texts of the About box, taken from a program file's version information
// with built-in fallbacks for every entry it lacks.
struct AboutTexts {
  static constexpr std::string_view kFirstAppeared = "First appeared in Kestrin, U.S. Edition";
  static constexpr std::string_view kFallbackCopyright = "Copyright \u00A9 Kestrin";
  static constexpr std::string_view kFallbackAuthor = "Written by the Numarill team";
  static constexpr std::string_view kFallbackPubDate = "Monthuary 32, 2001";
  // This program's license, the line under the copyright in its own About box.
  static constexpr std::string_view kLicenseLine = "License: GNU GPL version 3 or later";

  std::string caption;      // "About " and the title
  std::string versionLine;  // "Numarill - version 2.1.0.0", or the title alone
  std::string copyright;
  std::string pubDate;
  std::string author;
  bool beta = false;  // the file is flagged prerelease: the version line is drawn in red
};

// The About texts of a file's version information, with `title` the
// application's title.
AboutTexts aboutTexts(const TVerInfoObj& info, std::string_view title);
AboutTexts aboutTextsForFile(const std::filesystem::path& file,
                             std::string_view title = "Numarill");

// The box's lines from the top: the caption, the version line, the copyright
// line, the fixed line, the publication date and the author line.
std::vector<std::string> aboutLines(const AboutTexts& texts);
// Writes those lines, each ending with a line break.
void writeAboutLines(std::ostream& out, const AboutTexts& texts);
