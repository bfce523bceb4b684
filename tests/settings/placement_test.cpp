// SPDX-License-Identifier: GPL-3.0-or-later
// Window placement: centring, the stored placement, the tape window beside the
// main window, and windows that would be out of the user's reach.
#include "settings/placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "settings/settingskeys.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

// Readable failures: gtest finds these beside the types.
void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
void PrintTo(const WindowPlacement& p, std::ostream* os) {
  *os << "{" << p.left << ", " << p.top << ", " << p.right << ", " << p.bottom << " min " << p.minX
      << ", " << p.minY << " max " << p.maxX << ", " << p.maxY << " show " << int(p.showCmd)
      << " flags " << p.flags << "}";
}

namespace {

// A window's placement section as the start reads it.
StoredPlacement stored(const IniFile& ini, std::string_view formName) {
  return readStoredPlacement(ini, placementSection(formName));
}

// A full-HD screen with a panel of 40 pixels at the bottom, and a smaller
// screen to its right without one: their available areas.
const Rect kWorkArea{0, 0, 1920, 1040};
const std::vector<Rect> kScreens = {kWorkArea, {1920, 0, 3200, 1024}};

TEST(CenteredRect, Table) {
  struct Row {
    const char* name;
    Rect workArea;
    int width, height;
    Rect expected;
  };
  const Row rows[] = {
      {"full-HD work area", kWorkArea, 326, 292, {797, 374, 1123, 666}},
      {"odd remainders are truncated", {0, 0, 1001, 601}, 100, 100, {450, 250, 550, 350}},
      {"panel on the left", {64, 0, 1920, 1080}, 326, 292, {829, 394, 1155, 686}},
      {"work area of a second screen", {1920, 0, 3200, 1024}, 326, 292, {2397, 366, 2723, 658}},
      {"larger than the work area: halves truncated toward zero",
       {0, 0, 801, 600},
       1000,
       700,
       {-99, -50, 901, 650}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(centeredRect(row.workArea, row.width, row.height), row.expected);
  }
}

TEST(BesideMainWindow, RightEdgeTopAlignedAndNarrow) {
  EXPECT_EQ(besideMainWindow({797, 374, 1123, 666}, 480), (Rect{1123, 374, 1283, 854}));
}

TEST(MadeReachable, Table) {
  struct Row {
    const char* name;
    Rect window;
    bool reachable;
    Rect expected;
  };
  const Row rows[] = {
      {"wholly on the screen", {100, 100, 426, 392}, true, {100, 100, 426, 392}},
      {"on the second screen", {2500, 300, 2826, 592}, true, {2500, 300, 2826, 592}},
      {"partly off the left edge, enough title left",
       {-200, 100, 126, 392},
       true,
       {-200, 100, 126, 392}},
      {"title reaching just into the screen's top",
       {100, -20, 426, 272},
       true,
       {100, -20, 426, 272}},
      {"a narrow window wholly on the screen",
       {1900, 100, 1915, 200},
       true,
       {1900, 100, 1915, 200}},
      {"only 10 pixels of title on the screen", {-316, 100, 10, 392}, false, {0, 100, 326, 392}},
      {"title above the screen", {100, -30, 426, 262}, false, {100, 0, 426, 292}},
      {"beyond every screen", {5000, 100, 5326, 392}, false, {1594, 100, 1920, 392}},
      {"title under the panel", {100, 1050, 426, 1342}, false, {100, 748, 426, 1040}},
      {"below the second screen", {2500, 1030, 2826, 1322}, false, {1594, 748, 1920, 1040}},
      {"larger than the work area and out of reach",
       {3000, 2000, 5000, 3200},
       false,
       {0, 0, 2000, 1200}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(isReachable(row.window, kScreens), row.reachable);
    EXPECT_EQ(madeReachable(row.window, kWorkArea, kScreens), row.expected);
  }
  EXPECT_EQ(madeReachable({100, 100, 426, 392}, kWorkArea, {}), (Rect{100, 100, 426, 392}))
      << "without screens nothing is reachable: the window goes onto the work area";
}

class Placement : public testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path path = folder / "numarill.INI";
  IniFile ini{path};
  // What the system reports before a restore: the minimised and maximised
  // positions and flags, and a normal rectangle that the restore replaces.
  const WindowPlacement current{1, 2, 3, 4, -1, -1, -8, -8, ShowState::Normal, 0};

  PlacementContext window(int width, int height) const {
    return {width, height, current, kWorkArea, kScreens};
  }
  WindowPlacement placed(Rect normal) const {
    WindowPlacement p = current;
    p.left = normal.left;
    p.top = normal.top;
    p.right = normal.right;
    p.bottom = normal.bottom;
    p.showCmd = ShowState::Hidden;
    return p;
  }
};

TEST_F(Placement, RestoreTable) {
  struct Row {
    const char* name;
    std::string section;  // the keys of the window's section
    std::string_view form;
    PlacementSize size;
    WindowPlacement expected;
  };
  using enum PlacementSize;
  // The main window is 326 x 292 and keeps its size; the convert
  // options dialog, 400 x 300, is restored with size.
  const std::string_view main = FormName::MainForm;
  const std::string_view conv = FormName::ConvForm;
  WindowPlacement minMax = placed({797, 374, 1123, 666});
  minMax.minX = -32000;
  minMax.minY = -32000;
  minMax.maxX = -4;
  minMax.maxY = -4;
  minMax.flags = 2;
  const Row rows[] = {
      {"no section: centred at its own size", "", main, WithoutSize, placed({797, 374, 1123, 666})},
      {"left and top", "Left=100\nTop=50\n", main, WithoutSize, placed({100, 50, 426, 342})},
      {"without size Right and Bottom are not read", "Left=100\nTop=50\nRight=900\nBottom=900\n",
       main, WithoutSize, placed({100, 50, 426, 342})},
      {"the stored show state is not read", "Left=100\nTop=50\nShowCmd=2\n", main, WithoutSize,
       placed({100, 50, 426, 342})},
      {"hexadecimal values", "Left=$64\nTop=0x32\n", main, WithoutSize,
       placed({100, 50, 426, 342})},
      {"minimised and maximised positions and flags",
       "MinX=-32000\nMinY=-32000\nMaxX=-4\nMaxY=-4\nflags=2\n", main, WithoutSize, minMax},
      {"a position beyond every screen", "Left=5000\nTop=50\n", main, WithoutSize,
       placed({1594, 50, 1920, 342})},
      {"the title above the screen", "Left=100\nTop=-200\n", main, WithoutSize,
       placed({100, 0, 426, 292})},
      {"the largest and smallest integers", "Left=2147483647\nTop=-2147483648\n", main, WithoutSize,
       placed({1594, 0, 1920, 292})},
      {"with size: the stored rectangle", "Left=100\nTop=50\nRight=600\nBottom=450\n", conv,
       WithSize, placed({100, 50, 600, 450})},
      {"with size: no keys, centred", "", conv, WithSize, placed({760, 370, 1160, 670})},
      {"with size: a missing right edge is the centred one", "Left=100\n", conv, WithSize,
       placed({100, 370, 1160, 670})},
      {"with size: a right edge left of the left edge", "Left=500\nTop=50\nRight=100\nBottom=450\n",
       conv, WithSize, placed({500, 50, 900, 450})},
      {"with size: no screen is that large", "Left=0\nTop=0\nRight=100000\nBottom=300\n", conv,
       WithSize, placed({0, 0, 400, 300})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    writeText(path, "[" + std::string(row.form) + " Settings]\n" + row.section);
    const PlacementContext context = row.form == main ? window(326, 292) : window(400, 300);
    EXPECT_EQ(RestorePlacement(stored(ini, row.form), row.size, context), row.expected);
  }
}

TEST_F(Placement, TapeWindowTable) {
  struct Row {
    const char* name;
    std::string file;
    Rect mainWindow;
    Rect expected;
  };
  // The tape window is 232 x 480; one screen only.
  const Rect centredMain{797, 374, 1123, 666};
  const Row rows[] = {
      {"no section: beside the main window, 160 wide", "", centredMain, {1123, 374, 1283, 854}},
      {"a section without keys counts as missing",
       "[TapeForm Settings]\n; nothing\n",
       centredMain,
       {1123, 374, 1283, 854}},
      {"a section restores with size",
       "[TapeForm Settings]\nLeft=10\nTop=20\nRight=210\nBottom=620\n",
       centredMain,
       {10, 20, 210, 620}},
      {"beside a main window at the screen's right edge: on its left side",
       "",
       {1594, 100, 1920, 392},
       {1434, 100, 1594, 580}},
      {"a main window low on the screen: the tape window moves up onto it",
       "",
       {797, 800, 1123, 1092},
       {1123, 560, 1283, 1040}},
      {"a stored tape window covering the main window stays where the user put it",
       "[TapeForm Settings]\nLeft=900\nTop=400\nRight=1100\nBottom=800\n",
       centredMain,
       {900, 400, 1100, 800}},
      {"pulled in from far away, it would cover the main window: beside it",
       "[TapeForm Settings]\nLeft=-3000\nTop=400\nRight=-2800\nBottom=800\n",
       {0, 300, 326, 592},
       {326, 400, 526, 800}},
  };
  const std::vector<Rect> oneScreen = {kWorkArea};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    writeText(path, row.file);
    const PlacementContext context{232, 480, current, kWorkArea, oneScreen};
    EXPECT_EQ(restoreTapeWindowPlacement(stored(ini, FormName::TapeForm), row.mainWindow, context),
              placed(row.expected));
  }
}

// Settings saved on a large screen, opened on 800 x 600: both windows are
// pulled in, and the tape window does not cover the main window's keys.
TEST_F(Placement, WindowsPulledInOntoASmallScreenStandSideBySide) {
  writeText(path,
            "[MainForm Settings]\nLeft=900\nTop=600\n"
            "[TapeForm Settings]\nLeft=1226\nTop=600\nRight=1386\nBottom=1080\n");
  const Rect small{0, 0, 800, 600};
  const std::vector<Rect> screens = {small};
  const PlacementContext mainContext{326, 292, current, small, screens};
  const WindowPlacement main =
      RestorePlacement(stored(ini, FormName::MainForm), PlacementSize::WithoutSize, mainContext);
  EXPECT_EQ(normalRect(main), (Rect{474, 308, 800, 600}));
  EXPECT_TRUE(pulledIn(stored(ini, FormName::MainForm), main));
  const PlacementContext tapeContext{232, 480, current, small, screens};
  const WindowPlacement tape = restoreTapeWindowPlacement(
      stored(ini, FormName::TapeForm), normalRect(main), tapeContext, /*mainPulledIn=*/true);
  EXPECT_EQ(normalRect(tape), (Rect{314, 120, 474, 600}));
}

// A scaled screen is small in logical pixels: the tape window's own height is cut
// to the work area's height instead of reaching past its bottom.
TEST_F(Placement, TheFirstPlaceFitsAScaledScreen) {
  const Rect scaled{0, 0, 640, 372};  // 1280 x 768 at a scale of 2, panel included
  const std::vector<Rect> screens = {scaled};
  const PlacementContext mainContext{326, 292, current, scaled, screens};
  const Rect main = normalRect(
      RestorePlacement(stored(ini, FormName::MainForm), PlacementSize::WithoutSize, mainContext));
  EXPECT_EQ(main, (Rect{157, 40, 483, 332}));
  const PlacementContext tapeContext{232, 480, current, scaled, screens};
  EXPECT_EQ(
      normalRect(restoreTapeWindowPlacement(stored(ini, FormName::TapeForm), main, tapeContext)),
      (Rect{480, 0, 640, 372}))
      << "beside on the right, moved left by the 3 pixels it overhangs, as high as the area";
}

// Places saved on one screen, opened on another: every window comes back wholly
// on the work area of the screen that holds most of it, frame and title bar
// included. The main window's client area is 326 x 268; its frame is that with
// the window manager's margins, or the assumed ones before it is framed.
TEST_F(Placement, PlacesComeBackWhollyOnTheScreen) {
  struct Row {
    const char* name;
    Rect screen;  // the only screen's available area, logical pixels
    std::string file;
    std::optional<Margins> margins;  // as the window manager reports them
    Rect main, tape;                 // the frames placed
  };
  const Margins openbox{1, 20, 1, 1};
  // Saved at a scale of 1 on a full-HD screen: the main window near the right
  // edge, the tape window beside it.
  const std::string fullHd =
      "[MainForm Settings]\nLeft=1300\nTop=500\n"
      "[TapeForm Settings]\nLeft=1628\nTop=500\nRight=1860\nBottom=980\n";
  const Row rows[] = {
      {"the same screen: where they were",
       {0, 0, 1920, 1040},
       fullHd,
       openbox,
       {1300, 500, 1628, 789},
       {1628, 500, 1860, 980}},
      {"scale 1.5: 1280 x 693, both pulled in, the tape window on the left",
       {0, 0, 1280, 693},
       fullHd,
       openbox,
       {952, 404, 1280, 693},
       {720, 213, 952, 693}},
      {"scale 2: 960 x 520, likewise",
       {0, 0, 960, 520},
       fullHd,
       openbox,
       {632, 231, 960, 520},
       {400, 40, 632, 520}},
      {"from 1280 x 1024 on 800 x 600: the bottom row back on the screen",
       {0, 0, 800, 600},
       "[MainForm Settings]\nLeft=300\nTop=389\n",
       openbox,
       {300, 311, 628, 600},
       {628, 120, 788, 600}},
      {"a 20-pixel title bar just above the screen",
       {0, 0, 1920, 1040},
       "[MainForm Settings]\nLeft=100\nTop=-20\n",
       openbox,
       {100, 0, 428, 289},
       {428, 0, 588, 480}},
      {"a 24-pixel title bar 23 pixels above it",
       {0, 0, 1920, 1040},
       "[MainForm Settings]\nLeft=100\nTop=-23\n",
       Margins{0, 24, 0, 0},
       {100, 0, 426, 292},
       {426, 0, 586, 480}},
      {"not framed yet: the assumed title bar",
       {0, 0, 800, 600},
       "[MainForm Settings]\nLeft=600\nTop=400\n",
       std::nullopt,
       {474, 308, 800, 600},
       {314, 120, 474, 600}},
      {"a window without a frame",
       {0, 0, 800, 600},
       "[MainForm Settings]\nLeft=600\nTop=-5\n",
       Margins{},
       {474, 0, 800, 268},
       {314, 0, 474, 480}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    writeText(path, row.file);
    const std::vector<Rect> screens = {row.screen};
    const Margins margins = frameMarginsOr(row.margins);
    const Rect mainFrame = frameRectOf(Rect::fromSize(0, 0, 326, 268), margins);
    const PlacementContext mainContext{mainFrame.width(), mainFrame.height(), current, row.screen,
                                       screens};
    const StoredPlacement mainStored = stored(ini, FormName::MainForm);
    const WindowPlacement main =
        RestorePlacement(mainStored, PlacementSize::WithoutSize, mainContext);
    EXPECT_EQ(normalRect(main), row.main);
    const PlacementContext tapeContext{232, 480, current, row.screen, screens};
    const WindowPlacement tape = restoreTapeWindowPlacement(
        stored(ini, FormName::TapeForm), normalRect(main), tapeContext, pulledIn(mainStored, main));
    EXPECT_EQ(normalRect(tape), row.tape);
  }
}

TEST(Margins, FrameOfAClientAndTheAssumedMargins) {
  EXPECT_EQ(frameRectOf({101, 101, 427, 393}, {1, 21, 1, 1}), (Rect{100, 80, 428, 394}));
  EXPECT_EQ(frameMarginsOr(Margins{1, 20, 1, 1}), (Margins{1, 20, 1, 1}));
  EXPECT_EQ(frameMarginsOr(Margins{}), Margins{}) << "a window without a frame reports none";
  EXPECT_EQ(frameMarginsOr(std::nullopt), AssumedFrameMargins);
  EXPECT_EQ(AssumedFrameMargins.top, TitleStripHeight);
}

// A window never comes out narrower or lower than it can be: the tape window
// beside the main window, or restored with size, takes its least frame size
// before it is fitted, so that it is not widened past the screen's edge later.
TEST_F(Placement, TheLeastSizeCountsBeforeTheFit) {
  const Rect small{0, 0, 800, 600};
  const std::vector<Rect> screens = {small};
  PlacementContext tape{232, 480, current, small, screens, 185, 120};
  writeText(path, "");
  EXPECT_EQ(normalRect(restoreTapeWindowPlacement(stored(ini, FormName::TapeForm),
                                                  {300, 311, 628, 600}, tape)),
            (Rect{115, 120, 300, 600}))
      << "185 wide it no longer fits on the right: on the left";
  writeText(path, "[TapeForm Settings]\nLeft=10\nTop=20\nRight=110\nBottom=60\n");
  EXPECT_EQ(
      normalRect(RestorePlacement(stored(ini, FormName::TapeForm), PlacementSize::WithSize, tape)),
      (Rect{10, 20, 195, 140}));
}

TEST(WorkAreaOf, TheScreenHoldingMostOfTheWindow) {
  const Rect fallback{7, 7, 8, 8};
  EXPECT_EQ(workAreaOf({100, 100, 200, 200}, kScreens, fallback), kWorkArea);
  EXPECT_EQ(workAreaOf({1900, 100, 2200, 200}, kScreens, fallback), kScreens[1]);
  EXPECT_EQ(workAreaOf({-900, 100, -800, 200}, kScreens, fallback), fallback);
}

TEST(Margins, ClientRectOfAFrame) {
  EXPECT_EQ(clientRectOf({100, 80, 428, 394}, {1, 21, 1, 1}), (Rect{101, 101, 427, 393}));
  EXPECT_EQ(clientRectOf({100, 80, 428, 394}, {}), (Rect{100, 80, 428, 394}));
}

TEST(KeptInPlace, APlatformThatReportsNoPositionsKeepsTheStoredOnes) {
  const WindowPlacement restored{474, 326, 800, 618, -1, -1, -1, -1, ShowState::Hidden, 0};
  const WindowPlacement reported{0, 0, 330, 320, -1, -1, -1, -1, ShowState::Normal, 0};
  const WindowPlacement saved = keptInPlace(reported, restored);
  EXPECT_EQ(normalRect(saved), (Rect{474, 326, 804, 646}));
  EXPECT_EQ(saved.showCmd, ShowState::Normal);
}

TEST_F(Placement, SavedPlacementComesBackInItsNormalRectangle) {
  WindowPlacement saved{120, 80, 520, 480, -32000, -32000, -4, -4, ShowState::Minimized, 2};
  SavePlacement(ini, FormName::ConvForm, saved, PlacementSize::WithSize);
  EXPECT_EQ(readText(path),
            "[ConvForm Settings]\nLeft=120\nTop=80\nRight=520\nBottom=480\nMinX=-32000\n"
            "MinY=-32000\nMaxX=-4\nMaxY=-4\nShowCmd=2\nflags=2\n");
  WindowPlacement expected = saved;
  expected.showCmd = ShowState::Hidden;
  EXPECT_EQ(
      RestorePlacement(stored(ini, FormName::ConvForm), PlacementSize::WithSize, window(400, 300)),
      expected)
      << "a window minimised at exit comes back in its normal rectangle";
}

}  // namespace
