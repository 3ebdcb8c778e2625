// The menu, play and death pages over the hub map in the game's real
// window, saved under test-output/game/ for a person to judge. A text is
// found where the layout puts it by drawing the frame once more without the
// model font: the model-font pixels are the difference.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/draw_seam.h"
#include "Pecklon/draw_seam_forward.h"
#include "platform/system/runtime.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_font.h"
#include "tests/game/support/game_pictures.h"

namespace {

class HudPicturesTest : public GamePicturesTest {
 protected:
  // The hub map under a clear sky; the clock stands still, so that the two
  // frames of a page differ only by their texts.
  void SetUp() override {
    LayClearHub(5, 0.3f);
    game().GameMouseOver = -1;
    game().meegg = 42;
    game().GameScore = 7;
  }

  // The page's frame with its texts, and the same frame without them. The
  // display selects its font every frame, so the font's handle goes too.
  void Shoot(int page, const std::string& name, int settle = 2) {
    game().GamePage = page;
    const int death = game().mapDeath;
    for (int i = 0; i < settle; ++i) Draw();  // the renderer and the page's animations settle
    const float settled = game().mapDeathAward;
    shot = Frame();
    Save(shot, name);
    const int font = gModelFont1;
    gModelFont1 = -1;
    GLFontModel = -1;
    // The bare frame shows the same moment of the card's flight.
    game().mapDeathAward = settled;
    game().mapDeath = death;
    bare = Frame();
    gModelFont1 = font;
    SetGLFont(gModelFont1);
    // No page is one colour, nor the map under a plain tint.
    EXPECT_GT(shot.Colours(), 64);
  }
  // Model-font pixels within a box around the layout position (fx, fy).
  int TextPixels(float fx, float fy, int halfWidth, int halfHeight) const {
    const int x = int((1 + fx) / 2 * kPictureWidth), y = int((1 - fy) / 2 * kPictureHeight);
    return shot.Differing(bare, x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight);
  }
  // The header on every page: the score, its best and the eggs.
  void ExpectHeader() {
    EXPECT_GT(TextPixels(-0.9f, 0.85f, 30, 25), 50) << "score";
    EXPECT_GT(TextPixels(-0.85f, 0.72f, 50, 12), 50) << "top score";
    EXPECT_GT(TextPixels(0.75f, 0.85f, 40, 25), 50) << "egg count";
  }

