#include "app/tapekeeper.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

#include "app/controller.h"
#include "base/atomicfile.h"
#include "base/numarillerror.h"
#include "tape/tapefile.h"

namespace {

bool usableFolder(const char* value) {
  return value != nullptr && value[0] != '\0' && std::filesystem::path(value).is_absolute();
}

// Makes the kept tape's folder and any missing folder above it, readable by
// the user alone, as state folders should be. Raises NumarillError.
void makeFolder(const std::filesystem::path& folder) {
  std::filesystem::path built;
  for (const std::filesystem::path& part : folder) {
    built /= part;
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST)
      throw NumarillError("Cannot create the folder \"" + shownPath(built) + "\". " +
                          std::strerror(errno));
  }
}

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
  std::filesystem::path damaged = keptTape;
  damaged += ".bad";
  return damaged;
}

TapeKeeper::TapeKeeper(Controller& controller, std::filesystem::path path, Clock clock)
    : m_controller(controller), m_path(std::move(path)), m_clock(std::move(clock)) {}

std::optional<std::string> TapeKeeper::openAtStart() {
  if (std::exchange(m_started, true)) return std::nullopt;
  m_keeping = m_controller.KeepTape() && !m_path.empty();
  m_seenRevision = m_controller.LogRevision();
  if (!m_keeping || m_path.empty()) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(m_path, ec))) return std::nullopt;

  std::string reason;
  try {
    m_controller.LoadTape(m_path.string(), TapeOrigin::Kept);
    m_seenRevision = m_controller.LogRevision();
    m_writtenRevision = m_seenRevision;
    return std::nullopt;
  } catch (const NumarillError& error) {
    reason = error.what();
  } catch (const std::bad_alloc&) {
    reason = "Not enough memory";
  }

  const std::filesystem::path damaged = damagedKeptTapePath(m_path);
  std::filesystem::rename(m_path, damaged, ec);
  if (ec) {
    m_blocked = true;
    return "The tape kept from the last session, \"" + shownPath(m_path) +
           "\", could not be opened, nor moved aside (" + ec.message() +
           "), so this session keeps no tape. " + reason;
  }
  return "The tape kept from the last session could not be opened, so it was moved aside as \"" +
         shownPath(damaged) + "\". " + reason;
}

std::optional<std::string> TapeKeeper::followOption(std::chrono::steady_clock::time_point now) {
  const bool keeping = m_controller.KeepTape() && !m_path.empty();
  if (keeping == m_keeping) return std::nullopt;
  m_keeping = keeping;
  m_dueAt.reset();
  m_writtenRevision.reset();
  m_failing = false;
  if (keeping) {
    // The tape as it stands is written soon, as after a change.
    m_dueAt = now + WriteDelay;
    return std::nullopt;
  }
  if (m_blocked) return std::nullopt;  // the damaged file stays where it is
  std::error_code ec;
  std::filesystem::remove(m_path, ec);
  if (ec)
    return "The kept tape \"" + shownPath(m_path) + "\" could not be deleted. " + ec.message();
  return std::nullopt;
}

TapeKeeper::Step TapeKeeper::update() {
  Step step;
  if (!m_started) return step;
  const auto now = m_clock();
  step.message = followOption(now);
  if (!m_keeping || m_blocked) return step;

  const std::uint64_t revision = m_controller.LogRevision();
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
  if (!m_keeping || m_blocked) return std::nullopt;
  if (m_writtenRevision == m_controller.LogRevision()) return std::nullopt;
  m_failing = false;
  return write();
}

std::optional<std::string> TapeKeeper::write() {
  try {
    makeFolder(m_path.parent_path());
    writeFileAtomically(m_path, encodeTapeFile(m_controller.EventLog()));
    m_writtenRevision = m_controller.LogRevision();
    m_failing = false;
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
