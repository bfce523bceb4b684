// SPDX-License-Identifier: GPL-3.0-or-later
#include "tconvertlist.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "base/numarillerror.h"
#include "base/wholefile.h"
#include "convertline.h"
#include "engine/textvalue.h"
#include "factortext.h"

namespace {

// A data file is a few kilobytes; anything far larger is not one, and reading
// it whole must not exhaust memory.
constexpr std::uintmax_t kMaxDataFileSize = 16 * 1024 * 1024;

// Compared without regard to case in finish(). This category is neither linked nor reordered.
const char* const kTemperature = "temperature";

// Only ASCII capitals are folded, so names differing in other letters' case stay distinct.
std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool sameName(std::string_view a, std::string_view b) {
  // Comparing the lengths first skips building two lowered copies when the names cannot match.
  return a.size() == b.size() && lowerAscii(a) == lowerAscii(b);
}

// Reported for a single rejected record. The load goes on with the next line.
std::string lineMessage(std::string_view preparedLine, std::string_view error) {
  return "Numarill was unable to process this line from the conversion file:\r\n\r\n" +
         std::string(preparedLine) + "\r\n\r\nThis line caused the following error:\r\n\r\n" +
         std::string(error) +
         "\r\n\r\nThe conversion defined by that line will be omitted. You can restore the "
         "undamaged conversion file by reinstalling Numarill.";
}

std::string loadFailureMessage(std::string_view error) {
  return "The following error occurred while attempting to load Numarill's conversion data: \"" +
         std::string(error) +
         "\". The conversion file is damaged. Please reinstall Numarill to restore the file. Unit "
         "conversion will not be available until you do so.";
}

std::string linkageMessage(std::string_view category, int linked, int count) {
  return "Error loading the conversions file. In the category \"" + std::string(category) +
         "\", at least one necessary item is missing. Without this item, only " +
         std::to_string(linked) + " of the " + std::to_string(count) +
         " conversions are linked together. Unlinked items will not be displayed in the "
         "conversion dialog.\r\n\r\nPlease reinstall Numarill to restore the conversions file.";
}

// The error names the absolute path when it can be computed, and otherwise the path as given.
// Every result but Ok throws, and loadReporting turns that into the load-failure report.
std::string readDataFile(const std::filesystem::path& fileName) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(fileName, ec);
  const std::string shown = ec ? fileName.string() : full.string();
  WholeFile file = readWholeFile(fileName, kMaxDataFileSize);
  switch (file.result) {
    case WholeFile::Result::Ok:
      return std::move(file.bytes);
    case WholeFile::Result::TooLarge:
      throw NumarillError("File too large: " + shown);
    case WholeFile::Result::CannotRead:
      throw NumarillError("Cannot read file " + shown);
    case WholeFile::Result::Missing:
    case WholeFile::Result::Folder:
    case WholeFile::Result::NotRegularFile:
    case WholeFile::Result::CannotOpen:
      throw NumarillError("Cannot open file " + shown);
  }
  // Reached only if the result holds a value outside the listed enumerators.
  throw NumarillError("Cannot open file " + shown);
}

}  // namespace

TConvertList::TConvertList(const std::filesystem::path& fileName, ConversionReporter& reporter,
                           const RegionalSettings& regional)
    : m_reporter(&reporter), m_regional(regional) {
  // The read runs inside loadReporting, so a file that cannot be read is reported like a damaged
  // one instead of throwing from the constructor.
  loadReporting([&] { return readDataFile(fileName); });
}

TConvertList::TConvertList(FromDataTag, std::string_view data, ConversionReporter& reporter,
                           const RegionalSettings& regional, LinkBudget budget)
    : m_reporter(&reporter), m_regional(regional), m_budget(budget) {
  // The data is copied so that both constructors hand loadReporting an owned string.
  loadReporting([&] { return std::string(data); });
}

TConvertList TConvertList::fromData(std::string_view data, ConversionReporter& reporter,
                                    const RegionalSettings& regional, LinkBudget budget) {
  return TConvertList(FromDataTag{}, data, reporter, regional, budget);
}

