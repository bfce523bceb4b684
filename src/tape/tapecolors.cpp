// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/tapecolors.h"

#include <algorithm>
#include <cmath>

namespace {

double channelLuminance(std::uint8_t value) {
  // The sRGB curve turns a 0..255 channel into linear light: 128 becomes 0.502, and ((0.502 +
  // 0.055) / 1.055)^2.4 is about 0.216.
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(Rgb colour) {
  return 0.2126 * channelLuminance(colour.r) + 0.7152 * channelLuminance(colour.g) +
         0.0722 * channelLuminance(colour.b);
}

// `from` moved the fraction `amount` (0..1) of the way to `to`.
Rgb mixed(Rgb from, Rgb to, double amount) {
  const auto channel = [amount](std::uint8_t a, std::uint8_t b) {
    // The channels are promoted to int, so b - a may be negative when moving towards black. With
    // amount in 0..1 the rounded result stays within 0..255.
    return std::uint8_t(std::lround(a + (b - a) * amount));
  };
  return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)};
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr int kMixSteps = 64;

}  // namespace

double contrastRatio(Rgb a, Rgb b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  // The 0.05 added to both luminances keeps the ratio finite for black: black on white gives 1.05
  // / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb readableOn(Rgb wanted, Rgb background, double minimum) {
  if (contrastRatio(wanted, background) >= minimum) return wanted;
  // Against any background black or white reaches at least 4.58, so one of
  // the two mixes ends the search by its last step.
  for (int step = 1; step <= kMixSteps; ++step) {
    // The mix grows in steps of 1/64. At each step black is tried before white, so when both would
    // pass at the same step, black wins.
    const double amount = double(step) / kMixSteps;
    for (Rgb end : {kBlack, kWhite}) {
      const Rgb candidate = mixed(wanted, end, amount);
      if (contrastRatio(candidate, background) >= minimum) return candidate;
    }
  }
  // This is reached only when no mix passes. It returns whichever of black or white contrasts more
  // with the background.
  return contrastRatio(kBlack, background) >= contrastRatio(kWhite, background) ? kBlack : kWhite;
}

TapeColors tapeColors(const TapePalette& palette) {
  return {readableOn({0, 128, 0}, palette.base), readableOn({192, 255, 192}, palette.highlight),
          readableOn(palette.disabledText, palette.disabledBase, MinimumDisabledContrast),
          readableOn(palette.disabledText, palette.disabledHighlight, MinimumDisabledContrast)};
}

Rgb noteColor(Rgb text, Rgb background) {
  // Muting black text on white moves each channel 0 + 255 × 0.4 = 102, giving (102,102,102) before
  // the contrast check.
  return readableOn(mixed(text, background, 0.4), background);
}
