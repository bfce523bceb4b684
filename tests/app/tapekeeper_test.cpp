// SPDX-License-Identifier: GPL-3.0-or-later
// The tape kept between sessions: where it lives, its reopening at start, a
// damaged kept file, the write two seconds after a change (with a clock the
// test moves), the exit write and the option turned off.
#include "app/tapekeeper.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "base/atomicfile.h"
#include "controllerfixture.h"
#include "support/filebytes.h"
#include "support/ordinaryuser.h"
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
  EXPECT_EQ(keptTapeLockPath("/s/numarill/current.tape"), "/s/numarill/current.tape.lock");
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
  // The first program's keeper; reset when a test ends that program.
  std::unique_ptr<TapeKeeper> firstKeeper = std::make_unique<TapeKeeper>(c, kept, time.clock());
  TapeKeeper& keeper = *firstKeeper;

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
  firstKeeper.reset();  // the program ends

  // The next session.
  ShownView view2;
  MemoryClipboard clipboard2;
  Controller next(view2, clipboard2);
  keepTape(next, true);
  TapeKeeper keeper2(next, kept, time.clock());
  EXPECT_EQ(keeper2.openAtStart(), std::nullopt);
  EXPECT_EQ(next.EventLog(), c.EventLog());
  EXPECT_EQ(next.tape().count(), c.tape().count());
  for (int i = 0; i < c.tape().count(); ++i)
    EXPECT_EQ(next.tape().line(i), c.tape().line(i)) << "line " << i;
  EXPECT_EQ(view2.display, "5");
  EXPECT_EQ(next.CalcState(), c.CalcState());
  // The kept tape is no file of the user's: the save dialog proposes no name,
  // and the first key typed is not swallowed.
  EXPECT_EQ(next.dialogs().saveFileName, "");
  EXPECT_TRUE(next.keyFilter().keyDown(VirtualKey::Key0 + 4, KeyModifiers::None).run.has_value());
  next.keyFilter().keyUp(VirtualKey::Key0 + 4);
  // Fully editable: the number of the first line can be changed.
  next.selectLines(0, 0);
  EXPECT_TRUE(next.isActionEnabled(ActionId::acTpNum));
}

TEST_F(Keeper, NothingIsOpenedOrWrittenWhileTheOptionIsOff) {
  std::filesystem::create_directories(kept.parent_path());
  writeText(kept.string(), encodeTapeFile(events("7+")));
  EXPECT_EQ(keeper.openAtStart(), std::nullopt);
  EXPECT_EQ(c.tape().count(), 0);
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
  EXPECT_EQ(c.tape().count(), 0);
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
  // Said at the start, once.
  const std::optional<std::string> start = keeper.openAtStart();
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(
      start->rfind("The tape cannot be kept for the next session. Cannot create the folder", 0), 0u)
      << *start;
  keys("1+");
  keeper.update();
  time.now += 2s;
  TapeKeeper::Step step = keeper.update();
  EXPECT_EQ(step.message, std::nullopt) << "said at the start";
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

// A second program started beside the first: its own controller and keeper on
// the same kept file.
struct SecondProgram {
  ShownView view;
  MemoryClipboard clipboard;
  Controller c{view, clipboard};
  TapeKeeper keeper;
  SecondProgram(const std::filesystem::path& kept, FakeClock& time)
      : keeper(c, kept, time.clock()) {
    MainSettings settings = c.settings();
    settings.keepTape = true;
    c.applySettings(settings);
  }
  void keys(const std::string& text) {
    for (TCalcEvent event : parseKeyText(text).events) c.pressKey(event);
  }
};

TEST_F(Keeper, OpenEditKeepsTheTapeAsItStoodBefore) {
  struct Row {
    const char* name;
    void (Controller::*start)();
    bool cutsTheTape;  // the window shows the cut tape at once
  };
  const Row rows[] = {
      {"change number", &Controller::acTpNumExecute, false},
      {"change operator", &Controller::acTpOpExecute, false},
      {"roll back", &Controller::acTpRollbackExecute, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    c.acFilNewExecute();
    keys("1");  // no Undo of the new tape waits
    c.acFilNewExecute();
    keepTape(c, true);
    keeper.openAtStart();
    keys("1+2+3+4+5=");
    const std::vector<TCalcEvent> before = c.EventLog();
    select(1);
    (c.*row.start)();
    ASSERT_TRUE(c.ChangeNumberMode() || c.ChangeOperatorMode() || row.cutsTheTape);
    keeper.update();
    time.now += 2s;
    keeper.update();
    EXPECT_EQ(keptBytes(), encodeTapeFile(before));
    EXPECT_EQ(keeper.atExit(), std::nullopt);
    EXPECT_EQ(keptBytes(), encodeTapeFile(before)) << "a crash now reopens the whole tape";
  }
}

TEST_F(Keeper, EndedEditKeepsItsResult) {
  keepTape(c, true);
  keeper.openAtStart();
  keys("1+2+3+4+5=");
  const std::vector<TCalcEvent> before = c.EventLog();
  select(1);
  c.acTpNumExecute();
  keys("9");
  c.acEqualExecute();
  ASSERT_FALSE(c.ChangeNumberMode());
  ASSERT_FALSE(c.CutTail().empty()) << "Undo can still take the change back";
  ASSERT_NE(c.EventLog(), before);
  keeper.atExit();
  EXPECT_EQ(keptBytes(), encodeTapeFile(c.EventLog()));

  // A rollback followed by a new key: Undo is gone, the new tape is kept.
  const std::vector<TCalcEvent> changed = c.EventLog();
  select(2);
  c.acTpRollbackExecute();
  keeper.atExit();
  EXPECT_EQ(keptBytes(), encodeTapeFile(changed));
  keys("7=");
  ASSERT_LT(c.EventLog().size(), changed.size());
  keeper.atExit();
  EXPECT_EQ(keptBytes(), encodeTapeFile(c.EventLog()));

  // A new tape keeps the old one until the next key.
  const std::vector<TCalcEvent> old = c.EventLog();
  c.acFilNewExecute();
  keeper.atExit();
  EXPECT_EQ(keptBytes(), encodeTapeFile(old));
  keys("5");
  keeper.atExit();
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("5")));
}

