// Helpers of the sample loader's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/system/stream.h"
#include "source/sound/soundio.h"
#include "tests/sound/fixtures.h"
#include "tests/support/temp_dir.h"

// The preview sample's 16-bit values, interleaved.
inline std::vector<int16_t> Values(const std::shared_ptr<TAudioSample>& s) {
  std::vector<int16_t> v(s ? s->bytes.size() / 2 : 0);
  if (!v.empty()) std::memcpy(v.data(), s->data(), v.size() * 2);
  return v;
}

// Writes the bytes under the test's folder and answers the path.
inline std::string Put(const Bytes& bytes, const std::string& name) {
  const std::string path = TestTempDir() + name;
  EXPECT_TRUE(WriteBytes(path, bytes));
  return path;
}

// Runs `f` and answers what it printed.
template <class F>
std::string Printed(F f) {
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

inline std::vector<int16_t> Ramp(int n, int step = 997, int from = -30000) {
  std::vector<int16_t> v;
  for (int i = 0; i < n; i++) v.push_back(int16_t(from + i * step % 60000));
  return v;
}
