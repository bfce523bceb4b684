// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tapekeeper.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

#include "app/controller.h"
#include "base/atomicfile.h"
#include "base/numarillerror.h"
#include "base/ownfolder.h"
#include "tape/tapefile.h"

namespace {

bool usableFolder(const char* value) {
  return value != nullptr && value[0] != '\0' && std::filesystem::path(value).is_absolute();
}

std::filesystem::path withSuffix(const std::filesystem::path& path, const std::string& suffix) {
  std::filesystem::path named = path;
  named += suffix;
  return named;
}

// The n-th older damaged tape: "current.tape.bad.n" (n >= 1).
std::filesystem::path olderDamagedPath(const std::filesystem::path& keptTape, int n) {
  return withSuffix(damagedKeptTapePath(keptTape), "." + std::to_string(n));
}

// Makes room at at(0) for a file moved aside: each file at at(n) moves to
// at(n + 1), and the one at at(count - 1) is deleted. Returns the path of the
// deleted one, if any; raises std::filesystem_error.
template <typename At>
std::optional<std::filesystem::path> shiftAside(At at, int count) {
  // Only files are moved or deleted: a folder in the way is not the program's.
  const auto present = [](const std::filesystem::path& p) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(p, ec);
    if (std::filesystem::is_directory(status))
      throw std::filesystem::filesystem_error("", p,
                                              std::make_error_code(std::errc::is_a_directory));
    return std::filesystem::exists(status);
  };
  std::optional<std::filesystem::path> dropped;
  if (present(at(count - 1))) {
    std::filesystem::remove(at(count - 1));
    dropped = at(count - 1);
  }
  for (int n = count - 2; n >= 0; --n)
    if (present(at(n))) std::filesystem::rename(at(n), at(n + 1));
  return dropped;
}

// Moves the kept tape to its first numbered backup, the older ones one number
// up. Raises std::filesystem_error.
void backUpKeptTape(const std::filesystem::path& keptTape) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(keptTape, ec))) return;
  const auto at = [&](int n) { return keptTapeBackupPath(keptTape, n + 1); };
  shiftAside(at, TapeKeeper::KeptBackups);
  std::filesystem::rename(keptTape, at(0));
}

bool processIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::filesystem::path keptTapePath(const char* xdgStateHome, const char* home) {
  std::filesystem::path state;
  if (usableFolder(xdgStateHome))
    state = xdgStateHome;
  else if (usableFolder(home))
    state = std::filesystem::path(home) / ".local" / "state";
  else
    return {};
  return state / "numarill" / "current.tape";
}