TEST_F(Keeper, SecondProgramKeepsNoTapeAndNeverWritesTheKeptFile) {
  keepTape(c, true);
  ASSERT_EQ(keeper.openAtStart(), std::nullopt);
  EXPECT_TRUE(keeper.holdsTape());
  keys("11+22+");
  keeper.atExit();

  auto second = std::make_unique<SecondProgram>(kept, time);
  EXPECT_EQ(second->keeper.openAtStart(), std::nullopt);
  EXPECT_FALSE(second->keeper.holdsTape());
  EXPECT_TRUE(second->c.EventLog().empty()) << "the first program's tape is not opened";
  EXPECT_EQ(second->keeper.takeNotice(),
            "Another running Numarill keeps the tape between sessions: this one keeps no tape");
  EXPECT_EQ(second->keeper.takeNotice(), std::nullopt) << "said once";
  second->keys("900+");
  second->keeper.update();
  time.now += 3s;
  EXPECT_EQ(second->keeper.update().updateAfter, std::nullopt);
  EXPECT_EQ(second->keeper.atExit(), std::nullopt);
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("11+22+")));

  keys("33+");
  keeper.update();
  time.now += 2s;
  keeper.update();
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("11+22+33+")));

  // Turning the option off in the second program deletes nothing.
  keepTape(second->c, false);
  EXPECT_EQ(second->keeper.update().message, std::nullopt);
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("11+22+33+")));
  second.reset();

  // Once the first program has ended, the next start takes over.
  keeper.atExit();
  firstKeeper.reset();
  SecondProgram third(kept, time);
  EXPECT_EQ(third.keeper.openAtStart(), std::nullopt);
  EXPECT_TRUE(third.keeper.holdsTape());
  EXPECT_EQ(third.keeper.takeNotice(), std::nullopt);
  EXPECT_EQ(third.c.EventLog(), events("11+22+33+"));
}

TEST_F(Keeper, FolderOthersMayWriteToKeepsNoTape) {
  std::filesystem::create_directories(kept.parent_path());
  writeText(kept.string(), encodeTapeFile(events("7+")));
  ::chmod(kept.parent_path().c_str(), 0777);
  keepTape(c, true);
  EXPECT_EQ(keeper.openAtStart(), "The tape is not kept between sessions. The folder \"" +
                                      kept.parent_path().string() +
                                      "\" cannot be trusted. Other users may write to it");
  EXPECT_TRUE(c.EventLog().empty()) << "nothing is read from it either";
  keys("1+");
  keeper.update();
  time.now += 3s;
  keeper.update();
  keeper.atExit();
  keepTape(c, false);
  keeper.update();
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("7+")));
  EXPECT_FALSE(std::filesystem::exists(keptTapeLockPath(kept)));
}

