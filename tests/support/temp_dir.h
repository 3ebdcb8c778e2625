// A fresh folder for the running test. CTest runs test cases in parallel
// processes, so every case gets a folder of its own, named after it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// "<tmp>/pecklon-<pid>-<suite>.<test>/", emptied and created; with a trailing slash.
inline std::string TestTempDir() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "global";
  for (char& c : name)
    if (c == '/') c = '_';
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) /
                              ("pecklon-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string() + "/";
}