  FakeClock clock{400000};
  Picture shot, bare;
};

TEST_F(HudPicturesTest, MenuWithItsTitleSettledAndItsButtons) {
  game().SetMenuPage();
  clock.Advance(1600);  // the title in place
  Shoot(PAGE_MENU, "page-menu.png");
  ExpectHeader();
  const float x2d = 0.413f * kPictureWidth / kPictureHeight;
  EXPECT_GT(TextPixels(0.05f / x2d, -0.8f, 60, 60), 300) << "play button";
  EXPECT_GT(TextPixels(-0.83f, -0.9f, 30, 30), 100) << "cards button";
  EXPECT_GT(TextPixels(0.97f, -0.92f, 30, 30), 100) << "options button";
  EXPECT_GT(TextPixels(0, 0.62f, 200, 60), 500) << "the title's arc";
  EXPECT_EQ(TextPixels(0, 0.2f, 20, 20), 0) << "the head, not a text";
}

TEST_F(HudPicturesTest, PlayWithTheTimeBarACardInASlotAndTheStrip) {
  game().playedCard1 = game().GetCardFromRef(10);
  game().mapProgress = 2;
  game().endlessModel = {gModelBurger, gModelCherry, -1, -1, -1};
  game().MapTime = 0.05f;
  Shoot(PAGE_PLAY, "page-play.png");
  ExpectHeader();
  EXPECT_GT(TextPixels(-0.9f, -0.3f, 30, 100), 500) << "time bar";
  EXPECT_GT(TextPixels(0.97f, 0.72f, 20, 20), 50) << "pause button";
  EXPECT_GT(TextPixels(0.77f, -0.9f, 40, 20), 20) << "the slot card's words";
  // The slot's card and the strip are models: drawn whatever the font.
  EXPECT_GT(bare.Differing(shot, 0, 0, kPictureWidth - 1, kPictureHeight - 1), 1000);
}

// Which way a frame's paused page was darkened: the drawing form's answer
// to the dim, and the panels laid over the page.
class DimWatch : public TForwardDrawSeam {
 public:
  using TForwardDrawSeam::TForwardDrawSeam;
  bool Dim(float keep) override {
    const bool dims = TForwardDrawSeam::Dim(keep);
    if (keep < 1) stretchDimmed = stretchDimmed || dims;
    return dims;
  }
  void Rect(float x, float y, float w, float h) override {
    ++panels;
    TForwardDrawSeam::Rect(x, y, w, h);
  }
  bool stretchDimmed = false;
  int panels = 0;
};

// A software renderer dims the paused page in the scene's stretch and in
// the colours drawn over it, with no panel laid over the page; the picture
// is the one the panel's blend makes, within the rounding of its 8-bit
// steps, everywhere on the page.
TEST_F(HudPicturesTest, PausedPageDimmedAsThePanelDims) {
  game().GamePause = 1;
  game().MapTime = 0.05f;
  game().GamePage = PAGE_PLAY;
  TMControl& window = canvas();
  // The same frame: the map pass draws random tile wobbles.
  auto frameFrom = [&](bool dimOnStretch, bool& stretchDimmed, int& panels) {
    auto watch = std::make_unique<DimWatch>(MakeGLDrawSeam(dimOnStretch));
    DimWatch& seen = *watch;
    game().draw = std::move(watch);
    game().MGLResize(&window);
    Draw();  // the renderer settles
    SeedRnd(9);
    seen.stretchDimmed = false;
    seen.panels = 0;
    const Picture frame = Frame();
    stretchDimmed = seen.stretchDimmed;
    panels = seen.panels;
    return frame;
  };
  bool panelStretchDimmed = true, stretchDimmed = false;
  int panelPanels = 0, stretchPanels = -1;
  const Picture panel = frameFrom(false, panelStretchDimmed, panelPanels);
  const Picture dimmed = frameFrom(true, stretchDimmed, stretchPanels);
  game().draw = MakeGLDrawSeam();  // the game's own form again
  game().MGLResize(&window);
  game().GamePause = 0;
  Save(dimmed, "page-paused.png");
  EXPECT_FALSE(panelStretchDimmed);
  EXPECT_EQ(panelPanels, 1) << "the panel's frame lays its panel";
  EXPECT_TRUE(stretchDimmed) << "the paused page was not dimmed by the stretch";
  EXPECT_EQ(stretchPanels, 0) << "a panel was laid over the stretch's dimmed page";
  EXPECT_EQ(dimmed.Differing(panel, 0, 0, kPictureWidth - 1, kPictureHeight - 1, 2), 0);
  // Not two pictures of nothing: the panel darkens a lit map and its HUD.
  EXPECT_GT(panel.Colours(), 64);
  EXPECT_LT(panel.Brightness(), 0.7 * Frame().Brightness());
}

TEST_F(HudPicturesTest, DeathWithTheCardFlownInAndItsSpell) {
  game().mapDeath = 3;
  game().mapDeathAward = -1.9999f;
  game().AwardCard[3]->isNew = 0;
  Shoot(PAGE_DEATH, "page-death.png", 50);
  ExpectHeader();
  EXPECT_GT(TextPixels(0.05f, -0.4f, 250, 30), 300) << "spell drum";
  EXPECT_GT(TextPixels(0, -0.25f, 80, 40), 100) << "the card's words";
  EXPECT_NEAR(game().mapDeathAward, 0, 0.02f);
}

}  // namespace
