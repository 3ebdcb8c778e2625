#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "source/gl/mglbands.h"

// Every row is worked exactly once, in bands that are not empty, whether
// there are fewer rows than bands or none at all.
TEST(RowBands, EveryRowOnceInBandsThatAreNotEmpty) {
  for (int rows : {0, 1, 5, 64, 1441}) {
    for (int bands : {-1, 0, 1, 2, 3, 8}) {
      SCOPED_TRACE(::testing::Message() << rows << " rows, " << bands << " bands");
      std::vector<int> worked(size_t(rows), 0);
      std::mutex lock;
      int calls = 0, empty = 0;
      ForRowBands(rows, bands, [&](int first, int end) {
        for (int r = first; r < end; ++r) ++worked[size_t(r)];  // bands never share a row
        const std::lock_guard<std::mutex> hold(lock);
        ++calls;
        empty += end <= first;
      });
      EXPECT_EQ(worked, std::vector<int>(size_t(rows), 1));
      EXPECT_EQ(empty, 0);
      EXPECT_LE(calls, std::max(1, bands));
    }
  }
}

TEST(RowBands, SmallPicturesStayOnOneThread) {
  EXPECT_EQ(RowBandsFor(0), 1);
  EXPECT_EQ(RowBandsFor(512 * 320 / 4), 1);
  EXPECT_GE(RowBandsFor(2560L * 1440), 1);
  EXPECT_LE(RowBandsFor(2560L * 1440), UsableCores());
}
