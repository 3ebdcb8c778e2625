// A fresh folder for the running test. CTest runs test cases in parallel
// processes, so every case gets a folder of its own, named after it, and
// the folder goes when the case ends, passed or failed.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace temp_dir_detail {

// Removes the folders made during a case when it ends (after its fixture
// has gone), and those made outside any case when the program ends.
class Remover : public testing::EmptyTestEventListener {
 public:
  void Add(std::filesystem::path dir, bool inCase) { dirs_.emplace_back(std::move(dir), inCase); }

 private:
  void OnTestEnd(const testing::TestInfo&) override { RemoveWhere(true); }
  void OnTestProgramEnd(const testing::UnitTest&) override { RemoveWhere(false); }
  void RemoveWhere(bool inCase) {
    std::erase_if(dirs_, [inCase](const auto& d) {
      if (d.second != inCase) return false;
      std::error_code ec;
      std::filesystem::remove_all(d.first, ec);
      return true;
    });
  }
  std::vector<std::pair<std::filesystem::path, bool>> dirs_;
};

// Folders of processes that ended without removing theirs (a crash, an
// abort, a timeout's kill): named "pecklon-<pid>-..." of a pid that no
// longer runs.
inline void RemoveFoldersOfEndedRuns(const std::filesystem::path& tmp) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(tmp, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("pecklon-", 0) != 0) continue;
    const size_t end = name.find('-', 8);
    if (end == std::string::npos || end == 8 || name.find_first_not_of("0123456789", 8) != end) continue;
    const pid_t pid = pid_t(std::stol(name.substr(8, end - 8)));
    if (kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
  }
}

}  // namespace temp_dir_detail

// "<tmp>/pecklon-<pid>-<suite>.<test>/", emptied and created; with a trailing slash.
inline std::string TestTempDir() {
  static temp_dir_detail::Remover* const remover = [] {
    auto* r = new temp_dir_detail::Remover;
    testing::UnitTest::GetInstance()->listeners().Append(r);  // owned by GoogleTest
    temp_dir_detail::RemoveFoldersOfEndedRuns(testing::TempDir());
    return r;
  }();
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "global";
  for (char& c : name)
    if (c == '/') c = '_';
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) /
                              ("pecklon-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  remover->Add(dir, info != nullptr);
  return dir.string() + "/";
}
