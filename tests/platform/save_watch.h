// A test's hold on saves: the temporary names they try, and the steps they
// take, each of which the test may fail.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/system/files_save.h"

class SaveWatch {
 public:
  SaveWatch() {
    hooks_.suffix = [this] {
      if (suffixes.empty()) return std::string();
      std::string next = suffixes.front();
      suffixes.pop_front();
      return next;
    };
    hooks_.step = [this](SaveStep step, const std::string& path) { return onStep ? onStep(step, path) : 0; };
    SetSaveHooks(&hooks_);
  }
  ~SaveWatch() { SetSaveHooks(nullptr); }
  SaveWatch(const SaveWatch&) = delete;
  SaveWatch& operator=(const SaveWatch&) = delete;

  // The random parts the next temporary names take, in order; then chance.
  std::deque<std::string> suffixes;
  // Called at each step; an error number fails it.
  std::function<int(SaveStep, const std::string&)> onStep;

 private:
  TSaveHooks hooks_;
};
