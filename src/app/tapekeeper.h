// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

class Controller;

// Where the tape kept between sessions lives: "$XDG_STATE_HOME/numarill/current.tape",
// with "$HOME/.local/state" when XDG_STATE_HOME is unset, empty or not an
// absolute path. Empty when there is neither a usable XDG_STATE_HOME nor HOME:
// then no tape is kept. Either argument may be null.
std::filesystem::path keptTapePath(const char* xdgStateHome, const char* home);
// The same, from the program's environment.
std::filesystem::path keptTapePath();
// Where a kept tape that cannot be opened is moved: the same name with ".bad" behind it.
std::filesystem::path damagedKeptTapePath(const std::filesystem::path& keptTape);
// The lock file beside the kept tape: the running program that holds a lock on
// it is the one that keeps the tape.
std::filesystem::path keptTapeLockPath(const std::filesystem::path& keptTape);
// The n-th backup of the kept tape (n >= 1, 1 the newest): "current.tape.n".
std::filesystem::path keptTapeBackupPath(const std::filesystem::path& keptTape, int n);

// Keeps the tape between sessions while the controller's "Keep tape between
// sessions" is on. The kept tape is an ordinary tape file holding the event log,
// so it reopens fully editable. It is written atomically two seconds after a
// change of the log and at exit, so a crash or a power cut loses at most the
// last two seconds; at start it is opened before a tape named on the command
// line. A kept file that cannot be opened is moved aside, never dropped.
// Turning the option off deletes the kept file.
//
// The kept tape is what the user saw: while an edit is open it is the tape as
// it stood before the edit (Controller::keptLog). When a tape file opened from
// elsewhere replaces a tape that has no saved copy, the kept file is moved to
// keptTapeBackupPath(1) (the older backups one number up, KeptBackups of them)
// before the opened tape is kept. A kept file this session neither opened nor
// wrote (kept by another session while this one kept nothing) is moved there
// too before this session's tape takes its place, and the status bar says so.
// At start, temporary files a crashed write left in the kept tape's folder are
// removed; one known to be complete (sealed, see temporaryFileSeal) holding a
// tape newer than the kept one becomes the kept tape, and a newer one not
// known to be complete becomes a numbered backup, said once.
//
// When the lock cannot be taken for another reason than another program (a
// read-only state folder), the kept tape is opened all the same and the start
// says once that the tape cannot be kept.
//
// One running program keeps the tape at a time: the one that holds the lock on
// the lock file beside it (flock, which the system releases when the program
// ends, even in a crash). A program started while another keeps the tape
// starts with an empty tape, never touches the kept file and says so once
// (notice()); the next program started after the keeper ended takes over.
//
// The kept tape's folder must belong to the user and be writable by no one
// else, and a symbolic link at the kept file is never followed: another user
// must not be able to steer the program's writes.
//
// The keeper decides; the front end only calls update() after every input and
// command, and again when the delay update() returned has passed (a timer in
// the desktop program). The clock is passed in so that a test can move time.
class TapeKeeper {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // How long after a change of the log the kept tape is written.
  static constexpr std::chrono::milliseconds WriteDelay{2000};
  // How many damaged kept tapes are kept: "current.tape.bad", then ".bad.1"
  // and on; the oldest beyond them is deleted.
  static constexpr int DamagedTapesKept = 5;
  // How many kept tapes replaced by a tape from elsewhere are kept as backups.
  static constexpr int KeptBackups = 3;

  // `path` empty: the keeper keeps nothing, whatever the option says.
  TapeKeeper(Controller& controller, std::filesystem::path path,
             Clock clock = &std::chrono::steady_clock::now);
  ~TapeKeeper();
  TapeKeeper(const TapeKeeper&) = delete;
  TapeKeeper& operator=(const TapeKeeper&) = delete;

  const std::filesystem::path& path() const { return m_path; }

  // At start, before a tape named on the command line is opened: opens the kept
  // tape when the option is on and the file exists. A file that cannot be
  // opened, or a symbolic link, is moved to damagedKeptTapePath (those moved
  // there before move one number up); the result is then the message to show. When even the move
  // fails, this session keeps no tape, so that the damaged file is not overwritten.
  std::optional<std::string> openAtStart();

  struct Step {
    // A message to show: a write or a delete failed. Of a run of failed writes
    // only the first is reported.
    std::optional<std::string> message;
    // When to call update() again, counted from now; none when nothing waits.
    std::optional<std::chrono::milliseconds> updateAfter;
  };
  // Follows the option (turned off, the kept file is deleted; turned on, the
  // tape is written soon) and the event log (a change is written WriteDelay
  // after it), and writes the tape when its time has come. Does nothing before
  // openAtStart(): until the kept tape was opened, the tape on screen is not
  // the one to keep.
  Step update();

  // At exit: follows the option as update() does, then writes the tape unless
  // the kept file holds it already. Returns the message of a failed write or
  // delete. Does nothing before openAtStart().
  std::optional<std::string> atExit();

  // True while a change of the log waits to be written.
  bool writePending() const { return m_dueAt.has_value(); }
  // True while this program holds the lock and so keeps the tape.
  bool holdsTape() const { return m_lockFd >= 0; }

  // A word for the status bar, given once: another program keeps the tape.
  std::optional<std::string> takeNotice() { return std::exchange(m_notice, std::nullopt); }

 private:
  std::optional<std::string> write();
  // Makes and checks the folder and takes the lock, unless held already or
  // refused. Raises NumarillError when it fails (an untrusted folder also sets
  // m_blocked); when another program holds the lock, leaves a notice instead.
  void takeHold();
  void releaseHold();
  // At start, with the lock held: the temporary files of writes whose program
  // is gone.
  void recoverStaleTemporaries();
  // Moves a file to the kept tape's first numbered backup, the older ones one
  // number up. Raises std::filesystem_error.
  void moveToBackup(const std::filesystem::path& file);
  // Opens the kept tape; the reason when it cannot be.
  std::optional<std::string> loadKept();
  void addNotice(const std::string& text);
  // The tape is to be written: the option is on, no damaged file or untrusted
  // folder blocks the place and no other program keeps the tape.
  bool keeps() const { return m_keeping && !m_blocked && !m_otherKeeps; }
  // Follows a change of the option; returns the message of a failed delete.
  std::optional<std::string> followOption(std::chrono::steady_clock::time_point now);

  Controller& m_controller;
  std::filesystem::path m_path;
  Clock m_clock;
  bool m_started = false;  // openAtStart() ran
  bool m_keeping = false;  // the option as last seen
  bool m_blocked =
      false;          // a damaged kept file could not be moved aside, or the folder is untrusted
  int m_lockFd = -1;  // the lock file while this program keeps the tape
  bool m_otherKeeps = false;  // another program held the lock when it was asked for
  std::optional<std::string> m_notice;
  bool m_failing = false;         // the last write failed and was reported
  bool m_saidCannotKeep = false;  // the start said the tape cannot be kept
  std::uint64_t m_seenRevision = 0;
  std::uint64_t m_seenReplaced = 0;  // Controller::unsavedTapesReplaced as last seen
  std::optional<std::uint64_t> m_writtenRevision;
  std::optional<std::chrono::steady_clock::time_point> m_dueAt;
  // The kept file as this session last opened or wrote it (device, inode, size,
  // modification time); none when it holds no file of this session's.
  struct FileIdentity {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
  };
  static std::optional<FileIdentity> identityOf(const std::filesystem::path& path);
  std::optional<FileIdentity> m_keptIdentity;
};
