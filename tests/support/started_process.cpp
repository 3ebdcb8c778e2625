/*
 * Prepares a child process and reaps it. The parent takes Pointers() before forking, the child
 * calls DetachFromTest() before its exec, and the parent then passes the pid to EndsWithin().
 */
#include "tests/support/started_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// The '=' must follow at once, so HOME matches "HOME=/root" but not "HOMEPAGE=x".
bool Named(const std::string& entry, const std::string& name) {
  return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=';
}

}  // namespace

ChildEnvironment::ChildEnvironment() {
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (std::none_of(entries_.begin(), entries_.end(), [&](const std::string& s) { return Named(s, name); }))
      entries_.push_back(entry);
  }
}

ChildEnvironment& ChildEnvironment::Set(const std::string& name, const std::string& value) {
  Remove(name);
  entries_.push_back(name + "=" + value);
  return *this;
}

ChildEnvironment& ChildEnvironment::Remove(const std::string& name) {
  std::erase_if(entries_, [&](const std::string& s) { return Named(s, name); });
  return *this;
}

std::vector<char*> ChildEnvironment::Pointers() const {
  std::vector<char*> pointers;
  for (const std::string& entry : entries_) pointers.push_back(const_cast<char*>(entry.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

void DetachFromTest() {
  // The default action comes first, so a death signal arriving right after prctl already ends the
  // process.
  signal(SIGTERM, SIG_DFL);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  const int null = open("/dev/null", O_RDWR);
  dup2(null, STDIN_FILENO);
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
}

bool EndsWithin(pid_t pid, std::chrono::milliseconds limit, int* status) {
  int how = 0;
  // A failed fork gives -1, and kill(-1) would signal every process the test may signal.
  if (pid <= 0) return false;
  // The process's descriptor turns readable when it ends.
  const int ends = int(syscall(SYS_pidfd_open, pid, 0));
  if (ends >= 0) {
    pollfd ready{ends, POLLIN, 0};
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      // Recomputed after each interrupted poll, so signals do not extend the limit. Rounding up
      // keeps 0.4 ms from becoming a poll of 0, and the floor of 0 matters because a negative
      // timeout waits forever.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (poll(&ready, 1, int(std::max<std::chrono::milliseconds::rep>(left.count(), 0))) >= 0 || errno != EINTR)
        break;
    }
    close(ends);
  }
  const bool ended = waitpid(pid, &how, WNOHANG) == pid;
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &how, 0);
  }
  if (status) *status = how;
  return ended;
}