std::filesystem::path keptTapePath() {
  return keptTapePath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

std::filesystem::path damagedKeptTapePath(const std::filesystem::path& keptTape) {
  return withSuffix(keptTape, ".bad");
}

std::filesystem::path keptTapeLockPath(const std::filesystem::path& keptTape) {
  return withSuffix(keptTape, ".lock");
}

std::filesystem::path keptTapeBackupPath(const std::filesystem::path& keptTape, int n) {
  return withSuffix(keptTape, "." + std::to_string(n));
}

void TapeKeeper::recoverStaleTemporaries() {
  std::error_code ec;
  const std::filesystem::path folder = m_path.parent_path();
  std::vector<std::filesystem::path> stale;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::optional<pid_t> owner = temporaryFileWriter(entry.path().filename().string());
    if (owner && *owner != ::getpid() && processIsGone(*owner)) stale.push_back(entry.path());
  }
  // A crash between the write of a temporary file and its rename leaves the
  // newest tape in it. Only a file known to be complete (its seal matches its
  // bytes) and holding a tape takes the kept tape's place, the newest of them
  // when newer than the kept tape (the kept one goes to its backups). A newer
  // one that is not known to be complete (cut by a crash or a power cut) is
  // kept as a numbered backup and said once; one no newer than the kept tape
  // was replaced by it, and an empty one holds nothing: those are removed.
  std::filesystem::file_time_type keptTime = std::filesystem::file_time_type::min();
  const auto keptStatus = std::filesystem::symlink_status(m_path, ec);
  if (std::filesystem::is_regular_file(keptStatus))
    keptTime = std::filesystem::last_write_time(m_path, ec);
  std::optional<std::filesystem::path> newest;
  std::filesystem::file_time_type newestTime = keptTime;
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> cut;
  for (const std::filesystem::path& file : stale) {
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) continue;
    const auto time = std::filesystem::last_write_time(file, ec);
    if (ec || time <= keptTime || std::filesystem::file_size(file, ec) == 0 || ec) continue;
    bool complete = false;
    try {
      const std::vector<std::uint8_t> bytes = readFileBounded(file.string());
      complete = temporaryFileComplete(
          file.filename().string(),
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      if (complete) decodeTapeFile(bytes);
    } catch (const NumarillError&) {
      complete = false;
    }
    if (!complete) {
      cut.emplace_back(time, file);
    } else if (time > newestTime) {
      // A complete tape older than the newest complete one is superseded.
      newest = file;
      newestTime = time;
    }
  }
  // The oldest first, so that the newest ends as the first backup.
  std::sort(cut.begin(), cut.end());
  std::vector<std::filesystem::path> leftAlone;
  int moved = 0;
  for (const auto& [time, file] : cut) {
    try {
      moveToBackup(file);
      ++moved;
    } catch (const std::filesystem::filesystem_error&) {
      leftAlone.push_back(file);  // for the next start
    }
  }
  if (newest) {
    try {
      backUpKeptTape(m_path);
      std::filesystem::rename(*newest, m_path);
    } catch (const std::filesystem::filesystem_error&) {
      // Left where it is; the kept tape opens as it is.
      leftAlone.push_back(*newest);
      newest.reset();
    }
  }
  if (moved > 0) {
    const int first = newest ? 2 : 1;
    addNotice(std::string(moved == 1 ? "A tape file the last session did not finish writing was"
                                     : "Tape files the last session did not finish writing were") +
              " kept as \"" + shownPath(keptTapeBackupPath(m_path, first)) + "\"" +
              (moved == 1 ? "" : " and the following numbers"));
  }
  for (const std::filesystem::path& file : stale)
    if (file != newest && std::find(leftAlone.begin(), leftAlone.end(), file) == leftAlone.end())
      std::filesystem::remove(file, ec);
}

void TapeKeeper::moveToBackup(const std::filesystem::path& file) {
  const auto at = [&](int n) { return keptTapeBackupPath(m_path, n + 1); };
  shiftAside(at, KeptBackups);
  std::filesystem::rename(file, at(0));
}

void TapeKeeper::addNotice(const std::string& text) {
  m_notice = m_notice ? *m_notice + ". " + text : text;
}

TapeKeeper::TapeKeeper(Controller& controller, std::filesystem::path path, Clock clock)
    : m_controller(controller), m_path(std::move(path)), m_clock(std::move(clock)) {}

TapeKeeper::~TapeKeeper() { releaseHold(); }

void TapeKeeper::takeHold() {
  if (holdsTape() || m_blocked || m_otherKeeps) return;
  const std::filesystem::path folder = m_path.parent_path();
  makeOwnFolder(folder);
  if (const std::optional<std::string> reason = untrustedFolderReason(folder)) {
    m_blocked = true;
    throw NumarillError(untrustedFolderMessage(folder, *reason));
  }
  // The lock file is never deleted: a program that deleted it could leave two
  // programs holding locks on two different files.
  const std::filesystem::path lock = keptTapeLockPath(m_path);
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0)
    throw NumarillError("Cannot open the lock file \"" + shownPath(lock) + "\". " +
                        std::strerror(errno));
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK)
      throw NumarillError("Cannot lock the file \"" + shownPath(lock) + "\". " +
                          std::strerror(error));
    m_otherKeeps = true;
    addNotice("Another running Numarill keeps the tape between sessions: this one keeps no tape");
    return;
  }
  m_lockFd = fd;
}