TEST(KeeperFolder, FolderOfAnotherUserKeepsNoTape) {
  // The root folder belongs to root; the test runs as an ordinary user.
  TempFolder dir;
  const std::vector<std::string> seen = asOrdinaryUser(dir, [] {
    ShownView view;
    MemoryClipboard clipboard;
    Controller c(view, clipboard);
    MainSettings settings = c.settings();
    settings.keepTape = true;
    c.applySettings(settings);
    TapeKeeper keeper(c, "/current.tape");
    return std::vector<std::string>{keeper.openAtStart().value_or("(no message)"),
                                    keeper.holdsTape() ? "holds" : "keeps nothing"};
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"The tape is not kept between sessions. The folder "
                                            "\"/\" cannot be trusted. It belongs to another user",
                                            "keeps nothing"}));
}

TEST_F(Keeper, LinkAtTheKeptFileIsNeverFollowed) {
  std::filesystem::create_directories(kept.parent_path());
  const std::string victim = dir.file("victim");
  writeText(victim, encodeTapeFile(events("6+")));
  std::filesystem::create_symlink(victim, kept);
  keepTape(c, true);
  EXPECT_EQ(keeper.openAtStart(),
            "The tape kept from the last session could not be opened, so it was moved aside as "
            "\"" +
                damagedKeptTapePath(kept).string() + "\". It is a symbolic link");
  EXPECT_TRUE(c.EventLog().empty());
  EXPECT_TRUE(std::filesystem::is_symlink(damagedKeptTapePath(kept)));

  // A link planted while the program runs is replaced, not written through.
  std::filesystem::create_symlink(victim, kept);
  keys("2*3=");
  EXPECT_EQ(keeper.atExit(), std::nullopt);
  EXPECT_FALSE(std::filesystem::is_symlink(kept));
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("2*3=")));
  EXPECT_EQ(readText(victim), encodeTapeFile(events("6+")));
}

TEST_F(Keeper, EveryDamagedTapeIsKeptUpToABound) {
  firstKeeper.reset();
  std::filesystem::create_directories(kept.parent_path());
  std::vector<std::optional<std::string>> messages;
  for (int start = 0; start <= TapeKeeper::DamagedTapesKept; ++start) {
    writeText(kept.string(), "junk " + std::to_string(start));
    SecondProgram program(kept, time);
    messages.push_back(program.keeper.openAtStart());
  }
  const std::string bad = damagedKeptTapePath(kept).string();
  EXPECT_EQ(readText(bad), "junk 5");
  for (int n = 1; n < TapeKeeper::DamagedTapesKept; ++n)
    EXPECT_EQ(readText(bad + "." + std::to_string(n)), "junk " + std::to_string(5 - n));
  EXPECT_FALSE(std::filesystem::exists(bad + "." + std::to_string(TapeKeeper::DamagedTapesKept)));
  ASSERT_TRUE(messages.back().has_value());
  EXPECT_EQ(*messages.back(),
            "The tape kept from the last session could not be opened, so it was moved aside as "
            "\"" +
                bad +
                "\". Not a valid Numarill tape file. The oldest damaged tape kept before, \"" +
                bad + ".4\", was deleted to make room");
  EXPECT_EQ(messages[4]->find("oldest"), std::string::npos);
}

TEST_F(Keeper, TapeFromElsewhereMovesAnUnsavedKeptTapeAside) {
  std::filesystem::create_directories(kept.parent_path());
  writeText(kept.string(), encodeTapeFile(events("9+")));
  keepTape(c, true);
  ASSERT_EQ(keeper.openAtStart(), std::nullopt);
  // Five tapes opened in turn, each over an unsaved tape: the last three
  // replaced ones stay as backups, the newest first.
  for (int n = 1; n <= 5; ++n) {
    const std::string named = dir.file("named" + std::to_string(n) + ".tape");
    writeText(named, encodeTapeFile(events(std::to_string(n) + "*")));
    c.LoadTape(named);
    keys("1");  // changed since it was opened: unsaved again
    EXPECT_EQ(keeper.atExit(), std::nullopt);
  }
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("5*1")));
  EXPECT_EQ(readText(keptTapeBackupPath(kept, 1).string()), encodeTapeFile(events("4*1")));
  EXPECT_EQ(readText(keptTapeBackupPath(kept, 2).string()), encodeTapeFile(events("3*1")));
  EXPECT_EQ(readText(keptTapeBackupPath(kept, 3).string()), encodeTapeFile(events("2*1")));
  EXPECT_FALSE(std::filesystem::exists(keptTapeBackupPath(kept, 4)));

  // A saved tape has a copy: opening another tape over it moves nothing.
  c.WriteTapeFile(dir.file("saved.tape"));
  keeper.atExit();
  writeText(dir.file("other.tape"), encodeTapeFile(events("8-")));
  c.LoadTape(dir.file("other.tape"));
  keeper.atExit();
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("8-")));
  EXPECT_EQ(readText(keptTapeBackupPath(kept, 1).string()), encodeTapeFile(events("4*1")));
}