void TConvertList::loadReporting(const std::function<std::string()>& read) {
  try {
    const std::string data = read();
    parse(data);
    finish();
    // Set only after parsing and finishing both completed. Any exception leaves the list unloaded,
    // with the categories read so far still in place.
    m_loaded = true;
  } catch (const std::exception& e) {
    m_reporter->report(loadFailureMessage(e.what()), MessageIcon::Information);
  } catch (...) {
    m_reporter->report(loadFailureMessage("Unknown error"), MessageIcon::Information);
  }
  m_reporter = nullptr;  // the reporter serves the load only
}

void TConvertList::parse(std::string_view data) {
  const std::vector<std::string_view> lines = splitDataLines(data);
  // The first two lines are a header and are never interpreted.
  for (std::size_t i = 2; i < lines.size(); ++i) processLine(lines[i]);
}

void TConvertList::processLine(std::string_view line) {
  const std::string prepared = prepareRecordLine(line);
  std::vector<std::string> fields = splitRecordFields(prepared);
  // The disabled-line test comes before the length test, so a record consisting of "x" alone is
  // skipped silently.
  if (!fields.empty() && fields[0] == "x") return;  // a disabled line
  // A short record ends the load with the index of the first field it lacks, as
  // the fields are taken: the category first, then the factor.
  if (fields.empty()) throw NumarillError("List index out of bounds (0)");
  if (fields.size() < 4) throw NumarillError("List index out of bounds (3)");

  std::string& factor = fields[3];
  // Only the first '.' is replaced. With a comma locale "x0.3048" becomes "x0,3048", and the
  // stored factor text carries the locale's separator from here on.
  if (const std::size_t stop = factor.find('.'); stop != std::string::npos)
    factor.replace(stop, 1, m_regional.decimalSeparator);
  const std::string_view numberText =
      factor.empty() ? std::string_view() : std::string_view(factor).substr(1);
  const std::optional<Extended> number = TextToValue(numberText, m_regional.decimalSeparator);
  // A number that cannot be read costs only this record. No category or unit has been created yet,
  // so the bad line leaves no trace in the list.
  if (!number) {
    m_reporter->report(lineMessage(prepared, FactorText::invalidNumberMessage(numberText)),
                       MessageIcon::Information);
    return;
  }

  Category& category = findOrAddCategory(fields[0]);
  TUnit* from = findOrAddUnit(category, fields[1]);
  TUnit* to = findOrAddUnit(category, fields[2]);
  // The link calls return false for a self-link or an already known target, so duplicates spend no
  // budget. AddInverseLink also refuses letters other than x and d, so a special "s" record is
  // linked one way only.
  if (from->AddLink(to, factor, *number)) m_budget.takeLink();
  if (to->AddInverseLink(from, factor, *number)) m_budget.takeLink();
}

// A binary search on lowered names keeps m_categories sorted. The name keeps the case of its first
// occurrence: "Length" followed by "length" gives one category named "Length".
TConvertList::Category& TConvertList::findOrAddCategory(const std::string& name) {
  const std::string key = lowerAscii(name);
  auto place = std::lower_bound(m_categories.begin(), m_categories.end(), key,
                                [](const std::unique_ptr<Category>& c, const std::string& k) {
                                  return lowerAscii(c->name) < k;
                                });
  if (place != m_categories.end() && lowerAscii((*place)->name) == key) return **place;
  auto category = std::make_unique<Category>();
  category->name = name;
  return **m_categories.insert(place, std::move(category));
}

TUnit* TConvertList::findOrAddUnit(Category& category, const std::string& name) {
  // operator[] inserts a null entry for a new name, which is filled below. References to
  // unordered_map values stay valid across its rehashes. A unit's number is its position in owned.
  TUnit*& unit = category.byName[lowerAscii(name)];
  if (unit) return unit;
  category.owned.push_back(std::make_unique<TUnit>(name, int(category.owned.size())));
  unit = category.owned.back().get();
  category.units.push_back(unit);
  return unit;
}