void TapeKeeper::releaseHold() {
  if (m_lockFd >= 0) ::close(m_lockFd);
  m_lockFd = -1;
}

std::optional<std::string> TapeKeeper::openAtStart() {
  if (std::exchange(m_started, true)) return std::nullopt;
  m_keeping = m_controller.keepTape() && !m_path.empty();
  m_seenRevision = m_controller.logRevision();
  if (!m_keeping) return std::nullopt;
  try {
    takeHold();
  } catch (const NumarillError& error) {
    // An untrusted folder is said at once, and nothing in it is opened.
    if (m_blocked) return "The tape is not kept between sessions. " + std::string(error.what());
    // A folder or lock that cannot be made (a read-only state folder): the
    // kept tape opens all the same, and the start says once that it cannot be
    // kept; a write that fails later is not said again. The folder or lock is
    // tried again at the next write.
    m_failing = m_saidCannotKeep = true;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(m_path, ec)))
      return "The tape cannot be kept for the next session. " + std::string(error.what());
    if (const std::optional<std::string> reason = loadKept())
      return "The tape kept from the last session could not be opened, and the tape cannot be "
             "kept for the next session. " +
             *reason + ". " + error.what();
    return "The tape kept from the last session was opened, but changes to it cannot be kept "
           "for the next session. " +
           std::string(error.what());
  }
  if (!holdsTape()) return std::nullopt;  // another program keeps the tape
  recoverStaleTemporaries();
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::symlink_status(m_path, ec);
  if (!std::filesystem::exists(status)) return std::nullopt;

  std::string reason;
  if (std::filesystem::is_symlink(status)) {
    // Never followed: it may lead to a file that is not the user's tape.
    reason = "It is a symbolic link";
  } else if (const std::optional<std::string> failed = loadKept()) {
    reason = *failed;
  } else {
    return std::nullopt;
  }

  const std::filesystem::path damaged = damagedKeptTapePath(m_path);
  std::optional<std::filesystem::path> dropped;
  try {
    const auto at = [&](int n) {
      return n == 0 ? damagedKeptTapePath(m_path) : olderDamagedPath(m_path, n);
    };
    dropped = shiftAside(at, DamagedTapesKept);
    std::filesystem::rename(m_path, damaged);
  } catch (const std::filesystem::filesystem_error& error) {
    m_blocked = true;
    return "The tape kept from the last session, \"" + shownPath(m_path) +
           "\", could not be opened, nor moved aside (" + error.code().message() +
           "), so this session keeps no tape. " + reason;
  }
  std::string message =
      "The tape kept from the last session could not be opened, so it was moved aside as \"" +
      shownPath(damaged) + "\". " + reason;
  if (dropped)
    message += ". The oldest damaged tape kept before, \"" + shownPath(*dropped) +
               "\", was deleted to make room";
  return message;
}

std::optional<std::string> TapeKeeper::loadKept() {
  try {
    m_controller.LoadTape(m_path.string(), TapeOrigin::Kept);
    m_seenReplaced = m_controller.unsavedTapesReplaced();
    m_seenRevision = m_controller.logRevision();
    m_writtenRevision = m_seenRevision;
    m_keptIdentity = identityOf(m_path);
    return std::nullopt;
  } catch (const NumarillError& error) {
    return std::string(error.what());
  } catch (const std::bad_alloc&) {
    return std::string("Not enough memory");
  }
}

