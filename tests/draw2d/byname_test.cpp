// The images-by-name family: lookups, frame sizes and what each member
// draws, recorded at the 2D layer.
#include "draw2d/kit_fixture.h"
#include "source/draw2d/mimage.h"

namespace {

// Looks images up by name or by slot in the global cache Images and checks the source rectangle
// each member draws from. A slot of -1 asks for a search by name and -2 marks an image not found.
// Frame sizes are kept per slot, so the order of calls within a test matters.
class ByName : public KitTest {
 protected:
  // Needs at least one recorded image, as back() on an empty vector is undefined.
  DrawCall Last() const { return rec.Of(DrawCall::Image).back(); }
};

}  // namespace

TEST_F(ByName, FirstDrawByNameMakesTheCache) {
  const std::string path = Png("first.png", 4, 4);
  // Done before each of the two draws, so both entry points have to create the cache themselves.
  delete Images;
  Images = nullptr;
  MDrawImage(0, 0, 4, 4, path);
  delete Images;
  Images = nullptr;
  MDrawImageFrame(0, 0, 4, 4, path, 0);
  EXPECT_EQ(rec.Of(DrawCall::Image).size(), 2u);
}

TEST_F(ByName, HeightOfAFoundImageOrTheMissingMarker) {
  const std::string path = Png("tall.png", 8, 30);
  EXPECT_EQ(MGetImageHeight(path.substr(0, path.size() - 4), -1), 30);
  const int slot = MGetImage(path, -1);
  EXPECT_EQ(MGetImageHeight("ignored", slot), 30);
  EXPECT_EQ(MGetImageHeight(dir_ + "nowhere", -1), -2);
  EXPECT_EQ(MGetImageHeight("ignored", -2), -2);
}

TEST_F(ByName, FramesStripsAndGrids) {
  const std::string grid = Png("grid.png", 120, 60);
  // Four columns by two rows make 30 x 30 frames; column 2, row 1 starts at 60, 30.
  MDrawImageFrameXCYC(5, 6, 40, 40, grid, 2, 1, 4, 2);
  ExpectSource(Last(), 60, 30, 30, 30);
  const int slot = MGetImage(grid, -1);
  // Frame sizes a member sets stay for every later draw of the slot.
  MDrawImageFrameWidth(0, 0, 10, 10, grid, 3, 20);
  MDrawImageNumFrame(0, 0, 10, 10, slot, 1);
  ExpectSource(Last(), 20, 0, 20, 30);
  MDrawImageNumFrameWidthHeight(0, 0, 10, 10, slot, 2, 10, 15);
  ExpectSource(Last(), 20, 0, 10, 15);
  MDrawImageNumFrameLineWidthHeight(0, 0, 10, 10, slot, 1, 3, 12, 10);
  ExpectSource(Last(), 12, 30, 12, 10);
  // The part is taken from the full image height of 60, giving 15 and 30, not from the frame
  // height of 10 set before.
  MDrawImageNumFramePart(0, 100, 10, 40, slot, 1, 0.25f, 0.75f);
  ExpectSource(Last(), 12, 15, 12, 30);
  EXPECT_FLOAT_EQ(Last().xy[1], 110);
  MDrawCImageNumFrame(50, 50, 20, 10, slot, 0);
  EXPECT_FLOAT_EQ(Last().xy[0], 40);
  EXPECT_FLOAT_EQ(Last().xy[1], 45);
  MDrawImage(1, 2, 3, 4, grid);
  ExpectSource(Last(), 0, 0, 120, 60);
}

TEST_F(ByName, MissingNamesAndBadCountsDrawAndSetNothing) {
  const std::string grid = Png("grid.png", 120, 60);
  const int slot = MGetImage(grid, 40);
  MDrawImageFrameXCYC(0, 0, 10, 10, grid, 0, 0, 0, 2);
  MDrawImageFrameXCYC(0, 0, 10, 10, grid, 0, 0, 3, -1);
  MDrawImageFrameXCYC(0, 0, 10, 10, dir_ + "none.png", 0, 0, 3, 2);
  MDrawImageFrameWidthHeight(0, 0, 10, 10, dir_ + "none.png", 0, 5, 5);
  MDrawImageNumFrameWidthHeight(0, 0, 10, 10, -2, 0, 5, 5);
  MDrawImageNumFrameLineWidthHeightPart(0, 0, 10, 10, -1, 0, 0, 5, 5, 0.5f);
  EXPECT_TRUE(rec.calls.empty());
  // The width given to MGetImage survives the refused calls.
  EXPECT_EQ(Images->nFWidth[slot], 40);
  EXPECT_EQ(Images->nFHeight[slot], 60);
}
