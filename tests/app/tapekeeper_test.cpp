// The tape kept between sessions: where it lives, its reopening at start, a
// damaged kept file, the write two seconds after a change (with a clock the
// test moves), the exit write and the option turned off.
#include "app/tapekeeper.h"

#include "controllerfixture.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"
#include "tape/tapefile.h"

namespace {

using namespace std::chrono_literals;

TEST(keptTapePath, Table) {
  struct Row {
    const char* name;
    const char* xdgStateHome;
    const char* home;
    std::filesystem::path expected;
  };
  const Row rows[] = {
      {"XDG_STATE_HOME set", "/s/state", "/home/ann", "/s/state/numarill/current.tape"},
      {"XDG_STATE_HOME unset", nullptr, "/home/ann",
       "/home/ann/.local/state/numarill/current.tape"},
      {"XDG_STATE_HOME empty", "", "/home/ann", "/home/ann/.local/state/numarill/current.tape"},
      {"XDG_STATE_HOME relative is ignored", "state", "/home/ann",
       "/home/ann/.local/state/numarill/current.tape"},
      {"no home at all keeps nothing", nullptr, nullptr, ""},
      {"a relative home keeps nothing", "", "ann", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(keptTapePath(row.xdgStateHome, row.home), row.expected);
  }
  EXPECT_EQ(damagedKeptTapePath("/s/numarill/current.tape"), "/s/numarill/current.tape.bad");
}

// A clock that moves only when the test says so.
struct FakeClock {
  std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
  TapeKeeper::Clock clock() {
    return [this] { return now; };
  }
};

class Keeper : public ControllerTest {
 protected:
  TempFolder dir;
  std::filesystem::path kept = dir.path() / "state" / "numarill" / "current.tape";
  FakeClock time;
  TapeKeeper keeper{c, kept, time.clock()};

  void keepTape(Controller& controller, bool on) {
    MainSettings settings = controller.settings();
    settings.keepTape = on;
    controller.applySettings(settings);
  }
  std::string keptBytes() const { return readText(kept.string()); }
};

TEST_F(Keeper, KeptTapeReopensWithTheSameLinesLogAndDisplay) {
  keepTape(c, true);
  ASSERT_EQ(keeper.openAtStart(), std::nullopt);
  keys("12+3=4*5");
  ASSERT_EQ(keeper.atExit(), std::nullopt);
  ASSERT_EQ(keptBytes(), encodeTapeFile(c.EventLog()));

  // The next session.
  ShownView view2;
  MemoryClipboard clipboard2;
  Controller next(view2, clipboard2);
  keepTape(next, true);
  TapeKeeper keeper2(next, kept, time.clock());
  EXPECT_EQ(keeper2.openAtStart(), std::nullopt);
  EXPECT_EQ(next.EventLog(), c.EventLog());
  EXPECT_EQ(next.Tape().Count(), c.Tape().Count());
  for (int i = 0; i < c.Tape().Count(); ++i)
    EXPECT_EQ(next.Tape().Line(i), c.Tape().Line(i)) << "line " << i;
  EXPECT_EQ(view2.display, "5");
  EXPECT_EQ(next.CalcState(), c.CalcState());
  // The kept tape is no file of the user's: the save dialog proposes no name,
  // and the first key typed is not swallowed.
  EXPECT_EQ(next.Dialogs().saveFileName, "");
  EXPECT_FALSE(next.SkipNextKey());
  // Fully editable: the number of the first line can be changed.
  next.Tape().ClearSelection();
  next.Tape().SetCurrent(0);
  next.Tape().SelectLine(0);
  EXPECT_TRUE(next.IsActionEnabled(ActionId::acTpNum));
}

TEST_F(Keeper, NothingIsOpenedOrWrittenWhileTheOptionIsOff) {
  std::filesystem::create_directories(kept.parent_path());
  writeText(kept.string(), encodeTapeFile(events("7+")));
  EXPECT_EQ(keeper.openAtStart(), std::nullopt);
  EXPECT_EQ(c.Tape().Count(), 0);
  keys("1+2=");
  const TapeKeeper::Step step = keeper.update();
  EXPECT_EQ(step.updateAfter, std::nullopt);
  time.now += 10s;
  keeper.update();
  EXPECT_EQ(keeper.atExit(), std::nullopt);
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("7+"))) << "left as it was";
}

