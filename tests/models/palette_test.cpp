// The shared palette: each colour once, free entries refilled, growth by 100.
#include <gtest/gtest.h>

#include "platform/system/runtime.h"
#include "source/models/models.h"

namespace {

class Palette : public ::testing::Test {
 protected:
  void SetUp() override { ResetModelStore(); }
  static std::array<int, 4> ReadBack(int i) {
    const TRGBAColor& c = Colors[i];
    return {Int(c.r * 255.0), Int(c.g * 255.0), Int(c.b * 255.0), Int(c.a * 255.0)};
  }
};

TEST_F(Palette, EachColourIsStoredOnce) {
  EXPECT_EQ(AddColor(255, 0, 0, 255), 0);
  EXPECT_EQ(ColorCount, 1);
  EXPECT_EQ(MAX_COLORS, 100);
  EXPECT_EQ(AddColor(0, 255, 0, 255), 1);
  EXPECT_EQ(AddColor(0, 0, 255, 255), 2);
  EXPECT_EQ(AddColor(0, 0, 255, 255), 2);
  EXPECT_EQ(AddColor(255, 0, 0, 255), 0);
  EXPECT_EQ(ColorCount, 3);
  // Alpha takes part in matching.
  EXPECT_NE(AddColor(10, 20, 30, 255), AddColor(10, 20, 30, 128));
}

TEST_F(Palette, ComponentsReadBackAsEntered) {
  struct Case {
    int r, g, b, a;
    bool foundAgain;
  };
  const Case cases[] = {
      {200, 100, 50, 255, true}, {0, 0, 0, 1, true},     {256, 0, 0, 255, true},
      {-1, 10, 20, 255, true},   {257, 0, 0, 255, false},  // 257 reads back as 256
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    int first = AddColor(c.r, c.g, c.b, c.a);
    int count = ColorCount;
    int again = AddColor(c.r, c.g, c.b, c.a);
    EXPECT_EQ(again == first, c.foundAgain);
    EXPECT_EQ(ColorCount, c.foundAgain ? count : count + 1);
  }
  EXPECT_FLOAT_EQ(Colors[0].r, 200.0f / 255.0f);
  EXPECT_EQ(ReadBack(0), (std::array<int, 4>{200, 100, 50, 255}));
}

TEST_F(Palette, FloatColoursAreScaledAndTruncated) {
  int slot = ModelData.AddColorf(0.5f, 0.5f, 0.5f, 1.0f);
  EXPECT_EQ(ReadBack(slot), (std::array<int, 4>{127, 127, 127, 255}));
  // An entry's own fields find it again.
  int other = AddColor(33, 66, 99, 200);
  const TRGBAColor c = Colors[other];
  EXPECT_EQ(ModelData.AddColorf(c.r, c.g, c.b, c.a), other);
}

TEST_F(Palette, FreeEntriesAreRefilledFirst) {
  for (int i = 0; i < 20; i++) AddColor(i, 0, 0, 255);
  Colors.Drop(4);
  Colors.Drop(9);
  EXPECT_EQ(AddColor(12, 0, 0, 255), 12);  // found above a free entry
  EXPECT_EQ(AddColor(1, 2, 3, 4), 4);
  EXPECT_EQ(ColorCount, 20);
  EXPECT_FALSE(Colors.Has(9));
  EXPECT_EQ(ReadBack(4), (std::array<int, 4>{1, 2, 3, 4}));
}

TEST_F(Palette, BlackTransparentIsAColourNotAFreeEntry) {
  int black = AddColor(0, 0, 0, 0);
  EXPECT_EQ(AddColor(0, 0, 0, 0), black);
  int red = AddColor(255, 0, 0, 255);
  EXPECT_NE(red, black);
  EXPECT_EQ(ReadBack(black), (std::array<int, 4>{0, 0, 0, 0}));

  // A free entry reads as zeros but never answers a request.
  Colors.Drop(red);
  int nearBlack = AddColor(1, 1, 1, 0);
  EXPECT_EQ(nearBlack, red);  // fills the free entry
  EXPECT_EQ(ReadBack(nearBlack), (std::array<int, 4>{1, 1, 1, 0}));
  EXPECT_EQ(AddColor(0, 0, 0, 0), black);
  EXPECT_EQ(AddColor(9, 9, 9, 9), 2);
}

// The lowest live entry answers, however the palette got there: two entries
// that read back alike, a freed entry, a refilled one, a reset palette.
TEST_F(Palette, TheLowestLiveEntryAnswersAsThePaletteChanges) {
  EXPECT_EQ(AddColor(257, 0, 0, 255), 0);  // reads back as 256
  EXPECT_EQ(AddColor(257, 0, 0, 255), 1);  // so it is never found again
  EXPECT_EQ(AddColor(256, 0, 0, 255), 0);
  Colors.Drop(0);
  EXPECT_EQ(AddColor(256, 0, 0, 255), 1);
  EXPECT_EQ(AddColor(1, 2, 3, 4), 0);  // refills the free entry
  EXPECT_EQ(AddColor(256, 0, 0, 255), 1);
  Colors.Drop(0);
  EXPECT_EQ(AddColor(256, 0, 0, 255), 1);
  EXPECT_EQ(AddColor(256, 0, 0, 255), 1);
  EXPECT_EQ(AddColor(1, 2, 3, 4), 0);

  ResetModelStore();
  EXPECT_EQ(AddColor(5, 5, 5, 5), 0);
  EXPECT_EQ(AddColor(256, 0, 0, 255), 1);
  EXPECT_EQ(AddColor(1, 2, 3, 4), 2);
  EXPECT_EQ(ColorCount, 3);
}

TEST_F(Palette, GrowsByAHundredWhenFull) {
  for (int i = 0; i < 100; i++) AddColor(i, i, 0, 255);
  EXPECT_EQ(ColorCount, 100);
  EXPECT_EQ(AddColor(1, 2, 3, 255), 100);
  EXPECT_EQ(MAX_COLORS, 200);
  EXPECT_EQ(Colors.Size(), 200);
  EXPECT_EQ(ColorCount, 101);
  EXPECT_EQ(ReadBack(99), (std::array<int, 4>{99, 99, 0, 255}));
}

}  // namespace
