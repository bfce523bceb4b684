// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/tempfolder.h"

// Runs `body` as an ordinary user and gives back the texts it returned, since
// file permissions do not bind the superuser. Under any other user it runs right
// here; as root (as in CI) `dir` and everything in it is handed to the user
// nobody, and a forked child gives up its privileges before it runs `body` and
// sends the texts back through a pipe.
inline std::vector<std::string> asOrdinaryUser(
    const TempFolder& dir, const std::function<std::vector<std::string>()>& body) {
  if (::geteuid() != 0) return body();
  constexpr uid_t kNobody = 65534;
  constexpr gid_t kNogroup = 65534;
  ::lchown(dir.path().c_str(), kNobody, kNogroup);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
    ::lchown(entry.path().c_str(), kNobody, kNogroup);

  int channel[2];
  if (::pipe(channel) != 0) return {"(pipe failed)"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    std::string message;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0) {
      message = "(cannot drop privileges)";
    } else {
      for (const std::string& text : body()) message += text + '\0';
    }
    std::size_t sent = 0;
    while (sent < message.size()) {
      const ssize_t n = ::write(channel[1], message.data() + sent, message.size() - sent);
      if (n <= 0) break;
      sent += std::size_t(n);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string received;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
    received.append(buffer, std::size_t(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::vector<std::string> texts;
  for (std::size_t start = 0, end; (end = received.find('\0', start)) != std::string::npos;
       start = end + 1)
    texts.push_back(received.substr(start, end - start));
  if (texts.empty() && !received.empty()) texts.push_back(received);
  return texts;
}