void TConvertList::finish() {
  for (const std::unique_ptr<Category>& category : m_categories) {
    // Empty categories are skipped, which keeps front() below from being called on an empty list.
    if (sameName(category->name, kTemperature) || category->units.empty()) continue;
    CategoryLinker(category->units, category->name, m_regional, m_budget).run();
    const TUnit* reference = category->units.front();
    const int count = static_cast<int>(category->units.size());
    // The first unit of the list is the reference, and it counts itself. For example, 5 units with
    // 3 links on the reference give linked 4, and the report reads "only 4 of the 5".
    const int linked = static_cast<int>(reference->Links.size()) + 1;
    if (linked != count)
      m_reporter->report(linkageMessage(category->name, linked, count), MessageIcon::Error);
    // Ordering runs even after a linkage report, and it drops the unreached units from the list.
    orderUnits(*category);
  }
}

// Rebuilds the unit list from the reference unit's links, which leaves out the
// units the reference does not reach, and sorts it from the smallest unit to the
// largest: a unit's size is how many of it make one reference unit.
void TConvertList::orderUnits(Category& category) const {
  TUnit* reference = category.units.front();
  struct Sized {
    TUnit* unit;
    Extended size;
  };
  std::vector<Sized> sized;
  sized.reserve(reference->Links.size() + 1);
  for (const UnitLink& link : reference->Links)
    sized.push_back({link.target, FactorText::sizeValue(reference->letterOf(link), link.number)});
  // Example: with metre as reference, foot "x3.28084" has size 3.28 and kilometre "d1000" has size
  // 0.001. Sorting by falling size gives foot, metre, kilometre.
  sized.push_back({reference, 1});
  // Units of equal size keep the order of the reference unit's links.
  std::stable_sort(sized.begin(), sized.end(),
                   [](const Sized& a, const Sized& b) { return a.size > b.size; });
  // Dropped units remain in owned and byName, so findOrAddUnit still finds them and their pointers
  // stay valid.
  category.units.clear();
  for (const Sized& s : sized) category.units.push_back(s.unit);
}

const TConvertList::Category& TConvertList::categoryAt(int index) const {
  if (index < 0 || index >= CategoryCount())
    throw NumarillError("List index out of bounds (" + std::to_string(index) + ")");
  return *m_categories[static_cast<std::size_t>(index)];
}

std::string TConvertList::CategoryName(int index) const {
  if (index < 0 || index >= CategoryCount())
    throw NumarillError("Index out of bounds: " + std::to_string(index));
  return m_categories[static_cast<std::size_t>(index)]->name;
}

void TConvertList::GetUnits(int categoryIndex, std::vector<UnitEntry>& destination) const {
  const Category& category = categoryAt(categoryIndex);
  destination.clear();
  // The entries point at units held by unique_ptr inside categories held by unique_ptr, so a move
  // of the TConvertList does not relocate them.
  for (const TUnit* unit : category.units) destination.push_back({unit->Name, unit});
}

std::string TConvertList::GetFactor(int categoryIndex, int fromIndex, int toIndex) const {
  const Category& category = categoryAt(categoryIndex);
  const int count = static_cast<int>(category.units.size());
  // Both indices are checked before the equal-index shortcut, so "x1" is returned only for a valid
  // index.
  for (int index : {fromIndex, toIndex})
    if (index < 0 || index >= count)
      throw NumarillError("List index out of bounds (" + std::to_string(index) + ")");
  if (fromIndex == toIndex) return "x1";
  const TUnit* from = category.units[static_cast<std::size_t>(fromIndex)];
  const TUnit* to = category.units[static_cast<std::size_t>(toIndex)];
  // The view into the unit's text buffer is copied into the returned string.
  if (const UnitLink* link = from->linkTo(to)) return std::string(from->factorOf(*link));
  throw NumarillError(
      "Error: The conversion list object is corrupted. Try reinstalling to refresh the contents "
      "of the convert.dat file.");
}

int TConvertList::categoryIndex(std::string_view name) const {
  // A linear scan, case-insensitive like the load's lookup.
  for (std::size_t i = 0; i < m_categories.size(); ++i)
    if (sameName(m_categories[i]->name, name)) return static_cast<int>(i);
  return -1;
}

int TConvertList::unitIndex(int index, std::string_view name) const {
  const Category& category = categoryAt(index);
  // The index is the position in the ordered unit list, not the order in which the file named the
  // unit.
  for (std::size_t i = 0; i < category.units.size(); ++i)
    if (sameName(category.units[i]->Name, name)) return static_cast<int>(i);
  return -1;
}
