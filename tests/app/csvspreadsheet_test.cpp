// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV export as a real spreadsheet reads it: LibreOffice Calc, headless,
// opens the written file and writes its cells back as tab-separated values,
// which are compared with what the tape holds. Skipped where LibreOffice is
// not installed (Debian's libreoffice-calc-nogui).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "controllerfixture.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Reads RFC 4180 text with `separator` between the fields.
Rows parseCsv(const std::string& text, char separator) {
  Rows rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    std::string& field = rows.back().back();
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      rows.back().emplace_back();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      rows.emplace_back(1);
    } else {
      field += c;
    }
  }
  if (rows.back().size() == 1 && rows.back().front().empty()) rows.pop_back();
  return rows;
}

std::string office() {
  for (const char* program : {"/usr/bin/soffice", "/usr/bin/libreoffice", "/usr/bin/localc"})
    if (std::filesystem::exists(program)) return program;
  return {};
}

class CsvSpreadsheet : public ControllerTest {
 protected:
  TempFolder dir;

  // The cells LibreOffice reads from `csv`, written back unformatted.
  Rows cellsOf(const std::string& csv, char separator) {
    const std::string out = dir.file("out");
    std::filesystem::create_directory(out);
    const std::string command =
        office() + " --headless --norestore -env:UserInstallation=file://" + dir.file("profile") +
        " --infilter=CSV:" + std::to_string(int(separator)) + ",34,76,1,,1033" +
        " --convert-to 'csv:Text - txt - csv (StarCalc):9,34,76,1,,1033,false,false,false'" +
        " --outdir " + out + " " + csv + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return parseCsv(readText(out + "/" + std::filesystem::path(csv).filename().string()), '\t');
  }
};

TEST_F(CsvSpreadsheet, LibreOfficeReadsTheCellsBack) {
  if (office().empty())
    GTEST_SKIP() << "LibreOffice Calc (libreoffice-calc-nogui) is not installed: the CSV export "
                    "is not checked with a spreadsheet";
  c.acFixFloatExecute(DisplayMode::Fixed2);
  keys("1250+30.5-12*");
  select(0);
  c.setNote("rent, \"March\"; paid");
  select(1);
  c.setNote("café ümlaut");
  keys("2=");
  for (const bool comma : {false, true}) {
    SCOPED_TRACE(comma ? "decimal comma" : "decimal point");
    regional([comma](RegionalSettings& r) {
      r.decimalSeparator = comma ? "," : ".";
      r.thousandsSeparator = comma ? "." : ",";
    });
    const std::string csv = dir.file(comma ? "comma.csv" : "point.csv");
    c.WriteTapeCsv(csv);
    const Rows cells = cellsOf(csv, comma ? ';' : ',');
    ASSERT_EQ(cells.size(), std::size_t(c.tape().count() + 1));
    EXPECT_EQ(cells[0],
              (std::vector<std::string>{"Line", "Number", "Value", "Operator", "Kind", "Note"}));
    for (int i = 0; i < c.tape().count(); ++i) {
      SCOPED_TRACE("line " + std::to_string(i));
      const std::vector<std::string>& row = cells[std::size_t(i + 1)];
      ASSERT_GE(row.size(), 5u);
      const TapeLine& line = c.tape().line(i);
      EXPECT_EQ(std::stoi(row[0]), i + 1);
      // The plain value is a number to the spreadsheet, whatever the region.
      EXPECT_DOUBLE_EQ(std::stod(row[2]), double(line.LineValue));
      EXPECT_EQ(row[3], OpText(line.LineOp));
      EXPECT_EQ(row.size() > 5 ? row[5] : std::string(), c.tape().note(i));
    }
  }
}

}  // namespace