// A process id that no running process has.
pid_t goneProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// The temporary file a writer left is sealed when its name records its byte
// count and CRC-32 (the writer's last step before the rename).
std::string sealedName(const std::string& pid, int n, const std::string& bytes) {
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08x", unsigned(crc32Of(bytes)));
  return ".numarill-" + pid + "-" + std::to_string(n) + "-" + std::to_string(bytes.size()) + "-" +
         crc + ".tmp";
}

// Only a temporary file known to be complete takes the kept tape's place; a
// newer one that is not becomes a numbered backup, said once.
TEST_F(Keeper, StaleTemporaryFilesAreRecoveredOnlyWhenKnownComplete) {
  const std::string kept1 = encodeTapeFile(events("1+"));
  const std::string newer = encodeTapeFile(events("1+2+3+"));
  const std::string cut = newer.substr(0, newer.size() - 2);  // a version 42 prefix decodes
  const std::string zeros(newer.size(), '\0');
  enum class Age { Newer, Older };
  struct Row {
    const char* name;
    bool sealed;           // the name carries the seal of `sealFor`
    std::string sealFor;   // the bytes the writer meant
    std::string contents;  // what reached the disk
    Age age;
    std::string keptAfter;
    std::optional<std::string> backup;  // current.tape.1 afterwards
    bool notice;
  };
  const Row rows[] = {
      {"sealed and complete: kept", true, newer, newer, Age::Newer, newer, kept1, false},
      {"sealed, but older than the kept tape: removed", true, newer, newer, Age::Older, kept1,
       std::nullopt, false},
      {"without a seal, a prefix that decodes: a backup", false, "", cut, Age::Newer, kept1, cut,
       true},
      {"without a seal, whole: a backup", false, "", newer, Age::Newer, kept1, newer, true},
      {"sealed, cut short: a backup", true, newer, cut, Age::Newer, kept1, cut, true},
      {"sealed, zero-filled by a power cut: a backup", true, newer, zeros, Age::Newer, kept1, zeros,
       true},
      {"sealed, not a tape: a backup", true, "tape?", "tape?", Age::Newer, kept1, "tape?", true},
      {"without a seal, empty: removed", false, "", "", Age::Newer, kept1, std::nullopt, false},
      {"without a seal, older: removed", false, "", cut, Age::Older, kept1, std::nullopt, false},
  };
  const std::string gone = std::to_string(goneProcess());
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder here;
    const std::filesystem::path path = here.path() / "state" / "numarill" / "current.tape";
    const std::filesystem::path folder = path.parent_path();
    std::filesystem::create_directories(folder);
    writeText(path.string(), kept1);
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(path, now - 1h);
    const std::filesystem::path left =
        folder / (row.sealed ? sealedName(gone, ++n, row.sealFor)
                             : ".numarill-" + gone + "-" + std::to_string(++n) + ".tmp");
    writeText(left.string(), row.contents);
    std::filesystem::last_write_time(left, row.age == Age::Newer ? now : now - 2h);

    SecondProgram session(path, time);
    ASSERT_EQ(session.keeper.openAtStart(), std::nullopt);
    EXPECT_EQ(readText(path.string()), row.keptAfter);
    EXPECT_EQ(encodeTapeFile(session.c.EventLog()), row.keptAfter);
    const std::filesystem::path backup = keptTapeBackupPath(path, 1);
    EXPECT_EQ(std::filesystem::exists(backup), row.backup.has_value());
    if (row.backup) {
      EXPECT_EQ(readText(backup.string()), *row.backup);
    }
    EXPECT_FALSE(std::filesystem::exists(left));
    const std::optional<std::string> notice = session.keeper.takeNotice();
    if (row.notice)
      EXPECT_EQ(notice, "A tape file the last session did not finish writing was kept as \"" +
                            backup.string() + "\"");
    else
      EXPECT_EQ(notice, std::nullopt);
    EXPECT_EQ(session.keeper.takeNotice(), std::nullopt) << "said once";
  }
}

