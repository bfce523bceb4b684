// The Convert key: the current conversion is fed into the calculator as ordinary
// key events (an operator, the factor's digits, equals), so it shows on the tape
// as a calculation and is logged like any key. Temperature conversions, which
// need an offset too, are fixed key sequences.
#include <array>
#include <span>
#include <utility>

#include "app/controller.h"
#include "engine/numberformat.h"
#include "tape/clipboardblock.h"

namespace {

using namespace CalcEvent;

// The digits of 273.15, shared by the two kelvin sequences.
constexpr std::array<TCalcEvent, 6> kKelvinOffset = {2, 7, 3, DecimalPoint, 1, 5};

constexpr std::array<TCalcEvent, 7> kFahrenheitToCelsius = {Subtract, 3, 2, Multiply, 5, Divide, 9};
constexpr std::array<TCalcEvent, 7> kCelsiusToFahrenheit = {Multiply, 9, Divide, 5, Add, 3, 2};

constexpr int kSpecialCount = 6;

}  // namespace

void Controller::ApplyConversion(int special, int op, const std::string& factor) {
  // A conversion fed in the middle of a change would land inside the edited part
  // of the log; the convert options dialog's Apply obeys this as the key does.
  if (ChangeNumberMode || ChangeOperatorMode) return;
  if (CalcState.State == csError) return;
  // The number being typed or shown becomes a total that the conversion works on.
  if (CalcState.State != csOperator && CalcState.State != csResult) ProcessEvent(Equals, Input::Fed);

  const auto sequence = [this](std::span<const TCalcEvent> events) {
    for (TCalcEvent event : events) ProcessEvent(event, Input::Fed);
    selectLast();
  };
  const auto kelvin = [this](TCalcEvent sign) {
    ProcessEvent(sign, Input::Fed);
    for (TCalcEvent event : kKelvinOffset) ProcessEvent(event, Input::Fed);
    selectLast();
  };

  if (special <= 0) {
    ProcessEvent(op, Input::Fed);
    feed(TextToEvents(factor, ActiveFormat().regional.decimalSeparator), Input::Fed);
    selectLast();
  } else {
    switch (special) {
      case 1: sequence(kFahrenheitToCelsius); break;
      case 2: sequence(kCelsiusToFahrenheit); break;
      case 3: kelvin(Subtract); break;             // kelvins to degrees Celsius
      case 4: kelvin(Add); break;                  // degrees Celsius to kelvins
      case 5: sequence(kFahrenheitToCelsius); kelvin(Add); break;       // Fahrenheit to kelvins
      case 6: kelvin(Subtract); sequence(kCelsiusToFahrenheit); break;  // kelvins to Fahrenheit
      default: break;  // no calculation: only the equals
    }
  }
  // Each line the final equals emits becomes the one selected line.
  ProcessEvent(Equals, Input::Interactive);
}

void Controller::acConvertExecute() {
  if (!IsActionEnabled(ActionId::acConvert)) return;
  if (CalcState.State == csError) return;
  ApplyConversion(ConvSpecial, ConvOperator, ConvFactor);
}

void Controller::acConvInvExecute() {
  std::swap(ConvFrom, ConvTo);
  if (ConvSpecial >= 1 && ConvSpecial <= kSpecialCount) {
    // 1 <-> 2, 3 <-> 4, 5 <-> 6.
    ConvSpecial = ConvSpecial % 2 == 1 ? ConvSpecial + 1 : ConvSpecial - 1;
  } else {
    ConvOperator = ConvOperator == Multiply ? Divide : Multiply;
  }
  m_convertHintCorrupted = false;
  m_view.setConvertHint(ConvertHint());
}

void Controller::TakeConversion(const std::string& category, const std::string& from,
                                const std::string& to, const std::string& factor, int special,
                                int op) {
  ConvCategory = category;
  ConvFrom = from;
  ConvTo = to;
  ConvFactor = factor;
  ConvSpecial = special;
  ConvOperator = op;
  m_convertHintCorrupted = false;
  m_view.setConvertHint(ConvertHint());
}

void Controller::setConvListLoaded(bool loaded) {
  ConvListLoaded = loaded;
  if (loaded) return;
  m_convertHintCorrupted = true;
  m_view.setConvertHint(ConvertHint());
}

std::string Controller::ConvertHint() const {
  if (m_convertHintCorrupted) return "Conversion file corrupted";
  return ConvCategory + ": " + ConvFrom + " to " + ConvTo;
}
