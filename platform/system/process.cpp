#include "platform/system/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

void PrepareStandardStreams() {
  for (int fd = 0; fd <= 2; fd++) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    // open gives the lowest free number, which is fd itself here.
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != fd && opened >= 0) close(opened);
  }
  std::signal(SIGPIPE, SIG_IGN);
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