TEST_F(Keeper, ChangeIsWrittenTwoSecondsLater) {
  keepTape(c, true);
  keeper.openAtStart();
  keys("1+2");
  TapeKeeper::Step step = keeper.update();
  EXPECT_EQ(step.updateAfter, std::optional(2000ms));
  EXPECT_FALSE(std::filesystem::exists(kept));

  time.now += 1999ms;
  step = keeper.update();
  EXPECT_EQ(step.updateAfter, std::optional(1ms));
  EXPECT_FALSE(std::filesystem::exists(kept));

  time.now += 1ms;
  step = keeper.update();
  EXPECT_EQ(step.message, std::nullopt);
  EXPECT_EQ(step.updateAfter, std::nullopt) << "nothing waits any more";
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("1+2")));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"state"});
}

TEST_F(Keeper, TypingOnDoesNotPutTheWriteOff) {
  keepTape(c, true);
  keeper.openAtStart();
  keys("1");
  keeper.update();
  for (int i = 0; i < 3; ++i) {
    time.now += 700ms;
    keys("+1");
    keeper.update();
  }
  // 2.1 seconds after the first change, with a key every 0.7 seconds: the
  // tape as it stands then.
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("1+1+1+1")));
  EXPECT_FALSE(keeper.writePending());
  keys("+1");
  EXPECT_EQ(keeper.update().updateAfter, std::optional(2000ms));
}

TEST_F(Keeper, InputThatChangesNoLogWritesNothing) {
  keepTape(c, true);
  keeper.openAtStart();
  keys("1+2");
  keeper.update();
  time.now += 2s;
  keeper.update();
  std::filesystem::remove(kept);
  c.acFixFloatExecute(DisplayMode::Fixed2);
  time.now += 5s;
  EXPECT_EQ(keeper.update().updateAfter, std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST_F(Keeper, ExitWritesAtOnceAndOnlyWhatChanged) {
  keepTape(c, true);
  keeper.openAtStart();
  keys("4*4=");
  keeper.update();
  EXPECT_EQ(keeper.atExit(), std::nullopt);
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("4*4=")));
  // Unchanged since that write: the file is not written again.
  writeText(kept.string(), "marker");
  EXPECT_EQ(keeper.atExit(), std::nullopt);
  EXPECT_EQ(keptBytes(), "marker");
}

TEST_F(Keeper, TurningTheOptionOffDeletesTheKeptFile) {
  keepTape(c, true);
  keeper.openAtStart();
  keys("3-1=");
  keeper.atExit();
  ASSERT_TRUE(std::filesystem::exists(kept));
  keepTape(c, false);
  const TapeKeeper::Step step = keeper.update();
  EXPECT_EQ(step.message, std::nullopt);
  EXPECT_EQ(step.updateAfter, std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(kept));
  EXPECT_EQ(keeper.atExit(), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(kept)) << "nothing kept at exit either";
}

TEST_F(Keeper, TurningTheOptionOnKeepsTheTapeAsItStands) {
  keys("8/2=");
  keeper.openAtStart();
  keepTape(c, true);
  EXPECT_EQ(keeper.update().updateAfter, std::optional(2000ms));
  time.now += 2s;
  keeper.update();
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("8/2=")));
}

TEST_F(Keeper, DamagedKeptFileIsMovedAsideWithAMessage) {
  std::filesystem::create_directories(kept.parent_path());
  writeText(kept.string(), "tape\x29 damaged");
  keepTape(c, true);
  const std::optional<std::string> message = keeper.openAtStart();
  EXPECT_EQ(message,
            "The tape kept from the last session could not be opened, so it was moved "
            "aside as \"" +
                damagedKeptTapePath(kept).string() + "\". Wrong version Numarill tape file");
  EXPECT_FALSE(std::filesystem::exists(kept));
  EXPECT_EQ(readText(damagedKeptTapePath(kept).string()), "tape\x29 damaged");
  EXPECT_EQ(c.Tape().Count(), 0);
  EXPECT_TRUE(c.EventLog().empty());

  // The session keeps its own tape as usual.
  keys("2+2=");
  keeper.update();
  time.now += 2s;
  keeper.update();
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("2+2=")));
}

