// What the kernel says of this process's threads: whether one sleeps, and
// how many times it has gone to sleep. A thread that waits as it should
// gains neither processor time nor sleeps however busy the machine is, so
// these tell a spinning or polling thread from a sleeping one where a
// measure of time could not.
#pragma once

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline pid_t ThisThreadId() { return pid_t(syscall(SYS_gettid)); }

// The ids of the process's threads now.
inline std::vector<pid_t> ThreadIds() {
  std::vector<pid_t> ids;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    ids.push_back(pid_t(std::stol(entry.path().filename().string())));
  return ids;
}

// 'S' for a thread asleep in a wait, 'R' for one running or ready to;
// 0 when there is no such thread.
inline char ThreadState(pid_t tid) {
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  // The name in parentheses may hold anything; the state follows the last ')'.
  const size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : 0;
}

// The times the thread has gone to sleep of its own accord (a wait, a
// blocked lock): each sleep is a wake-up to come. -1 when there is no
// such thread.
inline long ThreadSleeps(pid_t tid) {
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
  return -1;
}
