// The game and voicebank programs started from a test, as a person starts
// them: their output into files, their command line, their surroundings.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/started_process.h"
#include "tests/support/x_window.h"

// The titles of the programs' windows.
inline constexpr const char* kGameTitle = "Base Game Version 1";
inline constexpr const char* kVoiceBankTitle = "voicebank 1";

// How to start a program; the setters chain, as in
// ChildRun().Program(VOICEBANK_EXE).WithoutDisplay().
struct ChildRun {
  ChildRun& Program(const char* p) { program = p; return *this; }
  ChildRun& Args(std::vector<std::string> a) { args = std::move(a); return *this; }
  ChildRun& Env(const std::string& name, const std::string& value) { environment.Set(name, value); return *this; }
  ChildRun& Unset(const std::string& name) { environment.Remove(name); return *this; }
  // With no display to open (SDL choosing its video driver itself).
  ChildRun& WithoutDisplay() { return Unset("DISPLAY").Unset("WAYLAND_DISPLAY").Unset("SDL_VIDEODRIVER"); }
  ChildRun& Errors(std::string path) { errors = std::move(path); return *this; }
  ChildRun& InChild(std::function<void()> f) { inChild = std::move(f); return *this; }

  const char* program = PECKLON_EXE;
  std::vector<std::string> args;
  ChildEnvironment environment;
  // Standard error into a file of its own; empty: into the output's file.
  std::string errors;
  // Runs in the started process just before the program: to close or
  // replace its streams, or change its folder. It allocates nothing (see
  // Child).
  std::function<void()> inChild;
};

// A program, started with its output into the file log; killed when the
// test leaves before it has ended.
struct Child {
  explicit Child(const std::string& log, const ChildRun& run = {});
  ~Child();
  // True once the program has ended within limit (status then holds how);
  // killed otherwise.
  bool Wait(std::chrono::seconds limit);
  // True when the program has ended by now (status then holds how).
  bool Ended();
  pid_t pid = -1;
  bool ended = false;
  int status = 0;
};

// How a process ended, from its wait status, for a failure's message.
std::string HowItEnded(int status);

// True while the process's main thread sleeps in a poll with no time
// limit: a program at rest, which nothing but an event or a wake-up of its
// own moves on.
bool WaitsWithNoLimit(pid_t pid);

// A file's whole text ("" when there is none).
std::string FileText(const std::string& path);
// The lines of text, in order.
std::vector<std::string> Lines(const std::string& text);

// The program's window titled title, once it shows (a program makes its
// window before it shows it); not shown when the program ends first or
// limit passes.
XWindowSeen WaitForXWindow(Child& child, const std::string& title,
                           std::chrono::seconds limit = std::chrono::seconds(120));

// voicebank on the test's display: it makes its bank, reads its preset
// files, loads the files it is given and shows its window, which is then
// closed as a window manager closes it. Its output goes into dir's
// out.txt, its errors into err.txt.
struct BankRun {
  BankRun(const std::string& dir, ChildRun run);
  bool shown = false;  // its window showed
  bool ended = false;  // it ended once the window was closed, or had before
  std::string output, errors;
};