TEST_F(Keeper, DamagedFileThatCannotBeMovedIsNeverOverwritten) {
  std::filesystem::create_directories(kept.parent_path());
  writeText(kept.string(), "junk");
  // A folder with a file in it stands where the damaged file would go.
  std::filesystem::create_directories(damagedKeptTapePath(kept));
  writeText((damagedKeptTapePath(kept) / "x").string(), "x");
  keepTape(c, true);
  const std::optional<std::string> message = keeper.openAtStart();
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find("could not be opened, nor moved aside"), std::string::npos) << *message;
  EXPECT_NE(message->find("so this session keeps no tape. Not a valid Numarill tape file"),
            std::string::npos)
      << *message;

  keys("5+5=");
  keeper.update();
  time.now += 3s;
  EXPECT_EQ(keeper.update().updateAfter, std::nullopt);
  EXPECT_EQ(keeper.atExit(), std::nullopt);
  keepTape(c, false);
  keeper.update();
  EXPECT_EQ(keptBytes(), "junk");
}

TEST_F(Keeper, FailedWriteIsReportedOnceAndTriedAgainAfterTheNextChange) {
  // A file stands where the kept tape's folder should be.
  std::filesystem::create_directories(kept.parent_path().parent_path());
  writeText(kept.parent_path().string(), "in the way");
  keepTape(c, true);
  keeper.openAtStart();
  keys("1+");
  keeper.update();
  time.now += 2s;
  TapeKeeper::Step step = keeper.update();
  ASSERT_TRUE(step.message.has_value());
  EXPECT_EQ(step.message->rfind("The tape could not be kept for the next session. ", 0), 0u)
      << *step.message;
  EXPECT_EQ(step.updateAfter, std::nullopt) << "no retry without a change";

  keys("1");
  keeper.update();
  time.now += 2s;
  EXPECT_EQ(keeper.update().message, std::nullopt) << "reported once";

  std::filesystem::remove(kept.parent_path());
  keys("+");
  keeper.update();
  time.now += 2s;
  EXPECT_EQ(keeper.update().message, std::nullopt);
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("1+1+")));
}

TEST_F(Keeper, CommandLineTapeReplacesTheKeptOneAndIsKeptInstead) {
  std::filesystem::create_directories(kept.parent_path());
  writeText(kept.string(), encodeTapeFile(events("9+")));
  writeText(dir.file("named.tape"), encodeTapeFile(events("6*7=")));
  keepTape(c, true);
  ASSERT_EQ(keeper.openAtStart(), std::nullopt);
  EXPECT_EQ(c.EventLog(), events("9+"));
  c.LoadTape(dir.file("named.tape"));
  EXPECT_EQ(c.EventLog(), events("6*7="));
  keeper.update();
  time.now += 2s;
  keeper.update();
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("6*7=")));
}

TEST_F(Keeper, NothingIsWrittenBeforeTheKeptTapeWasOpened) {
  std::filesystem::create_directories(kept.parent_path());
  writeText(kept.string(), encodeTapeFile(events("7+")));
  keepTape(c, true);
  // The window is made and updates its commands before the start opens the
  // kept tape: the empty tape on screen must not replace the kept one.
  EXPECT_EQ(keeper.update().updateAfter, std::nullopt);
  time.now += 5s;
  keeper.update();
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("7+")));
  EXPECT_EQ(keeper.openAtStart(), std::nullopt);
  EXPECT_EQ(c.EventLog(), events("7+"));
}

TEST_F(Keeper, OptionTurnedOffJustBeforeExitDeletesTheKeptFile) {
  keepTape(c, true);
  keeper.openAtStart();
  keys("2*2=");
  keeper.atExit();
  keepTape(c, false);
  EXPECT_EQ(keeper.atExit(), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST_F(Keeper, NoPathKeepsNothing) {
  TapeKeeper nowhere(c, {}, time.clock());
  keepTape(c, true);
  EXPECT_EQ(nowhere.openAtStart(), std::nullopt);
  keys("1+1=");
  EXPECT_EQ(nowhere.update().updateAfter, std::nullopt);
  EXPECT_EQ(nowhere.atExit(), std::nullopt);
}

}  // namespace
