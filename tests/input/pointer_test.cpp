// Cursors need the window system: these run under a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include "input/cursor_fixtures.h"
#include "platform/input/cursor.h"
#include "source/shell/pointer.h"
#include "support/gl_context.h"

namespace {

// A 16 x 16 arrow-ish PNG.
std::string MakePng() {
  TPixmap pixmap(16, 16, PixelFormat::RGBA8);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x <= y; ++x) pixmap.WritePixel(x, y, 0xFFFFFFFF);
  }
  std::string path = TempPath("zero.png");
  EXPECT_TRUE(SavePixmapPNG(pixmap, path));
  return path;
}

// One window for the whole run, never closed: closing the video system
// frees every cursor (the stock ones included) and unloads the GL driver,
// whose own leaks can then no longer be told from ours.
class Pointer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!gl_) gl_ = new TestGLContext;
  }
  void SetUp() override { ASSERT_TRUE(gl_->Ok()) << gl_->Error(); }
  static TestGLContext* gl_;
};

TestGLContext* Pointer::gl_ = nullptr;

}  // namespace

TEST_F(Pointer, NewLoadCursorHasNoCursorAndSetCursorDoesNothing) {
  TLoadCursor loaded;
  EXPECT_EQ(loaded.cursor, -9999);
  EXPECT_EQ(loaded.img, 0);
  EXPECT_FALSE(loaded.pix);
  SetCursor(0);
  loaded.SetCursor();
  EXPECT_EQ(ShownCursor(), 0);
}

TEST_F(Pointer, LoadPngMakesACursorWithItsHotSpot) {
  TLoadCursor loaded;
  EXPECT_EQ(loaded.LoadPng(MakePng(), 2, 2), 0);
  ASSERT_TRUE(loaded.pix);
  EXPECT_NE(loaded.img, 0);
  ASSERT_NE(loaded.cursor, -9999);
  int x = -1, y = -1;
  ASSERT_TRUE(CursorHotSpot(loaded.cursor, &x, &y));
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 2);
  loaded.SetCursor();
  EXPECT_EQ(ShownCursor(), loaded.cursor);

  // A hot spot off the image moves onto its nearest pixel.
  TLoadCursor off;
  off.LoadPng(MakePng(), 40, 3);
  ASSERT_TRUE(CursorHotSpot(off.cursor, &x, &y));
  EXPECT_EQ(x, 15);
  EXPECT_EQ(y, 3);

  // A failed load drops the pixmap but keeps the cursor.
  int cursor = loaded.cursor;
  loaded.LoadPng(TempPath("missing.png"), 0, 0);
  EXPECT_FALSE(loaded.pix);
  EXPECT_EQ(loaded.cursor, cursor);
}

TEST_F(Pointer, ExtendedPointerCodes) {
  struct Case {
    int code;
    StockCursor shape;
  } cases[] = {
      {-999, StockCursor::Arrow},     {1, StockCursor::Arrow},         {-700, StockCursor::Arrow},
      {-806, StockCursor::IBeam},     {-805, StockCursor::ClosedHand}, {-804, StockCursor::OpenHand},
      {-803, StockCursor::ResizeLeft}, {-800, StockCursor::ResizeUp},
  };
  for (const Case& c : cases) {
    SetExPointer(c.code);
    EXPECT_EQ(ShownCursor(), GetStockCursor(c.shape)) << c.code;
  }
  EXPECT_NE(GetStockCursor(StockCursor::IBeam), GetStockCursor(StockCursor::Arrow));
}

TEST_F(Pointer, HardwareCursorsRegisterPushAndPop) {
  std::string path = TempPath("hw.cur");
  WriteFile(path, CursorFileAround(Bitmap32(16, 16, std::vector<uint32_t>(256, 0xFF00FF00)), 16, 16, 5, 10));
  testing::internal::CaptureStderr();
  InitHWCursor(3, path);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("InitializeCursor called"), std::string::npos);
  EXPECT_NE(log.find("Cursor registered: id: 3, path: " + path + ", x: 5, y: 10"), std::string::npos) << log;
  ASSERT_NE(cursorsArray[3], 0);
  int x, y;
  ASSERT_TRUE(CursorHotSpot(cursorsArray[3], &x, &y));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 10);
  EXPECT_EQ(currentCursorId, -1);  // registering shows nothing

  SetExPointer(-999);
  int arrow = ShownCursor();
  SetHWCursor(3);
  EXPECT_EQ(ShownCursor(), cursorsArray[3]);
  EXPECT_EQ(currentCursorId, 3);
  SetHWCursor(-1);
  EXPECT_EQ(ShownCursor(), arrow);  // popped back to what was set before
  EXPECT_EQ(currentCursor, 0);
  EXPECT_EQ(currentCursorId, -1);

  // An empty slot records the index and shows nothing of its own.
  SetHWCursor(3);
  SetHWCursor(7);
  EXPECT_EQ(currentCursorId, 7);
  EXPECT_EQ(ShownCursor(), arrow);
  // Indexes outside the table change nothing.
  SetHWCursor(3);
  SetHWCursor(15);
  InitHWCursor(-2, path);
  EXPECT_EQ(currentCursorId, 3);
  // Registering the pushed cursor's index again takes it off the stack
  // before it is freed; the index stays current for the next push.
  InitHWCursor(3, path);
  EXPECT_EQ(ShownCursor(), arrow);
  EXPECT_EQ(currentCursor, 0);
  EXPECT_EQ(currentCursorId, 3);
  SetHWCursor(3);
  EXPECT_EQ(ShownCursor(), cursorsArray[3]);
  SetHWCursor(-1);
  EXPECT_EQ(ShownCursor(), arrow);
}

TEST_F(Pointer, LeavingAndEnteringTheWindowBringsTheCursorBack) {
  std::string path = TempPath("track.cur");
  WriteFile(path, CursorFileAround(Bitmap32(2, 2, std::vector<uint32_t>(4, 0xFFFF0000)), 2, 2, 1, 1));
  InitHWCursor(4, path);
  ASSERT_TRUE(pTrackMgr);
  pTrackMgr->Track();  // as when a main window was there at the first registration
  SetExPointer(-999);
  int arrow = ShownCursor();
  SetHWCursor(4);
  auto windowEvent = [](Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
  };
  windowEvent(SDL_WINDOWEVENT_LEAVE);
  EXPECT_EQ(ShownCursor(), arrow);
  EXPECT_EQ(currentCursor, 0);
  EXPECT_EQ(currentCursorId, 4);
  windowEvent(SDL_WINDOWEVENT_ENTER);
  EXPECT_EQ(ShownCursor(), cursorsArray[4]);
  SetHWCursor(-1);
  windowEvent(SDL_WINDOWEVENT_ENTER);  // nothing current: nothing shown
  EXPECT_EQ(ShownCursor(), arrow);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST_F(Pointer, ShortOrMissingCursorFileRegistersNothing) {
  std::string path = TempPath("short.cur");
  WriteFile(path, {0, 0, 2, 0, 1, 0, 2, 2, 0, 0, 5});
  testing::internal::CaptureStderr();
  InitHWCursor(9, path);
  InitHWCursor(9, TempPath("nothing.cur"));
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("Cursor registered"), std::string::npos);
  EXPECT_EQ(cursorsArray[9], 0);
}
