// The model store fixture of the model tests, and the model file pieces of
// model_bytes.h.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/stream.h"
#include "source/models/models.h"
#include "tests/models/model_bytes.h"

// What the reader says of a file that it read only in part, keeping the
// models read before the damage.
inline std::string DamagedLine(const std::string& path = "some/folder/test.3do") {
  return "Error loading " + path + ": damaged; the models read before the damage are kept\n";
}

// Every test starts from the store that the start-up leaves.
class ModelStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetModelStore();
    ResetModelData();
  }
  static int Load(const Bytes& b, const std::string& path = "some/folder/test.3do") {
    TReadStream stream(b.data);
    return ModelData.LoadModelFile(stream, path);
  }
  // Load, also returning what it printed.
  static int Load(const Bytes& b, std::string& printed) {
    ::testing::internal::CaptureStdout();
    int result = Load(b);
    printed = ::testing::internal::GetCapturedStdout();
    return result;
  }
};
