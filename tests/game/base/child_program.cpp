/*
 * Runs a program as a child process with its output sent to files, waits for it within a limit,
 * and reports how it went. Child keeps the process number, its wait status and whether it has been
 * reaped; Ended, Wait and the destructor share these, because a process can be reaped only once.
 * BankRun puts the pieces in order: start, wait for the window, close it, wait for the end, read
 * the files.
 */
#include "tests/game/base/child_program.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

Child::Child(const std::string& log, const ChildRun& run) {
  // Made before the fork: the started process allocates nothing before
  // its exec (another thread may have held the allocator's lock at the
  // fork).
  std::vector<char*> argv{const_cast<char*>(run.program)};
  for (const std::string& arg : run.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const std::vector<char*> envp = run.environment.Pointers();
  pid = fork();
  // The parent leaves here, and so does a failed fork, whose pid of -1 the other methods take as
  // no child.
  if (pid != 0) return;
  // Ends with the test however the test ends.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(fd, STDOUT_FILENO);
  if (run.errors.empty()) {
    dup2(fd, STDERR_FILENO);
  } else {
    const int err = open(run.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, STDERR_FILENO);
    close(err);
  }
  close(fd);
  // Runs after the redirection, so anything it writes lands in the log files.
  if (run.inChild) run.inChild();
  execve(run.program, argv.data(), envp.data());
  // Reached only if the exec failed. _exit skips the exit handlers and buffered output copied from
  // the parent.
  _exit(127);
}

Child::~Child() {
  if (pid > 0 && !ended) EndsWithin(pid, std::chrono::milliseconds(0));
}

bool Child::Ended() {
  // WNOHANG makes this a poll: waitpid returns 0 while the child still runs.
  if (!ended && pid > 0 && waitpid(pid, &status, WNOHANG) == pid) ended = true;
  return ended;
}

bool Child::Wait(std::chrono::seconds limit) {
  if (ended || pid <= 0) return ended;
  ended = true;  // reaped either way
  return EndsWithin(pid, limit, &status);
}

std::string HowItEnded(int status) {
  if (WIFEXITED(status)) return "status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "ended oddly";
}

bool WaitsWithNoLimit(pid_t pid) {
  // The call it sleeps in and its arguments: "7 0x... 0x3 0xffffffff ...",
  // or "running".
  std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  std::string fds, count, limit;
  // For "running" the number cannot be read, so the answer is false.
  if (!(call >> number >> fds >> count >> limit)) return false;
  const unsigned long long value = std::stoull(limit, nullptr, 16);
#ifdef SYS_poll
  // The limit of poll is an int, so only the low 32 bits count; -1 means no limit.
  if (number == SYS_poll) return uint32_t(value) == uint32_t(-1);
#endif
  // ppoll takes a pointer to its limit, and null means none.
  return number == SYS_ppoll && value == 0;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final newline adds no empty line: "a\nb\n" gives two.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

XWindowSeen WaitForXWindow(Child& child, const std::string& title, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  XWindowSeen seen;
  // Looks at least once, then every 100 ms until the window shows, the child ends or time runs
  // out.
  while (!(seen = FindXWindow(title, child.pid)).shown && !child.Ended() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return seen;
}

BankRun::BankRun(const std::string& dir, ChildRun run) {
  Child child(dir + "out.txt", run.Program(VOICEBANK_EXE).Errors(dir + "err.txt"));
  shown = WaitForXWindow(child, kVoiceBankTitle).found;
  if (shown) CloseXWindow(kVoiceBankTitle, child.pid);
  ended = child.Wait(std::chrono::seconds(60));
  // Read after the wait, when the program has finished writing.
  output = FileText(dir + "out.txt");
  errors = FileText(dir + "err.txt");
}
