// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: read any bytes as INI text, look keys up, change values and
// check that what was written reads back.
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzztarget.h"
#include "settings/inidocument.h"
#include "settings/settingskeys.h"

int fuzzSettingsFile(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  IniDocument document(text);
  for (std::string_view section :
       {IniSection::Settings, IniSection::TapeSettings, IniSection::TapeForm, std::string_view()}) {
    (void)document.hasSection(section);
    for (std::string_view key : {IniKey::FixFloat, IniKey::FontName, IniKey::Left}) {
      if (auto value = document.value(section, key)) (void)parseIniInteger(*value);
    }
  }
  (void)parseIniInteger(text);

  // What the program writes must read back, and must not disturb the other
  // keys it wrote.
  document.setValue(IniSection::Settings, IniKey::FixFloat, "12");
  document.setValue(IniSection::TapeSettings, IniKey::FontName, "DejaVu Sans Mono");
  document.setValue(IniSection::Settings, IniKey::TapeFolder, std::string(text.substr(0, 40)));
  const IniDocument reread(document.text());
  if (reread.value("settings", "fixfloat") != "12") std::abort();
  if (reread.value("TAPE SETTINGS", "font name") != "DejaVu Sans Mono") std::abort();
  if (!reread.hasSection(IniSection::Settings)) std::abort();
  if (reread.text() != document.text()) std::abort();
  return 0;
}

NUMARILL_FUZZ_ENTRY(fuzzSettingsFile)
