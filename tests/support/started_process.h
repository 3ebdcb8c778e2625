// What every process a test starts shares: the environment it is given,
// what it does before its program runs, and how the test waits for its end.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// The environment for a started process: the test's own, with names set or
// removed. Each name stands once: getenv takes the first of a name, so a
// setting added after an inherited one would never be seen.
class ChildEnvironment {
 public:
  ChildEnvironment();  // the test process's own, now
  ChildEnvironment& Set(const std::string& name, const std::string& value);
  ChildEnvironment& Remove(const std::string& name);
  // For execve, made before the fork (the started process allocates
  // nothing before its exec); it holds while this object stands unchanged.
  std::vector<char*> Pointers() const;

 private:
  std::vector<std::string> entries_;  // NAME=value
};

// In a process started for the test, before its program runs: it ends
// with the test however the test ends (a crash, a timeout's kill), and
// holds none of the test's output streams, which the test runner reads to
// their end. A SIGTERM before the exec ends it too: the handler it has
// from the test (SDL's, which only queues a quit event) would swallow it,
// and the program would run on unasked.
void DetachFromTest();

// Waits for the process to end, up to limit, and kills it (SIGKILL) once
// limit has passed; reaped either way. True when it ended by itself;
// status, when given, holds how it ended.
bool EndsWithin(pid_t pid, std::chrono::milliseconds limit, int* status = nullptr);