TEST_F(Keeper, StaleTemporaryFilesOfRunningProgramsAndOthersStay) {
  const std::filesystem::path folder = kept.parent_path();
  std::filesystem::create_directories(folder);
  writeText(kept.string(), encodeTapeFile(events("1+")));
  const std::filesystem::path mine =
      folder / (".numarill-" + std::to_string(::getpid()) + "-9.tmp");
  const std::filesystem::path other = folder / "notes.tmp";
  writeText(mine.string(), "in use");
  writeText(other.string(), "not ours");
  keepTape(c, true);
  ASSERT_EQ(keeper.openAtStart(), std::nullopt);
  EXPECT_EQ(c.EventLog(), events("1+"));
  EXPECT_TRUE(std::filesystem::exists(mine)) << "a running program's write";
  EXPECT_TRUE(std::filesystem::exists(other));
}

// A kept file this session neither opened nor wrote is another session's tape:
// it moves to the first backup before this session's tape takes its place.
TEST_F(Keeper, KeptFileThisSessionDidNotOpenIsMovedAsideBeforeTheFirstWrite) {
  keepTape(c, true);
  ASSERT_EQ(keeper.openAtStart(), std::nullopt);
  keys("11+22+");
  keeper.atExit();
  firstKeeper.reset();

  // A session that started keeping nothing, and turns the option on after
  // the first one ended.
  SecondProgram second(kept, time);
  keepTape(second.c, false);
  EXPECT_EQ(second.keeper.openAtStart(), std::nullopt);
  second.keys("5+");
  keepTape(second.c, true);
  second.keeper.update();
  time.now += 2s;
  EXPECT_EQ(second.keeper.update().message, std::nullopt);
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("5+")));
  EXPECT_EQ(readText(keptTapeBackupPath(kept, 1).string()), encodeTapeFile(events("11+22+")));
  EXPECT_EQ(second.keeper.takeNotice(), "The tape kept by an earlier session was moved to \"" +
                                            keptTapeBackupPath(kept, 1).string() + "\"");

  // Its own kept file is its own: the next write replaces it.
  second.keys("1=");
  second.keeper.update();
  time.now += 2s;
  second.keeper.update();
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("5+1=")));
  EXPECT_FALSE(std::filesystem::exists(keptTapeBackupPath(kept, 2)));
  EXPECT_EQ(second.keeper.takeNotice(), std::nullopt);
}

// The lock file cannot be opened (here a folder stands in its place; a
// read-only state folder does the same): the kept tape is opened all the same,
// and the start says once that it cannot be kept.
TEST_F(Keeper, KeptTapeOpensWhenTheLockCannotBeTaken) {
  std::filesystem::create_directories(kept.parent_path());
  writeText(kept.string(), encodeTapeFile(events("4*4=")));
  std::filesystem::create_directories(keptTapeLockPath(kept));
  keepTape(c, true);
  const std::optional<std::string> message = keeper.openAtStart();
  EXPECT_EQ(message,
            "The tape kept from the last session was opened, but changes to it cannot be "
            "kept for the next session. Cannot open the lock file \"" +
                keptTapeLockPath(kept).string() + "\". Is a directory");
  EXPECT_EQ(c.EventLog(), events("4*4="));
  EXPECT_FALSE(keeper.holdsTape());
  keys("+1=");
  keeper.update();
  time.now += 2s;
  EXPECT_EQ(keeper.update().message, std::nullopt) << "said once";
  EXPECT_EQ(keeper.atExit(), std::nullopt);
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("4*4="))) << "not written without the lock";
}

TEST_F(Keeper, TheKeptTapeHasTheNotesOfTheTapeTheUserSaw) {
  keepTape(c, true);
  keeper.openAtStart();
  keys("1+2+3=");
  select(0);
  c.setNote("rent");
  select(2);
  c.setNote("food");
  ASSERT_EQ(keeper.atExit(), std::nullopt);
  EXPECT_EQ(keptBytes(), encodeTapeFile(c.EventLog(), {{0, "rent"}, {2, "food"}}));

  // While a line is inserted, a crash reopens the tape as it was, notes included.
  select(1);
  c.beginInsertLine();
  keys("7");
  ASSERT_EQ(keeper.atExit(), std::nullopt);
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("1+2+3="), {{0, "rent"}, {2, "food"}}));
  keys("+");
  ASSERT_EQ(keeper.atExit(), std::nullopt);
  EXPECT_EQ(keptBytes(), encodeTapeFile(events("1+7+2+3="), {{0, "rent"}, {3, "food"}}));

  // The next session opens it with its notes.
  firstKeeper.reset();
  Controller next(view, clipboard);
  keepTape(next, true);
  TapeKeeper nextKeeper(next, kept, time.clock());
  ASSERT_EQ(nextKeeper.openAtStart(), std::nullopt);
  EXPECT_EQ(next.tape().notes(), (TapeNotes{{0, "rent"}, {3, "food"}}));
}

}  // namespace
