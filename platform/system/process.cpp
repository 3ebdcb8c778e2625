#include "platform/system/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {

void WriteFailsInstead(int) {}

// A write into a pipe whose reader has gone fails (EPIPE) instead of ending
// the program. Caught by a handler that does nothing rather than ignored:
// exec gives a caught signal its default action back, so that a process
// the program starts (SDL's helpers) begins with SIGPIPE as the program
// found it. One the program was started with ignored stays so.
void OutliveBrokenPipes() {
  struct sigaction inherited {};
  sigaction(SIGPIPE, nullptr, &inherited);
  if (inherited.sa_handler == SIG_IGN) return;
  struct sigaction ignoring {};
  ignoring.sa_handler = WriteFailsInstead;
  ignoring.sa_flags = SA_RESTART;
  sigemptyset(&ignoring.sa_mask);
  sigaction(SIGPIPE, &ignoring, nullptr);
}

}  // namespace

void PrepareStandardStreams() {
  for (int fd = 0; fd <= 2; fd++) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    // open gives the lowest free number, which is fd itself here.
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != fd && opened >= 0) close(opened);
  }
  OutliveBrokenPipes();
}

int ReadCommandLine(int argc, char** argv, const char* usage, std::vector<std::string>* operands) {
  std::string program = argc > 0 && argv[0] ? argv[0] : "program";
  program.erase(0, program.rfind('/') + 1);
  bool options = true;
  for (int k = 1; k < argc; k++) {
    const std::string arg = argv[k];
    if (options && (arg == "-h" || arg == "--help")) {
      std::fputs(usage, stdout);
      std::fflush(stdout);
      return 0;
    }
    if (options && arg == "--") {
      options = false;
      continue;
    }
    const bool option = options && arg.size() > 1 && arg[0] == '-';
    if (!option && operands) {
      operands->push_back(arg);
      continue;
    }
    std::fprintf(stderr, "%s: %s '%s'\n%s", program.c_str(), option ? "unknown option" : "unexpected argument",
                 arg.c_str(), usage);
    return 2;
  }
  return -1;
}
