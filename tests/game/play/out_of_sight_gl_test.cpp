// The game with its window out of sight on a bare server: unmapped, or said
// hidden and left mapped as a compositing manager keeps a minimised window.
// Nothing is drawn, yet the ticks go on, and so do the steps the frames take
// on the world as they are drawn. Shown again, the window is drawn at once,
// with no tick to wait for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "platform/video/video.h"
#include "tests/game/play/play_driver.h"
#include "tests/support/x_window.h"

namespace {

const char* const kGame = "Base Game Version 1";

// The rows from 14 on climb as the map scrolls: every frame sets their
// heights from where the map stands.
bool RowsFollowTheScroll(TMLightMap& game) {
  for (int r = 14; r <= 18; ++r)
    for (int c = 0; c < game.width; ++c)
      if (game.Cell(c, r)->height != game.RowLift(r)) return false;
  return true;
}

struct Away {
  const char* name;
  std::function<bool()> putAway, bringBack;
};

class OutOfSight : public testing::Test {
 protected:
  void SetUp() override {
    testing::internal::CaptureStdout();
    play_ = std::make_unique<TPlayDriver>(20261217);
  }
  void TearDown() override {
    const std::string out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fprintf(stderr, "%s", out.c_str());
  }
  TMLightMap& game() { return play_->game(); }
  std::unique_ptr<TPlayDriver> play_;
};

TEST_F(OutOfSight, TicksGoOnUndrawnAndTheWindowIsDrawnAtOnceWhenShown) {
  const int pid = int(getpid());
  // The whole window on the screen, whose picture the server holds.
  ASSERT_TRUE(MoveXWindow(kGame, pid, 0, 0));
  ASSERT_TRUE(play_->RunUntil([&] { return WindowX(game().AppWindow) == 0 && WindowY(game().AppWindow) == 0; }, 30));
  const Away ways[] = {
      {"unmapped", [&] { return MapXWindow(kGame, pid, false); }, [&] { return MapXWindow(kGame, pid, true); }},
      {"said hidden", [&] { return SayXState(kGame, pid, WindowState::Hidden); },
       [&] { return SayNoXState(kGame, pid); }},
  };
  for (const Away& way : ways) {
    SCOPED_TRACE(way.name);
    ASSERT_TRUE(play_->RunTicks(3));
    const XWindowImage before = GrabXWindow(kGame, pid);
    ASSERT_TRUE(XWindowDrawn(before));
    ASSERT_TRUE(way.putAway());
    ASSERT_TRUE(play_->RunUntil([&] { return WindowOutOfSight(game().AppWindow); }, 10)) << "never out of sight";

    const float from = game().mapPos;
    const int until = play_->Ticks() + 15;
    ASSERT_TRUE(play_->RunUntil([&] { return play_->Ticks() >= until; }, 10)) << "the ticks stopped";
    EXPECT_NE(game().mapPos, from) << "the map stood still";
    EXPECT_TRUE(RowsFollowTheScroll(game())) << "the frames' steps stopped";

    // No tick draws the window shown again.
    game().EndTimer(0);
    const int ticks = play_->Ticks();
    ASSERT_TRUE(way.bringBack());
    EXPECT_TRUE(play_->RunUntil(
        [&] {
          const XWindowImage grab = GrabXWindow(kGame, pid);
          return XWindowDrawn(grab) && grab.pixels != before.pixels;
        },
        10))
        << "no fresh picture";
    EXPECT_EQ(play_->Ticks(), ticks);
    game().SetTimer(0, 30);
  }
}

}  // namespace
