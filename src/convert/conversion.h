// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/calcevent.h"

// The calculations of the temperature conversions, which need an offset besides
// a factor and are therefore fed as fixed key sequences. The values are the
// Special codes of the settings file and of the conversion data ("s1" ... "s6").
// Any other code is kept as it is: a negative one counts as an ordinary factor,
// one above 6 feeds no calculation at all.
enum class SpecialConversion : int {
  Factor = 0,               // no special calculation: the operator and the factor
  FahrenheitToCelsius = 1,  // (v - 32) * 5 / 9
  CelsiusToFahrenheit = 2,  // v * 9 / 5 + 32
  KelvinToCelsius = 3,      // v - 273.15
  CelsiusToKelvin = 4,      // v + 273.15
  FahrenheitToKelvin = 5,   // the calculations of 1 and 4, one after the other
  KelvinToFahrenheit = 6,   // the calculations of 3 and 2, one after the other
};

// The conversion on the Convert key: what the convert options dialog hands over,
// what the controller applies and inverts, and what the settings file keeps in
// its section [Conversion]. The defaults multiply by 12, feet to inches.
struct ConversionSettings {
  std::string category = "length";
  std::string from = "feet";
  std::string to = "inches";
  // The factor's number as text, with the decimal separator it was chosen with;
  // it is typed into the calculator key by key.
  std::string factor = "12";
  SpecialConversion special = SpecialConversion::Factor;
  TCalcEvent operatorCode = CalcEvent::Multiply;  // the operator key fed before the factor

  bool operator==(const ConversionSettings&) const = default;
};
