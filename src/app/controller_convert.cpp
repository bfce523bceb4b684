// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert key: the current conversion is fed into the calculator as ordinary
// key events (an operator, the factor's digits, equals), so it shows on the tape
// as a calculation and is logged like any key. Temperature conversions, which
// need an offset too, are fixed key sequences.
#include <array>
#include <span>
#include <utility>

#include "app/controller.h"
#include "convert/tconvertlist.h"
#include "tape/clipboardblock.h"

namespace {

using namespace CalcEvent;

// The digits of 273.15, shared by the two kelvin sequences.
constexpr std::array<TCalcEvent, 6> kKelvinOffset = {2, 7, 3, DecimalPoint, 1, 5};

constexpr std::array<TCalcEvent, 7> kFahrenheitToCelsius = {Subtract, 3, 2, Multiply, 5, Divide, 9};
constexpr std::array<TCalcEvent, 7> kCelsiusToFahrenheit = {Multiply, 9, Divide, 5, Add, 3, 2};

}  // namespace

void Controller::ApplyConversion(SpecialConversion special, TCalcEvent op,
                                 const std::string& factor) {
  // A conversion fed in the middle of a change would land inside the edited part
  // of the log; the convert options dialog's Apply obeys this as the key does.
  if (isEditing()) return;
  if (m_live.calcState.State == csError) return;
  // The number being typed or shown becomes a total that the conversion works on.
  if (m_live.calcState.State != csOperator && m_live.calcState.State != csResult)
    ProcessEvent(Equals, Input::Fed);

  // Each part is fed as one run of events, shown once at its end.
  const auto sequence = [this](std::span<const TCalcEvent> events) {
    feed(std::vector<TCalcEvent>(events.begin(), events.end()), Input::Fed);
    selectLast();
  };
  const auto kelvin = [this](TCalcEvent sign) {
    std::vector<TCalcEvent> events{sign};
    events.insert(events.end(), kKelvinOffset.begin(), kKelvinOffset.end());
    feed(events, Input::Fed);
    selectLast();
  };

  // A negative code counts as an ordinary factor; one above the last special
  // calculation matches no case below and feeds only the equals.
  if (int(special) <= int(SpecialConversion::Factor)) {
    std::vector<TCalcEvent> events{op};
    const std::vector<TCalcEvent> digits =
        TextToEvents(factor, m_live.engine.regional.decimalSeparator);
    events.insert(events.end(), digits.begin(), digits.end());
    feed(events, Input::Fed);
    selectLast();
  } else {
    using enum SpecialConversion;
    switch (special) {
      case FahrenheitToCelsius:
        sequence(kFahrenheitToCelsius);
        break;
      case CelsiusToFahrenheit:
        sequence(kCelsiusToFahrenheit);
        break;
      case KelvinToCelsius:
        kelvin(Subtract);
        break;
      case CelsiusToKelvin:
        kelvin(Add);
        break;
      case FahrenheitToKelvin:
        sequence(kFahrenheitToCelsius);
        kelvin(Add);
        break;
      case KelvinToFahrenheit:
        kelvin(Subtract);
        sequence(kCelsiusToFahrenheit);
        break;
      case Factor:
        break;
    }
  }
  // Each line the final equals emits becomes the one selected line.
  ProcessEvent(Equals, Input::Interactive);
}

void Controller::acConvertExecute() {
  if (!isActionEnabled(ActionId::acConvert)) return;
  if (m_live.calcState.State == csError) return;
  ApplyConversion(m_conversion.special, m_conversion.operatorCode, m_conversion.factor);
}

void Controller::acConvInvExecute() {
  std::swap(m_conversion.from, m_conversion.to);
  const int special = int(m_conversion.special);
  if (special >= int(SpecialConversion::FahrenheitToCelsius) &&
      special <= int(SpecialConversion::KelvinToFahrenheit)) {
    // Each calculation and its inverse are neighbours: 1 <-> 2, 3 <-> 4, 5 <-> 6.
    m_conversion.special = SpecialConversion(special % 2 == 1 ? special + 1 : special - 1);
  } else {
    m_conversion.operatorCode = m_conversion.operatorCode == Multiply ? Divide : Multiply;
  }
  m_convertHintCorrupted = false;
  m_view.setConvertHint(convertHint());
}

void Controller::TakeConversion(const ConversionSettings& conversion) {
  m_conversion = conversion;
  m_convertHintCorrupted = false;
  m_view.setConvertHint(convertHint());
}

std::string Controller::convertHint() const {
  if (m_convertHintCorrupted) return "Conversion file corrupted";
  return m_conversion.category + ": " + m_conversion.from + " to " + m_conversion.to;
}

void Controller::setConversionSource(std::filesystem::path dataFile, ConversionReporter& reporter) {
  m_convertData = std::move(dataFile);
  m_conversionReporter = &reporter;
}

void Controller::loadConvList() {
  if (m_convList) return;
  SilentConversionReporter silent;
  BoundedConversionReporter reporter(m_conversionReporter ? *m_conversionReporter : silent);
  m_convList = std::make_unique<TConvertList>(m_convertData, reporter, m_live.engine.regional);
  reporter.finish();
  // A list that did not load disables the Convert key for the run, and its hint
  // says why until an invert or a conversion taken rewrites it.
  if (!m_convList->Loaded()) {
    m_convertHintCorrupted = true;
    m_view.setConvertHint(convertHint());
  }
}

const TConvertList& Controller::ConvList() {
  loadConvList();
  return *m_convList;
}

std::optional<bool> Controller::convListLoaded() const {
  if (!m_convList) return std::nullopt;
  return m_convList->Loaded();
}
