// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape/tapecolors.h"

#include <gtest/gtest.h>

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
// kGreen and kLightGreen are the colours the classic light palette must keep unchanged.
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kLightGreen{192, 255, 192};

// contrastRatio runs from 1.0 for a colour on itself to 21.0 for black on white, and it gives the
// same value either way round. Rows are matched to within 0.01.
TEST(TapeColors, ContrastRatios) {
  struct Row {
    const char* name;
    Rgb a;
    Rgb b;
    double ratio;
  };
  const Row rows[] = {
      {"black on white", kBlack, kWhite, 21.0},
      {"white on black, either order", kWhite, kBlack, 21.0},
      {"a colour on itself", kGreen, kGreen, 1.0},
      {"green on white", kGreen, kWhite, 5.14},
      {"light green on navy", kLightGreen, {0, 0, 128}, 13.96},
      {"green on a dark base", kGreen, {42, 42, 42}, 2.79},
      {"light green on a mid-blue selection", kLightGreen, {48, 140, 198}, 3.22},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_NEAR(contrastRatio(row.a, row.b), row.ratio, 0.01);
  }
}

TEST(TapeColors, ReadableOnKeepsAReadableColourAndMovesAnotherAsLittleAsNeeded) {
  EXPECT_EQ(readableOn(kGreen, kWhite), kGreen);
  // Green on white is already readable and is returned unchanged. On dark grey it must be
  // lightened to MinimumTapeContrast and stay below 5.5, keeping more green than red.
  const Rgb onDark = readableOn(kGreen, {42, 42, 42});
  EXPECT_GE(contrastRatio(onDark, {42, 42, 42}), MinimumTapeContrast);
  EXPECT_GT(onDark.g, onDark.r) << "still green";
  EXPECT_LT(contrastRatio(onDark, {42, 42, 42}), 5.5) << "lightened only as far as needed";
  // A background where neither direction is easy: mid grey.
  for (int grey = 0; grey <= 255; grey += 5) {
    SCOPED_TRACE(grey);
    const Rgb background{std::uint8_t(grey), std::uint8_t(grey), std::uint8_t(grey)};
    EXPECT_GE(contrastRatio(readableOn(kGreen, background), background), MinimumTapeContrast);
    EXPECT_GE(contrastRatio(readableOn(background, background), background), MinimumTapeContrast);
  }
}

// Every palette, even grey on grey where text and background start equal, must give editable
// colours that reach MinimumTapeContrast against base and highlight. Its disabled colours must
// reach MinimumDisabledContrast against the disabled backgrounds.
TEST(TapeColors, EveryPaletteGetsReadableColours) {
  struct Row {
    const char* name;
    TapePalette palette;
  };
  const Row rows[] = {
      {"light, navy selection",
       {kWhite, {0, 0, 128}, {240, 240, 240}, {0, 0, 128}, {120, 120, 120}}},
      {"Fusion light", {kWhite, {48, 140, 198}, {239, 239, 239}, {145, 145, 145}, {190, 190, 190}}},
      {"Fusion-like dark",
       {{42, 42, 42}, {42, 130, 218}, {53, 53, 53}, {80, 80, 80}, {127, 127, 127}}},
      {"dark, light selection",
       {{30, 30, 30}, {200, 220, 255}, {30, 30, 30}, {100, 100, 100}, {90, 90, 90}}},
      {"black", {kBlack, kWhite, kBlack, kWhite, {64, 64, 64}}},
      {"grey on grey",
       {{128, 128, 128}, {128, 128, 128}, {160, 160, 160}, {128, 128, 128}, {200, 200, 200}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TapeColors colours = tapeColors(row.palette);
    EXPECT_GE(contrastRatio(colours.editable, row.palette.base), MinimumTapeContrast);
    EXPECT_GE(contrastRatio(colours.editableSelected, row.palette.highlight), MinimumTapeContrast);
    EXPECT_GE(contrastRatio(colours.disabled, row.palette.disabledBase), MinimumDisabledContrast);
    EXPECT_GE(contrastRatio(colours.disabledSelected, row.palette.disabledHighlight),
              MinimumDisabledContrast);
  }
}

// The classic palette must keep kGreen and kLightGreen exactly. Disabled grey 128 on white stays
// as it is, while 190 on mid grey must be moved until it is readable.
TEST(TapeColors, TheClassicLightPaletteKeepsTheClassicColours) {
  const TapePalette classic{kWhite, {0, 0, 128}, {212, 208, 200}, {128, 128, 128}, {128, 128, 128}};
  const TapeColors colours = tapeColors(classic);
  EXPECT_EQ(colours.editable, kGreen);
  EXPECT_EQ(colours.editableSelected, kLightGreen);
  const TapeColors onWhite = tapeColors({kWhite, {0, 0, 128}, kWhite, kWhite, {128, 128, 128}});
  EXPECT_EQ(onWhite.disabled, (Rgb{128, 128, 128})) << "the classic grey on white";
  const TapeColors onMidGrey =
      tapeColors({kWhite, {0, 0, 128}, {128, 128, 128}, {128, 128, 128}, {190, 190, 190}});
  EXPECT_GE(contrastRatio(onMidGrey.disabled, {128, 128, 128}), MinimumDisabledContrast)
      << "light grey on mid grey is made readable";
  EXPECT_NE(onMidGrey.disabled, (Rgb{190, 190, 190}));
}

}  // namespace