std::optional<TapeKeeper::FileIdentity> TapeKeeper::identityOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{std::uint64_t(info.st_dev), std::uint64_t(info.st_ino),
                      std::uint64_t(info.st_size),
                      std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

std::optional<std::string> TapeKeeper::followOption(std::chrono::steady_clock::time_point now) {
  const bool keeping = m_controller.keepTape() && !m_path.empty();
  if (keeping == m_keeping) return std::nullopt;
  m_keeping = keeping;
  m_dueAt.reset();
  m_writtenRevision.reset();
  m_failing = false;
  if (keeping) {
    // The tape as it stands is written soon, as after a change.
    m_dueAt = now + WriteDelay;
    m_seenReplaced = m_controller.unsavedTapesReplaced();
    m_otherKeeps = false;  // asked again
    try {
      takeHold();
    } catch (const NumarillError& error) {
      if (m_blocked) return "The tape is not kept between sessions. " + std::string(error.what());
    }
    return std::nullopt;
  }
  // A damaged file stays where it is, and another program's tape is its own.
  if (m_blocked || !holdsTape()) return std::nullopt;
  std::error_code ec;
  std::filesystem::remove(m_path, ec);
  m_keptIdentity.reset();
  releaseHold();
  if (ec)
    return "The kept tape \"" + shownPath(m_path) + "\" could not be deleted. " + ec.message();
  return std::nullopt;
}

TapeKeeper::Step TapeKeeper::update() {
  Step step;
  if (!m_started) return step;
  const auto now = m_clock();
  step.message = followOption(now);
  if (!keeps()) {
    m_dueAt.reset();
    return step;
  }

  const std::uint64_t revision = m_controller.logRevision();
  if (revision != m_seenRevision) {
    m_seenRevision = revision;
    // The first change not yet written sets the time; later ones do not move
    // it, so that typing on without a pause still gets the tape written.
    if (!m_dueAt) m_dueAt = now + WriteDelay;
  }
  if (m_dueAt && now >= *m_dueAt) {
    m_dueAt.reset();
    step.message = write();
  }
  if (m_dueAt) step.updateAfter = std::chrono::ceil<std::chrono::milliseconds>(*m_dueAt - now);
  return step;
}

std::optional<std::string> TapeKeeper::atExit() {
  if (!m_started) return std::nullopt;
  if (std::optional<std::string> message = followOption(m_clock())) return message;
  m_dueAt.reset();
  if (!keeps()) return std::nullopt;
  if (m_writtenRevision == m_controller.logRevision()) return std::nullopt;
  // The exit's write is the last chance: its failure is reported, unless the
  // start said already that the tape cannot be kept.
  m_failing = m_saidCannotKeep;
  return write();
}

std::optional<std::string> TapeKeeper::write() {
  try {
    takeHold();
    if (!holdsTape()) return std::nullopt;  // another program took it meanwhile
    // A kept file this session neither opened nor wrote is another session's
    // tape (kept while this one kept nothing): it is not overwritten.
    const std::optional<FileIdentity> found = identityOf(m_path);
    const bool othersTape = found && found != m_keptIdentity;
    if (othersTape || m_controller.unsavedTapesReplaced() != m_seenReplaced) {
      // Or a tape from elsewhere replaced one that has no other copy: the kept
      // file still holds it.
      try {
        backUpKeptTape(m_path);
      } catch (const std::filesystem::filesystem_error& error) {
        throw NumarillError("The kept tape could not be moved aside as \"" +
                            shownPath(keptTapeBackupPath(m_path, 1)) + "\". " +
                            error.code().message());
      }
      m_seenReplaced = m_controller.unsavedTapesReplaced();
      if (othersTape)
        addNotice("The tape kept by an earlier session was moved to \"" +
                  shownPath(keptTapeBackupPath(m_path, 1)) + "\"");
    }
    writeFileAtomically(m_path, encodeTapeFile(m_controller.keptLog(), m_controller.keptNotes()),
                        LinkAtPath::Replace);
    m_keptIdentity = identityOf(m_path);
    m_writtenRevision = m_controller.logRevision();
    m_failing = m_saidCannotKeep = false;
    return std::nullopt;
  } catch (const NumarillError& error) {
    // A failed write is tried again after the next change, not in a loop, and
    // reported once until a write succeeds.
    if (std::exchange(m_failing, true)) return std::nullopt;
    return std::string("The tape could not be kept for the next session. ") + error.what();
  } catch (const std::bad_alloc&) {
    if (std::exchange(m_failing, true)) return std::nullopt;
    return std::string("The tape could not be kept for the next session. Not enough memory");
  }
}
