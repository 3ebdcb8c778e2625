/*
 * Draws HUD frames with no window and checks the draw calls each one leaves in the recording. A
 * test sets the page, the clock and game fields, calls Hud() for one frame, then picks calls by
 * text or model number and compares placement and colour. The recording covers the latest frame
 * alone, so Texts and Models answer for the last Hud(). Drawing also steps game state such as
 * mapDeathAward and card1ypos, so the number and order of Hud() calls matter. Exact float
 * comparisons hold because the expected values go through the same float operations as the
 * drawing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "tests/game/hud/hud_fixture.h"

namespace {

using HudPageTest = HudTest;

// A text drawn in two layers: the near-black bold one, then its colour.
void ExpectOutlined(const std::vector<TDrawCall>& layers, int darkBold = 1) {
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(text::Bold(layers[0]), darkBold);
  EXPECT_EQ(text::Bold(layers[1]), 0);
  // A text call has 15 floats: the bold mix at 0, placement and shape at 1 to 10, and red, green,
  // blue and alpha at 11 to 14.
  EXPECT_EQ(std::vector<float>(layers[0].f.begin() + 11, layers[0].f.end()),
            (std::vector<float>{0.1f, 0.1f, 0.1f, 1}));
  std::vector<float> a(layers[0].f.begin() + 1, layers[0].f.begin() + 11);
  std::vector<float> b(layers[1].f.begin() + 1, layers[1].f.begin() + 11);
  EXPECT_EQ(a, b) << "the layers lie on one another";
}

std::vector<float> Colour(const TDrawCall& t) { return {text::R(t), text::G(t), text::B(t), text::Alpha(t)}; }

TEST_F(HudPageTest, HeaderOnEveryPage) {
  game->GameScore = 12;
  game->meegg = 345;
  for (int page : {PAGE_MENU, PAGE_PLAY, PAGE_DEATH}) {
    SCOPED_TRACE(page);
    game->GamePage = page;
    Hud();
    ASSERT_FALSE(rec->calls.empty());
    EXPECT_EQ(rec->calls[0].op, "font");
    EXPECT_EQ(rec->calls[0].n, gModelFont1);
    const auto score = Texts("12");
    ExpectOutlined(score);
    EXPECT_EQ(score[1].n, 0);
    EXPECT_EQ(text::X(score[1]), -0.92f * x2d);
    EXPECT_EQ(text::Y(score[1]), 0.85f * y2d);
    EXPECT_EQ(text::Scale(score[1]), 0.1f * sizing);
    EXPECT_EQ(Colour(score[1]), (std::vector<float>{0.9f, 0.9f, 0.7f, 1}));
    const auto backdrop = Texts("_");
    ASSERT_EQ(backdrop.size(), 1u);
    // The backdrop is a single bold layer, so ExpectOutlined does not fit it and all 15 floats are
    // compared at once.
    EXPECT_EQ(backdrop[0].f, (std::vector<float>{1, 0.8f * x2d, 0.75f * y2d, 0, 0, 0, 0, -0.1f, 1.1f,
                                                 0.28f * sizing, 0.85f, 1, 0.7f, 0.1f, 0.5f}));
    const auto egg = Models(gModelEgg);
    ASSERT_EQ(egg.size(), 1u);
    // A model call has 12 floats: position at 0 to 2, rotation at 3 to 5, scale and y scale at 6
    // and 7, colour and alpha at 8 to 11.
    EXPECT_EQ(egg[0].f, (std::vector<float>{0.93f * x2d, 0.85f * y2d, 0, 0, 0, 0, 0.06f, 1, 1, 1, 1, 1}));
    const auto eggs = Texts("345");
    ExpectOutlined(eggs);
    EXPECT_EQ(text::X(eggs[1]), 0.7f * x2d);
    EXPECT_EQ(text::Scale(eggs[1]), 0.09f * sizing);
    // The top score line, raised to the score on the frame it is passed.
    const auto top = Texts("top 12");
    ExpectOutlined(top);
    EXPECT_EQ(text::X(top[1]), -0.95f * x2d);
    EXPECT_EQ(text::Y(top[1]), 0.72f * y2d);
    EXPECT_EQ(text::Scale(top[1]), 0.04f * sizing);
    EXPECT_EQ(Colour(top[1]), (std::vector<float>{0.9f, 0.9f, 0.9f, 1}));
    EXPECT_EQ(game->GameTopScore, 12);
  }
  // Never lowered.
  game->GameScore = 3;
  Hud();
  EXPECT_EQ(Texts("top 12").size(), 2u);
  EXPECT_EQ(game->GameTopScore, 12);
}

// Each frame draws the card at the current award value and then multiplies that value by 0.9, so
// the card closes in on 0 without reaching it. The local copy repeats the same float steps, which
// is why it can be compared exactly.
TEST_F(HudPageTest, AwardedCardFliesInOnTheDeathPage) {
  game->GamePage = PAGE_DEATH;
  game->mapDeath = 3;
  game->mapDeathAward = -1.9999f;
  float award = -1.9999f;
  for (int frame = 1; frame <= 60; ++frame) {
    SCOPED_TRACE(frame);
    Hud();
    const auto frames = Models(gModelCard);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(model::Y(frames[0]), award + 0.1f);
    EXPECT_EQ(model::Z(frames[0]), award);
    EXPECT_EQ(model::RotZ(frames[0]), 10);
    award *= 0.9f;
    EXPECT_EQ(game->mapDeathAward, award);
    // After five steps the value is -1.9999 x 0.9^5, about -1.18, and after six about -1.06, so
    // -1.1 is crossed on frame 6.
    EXPECT_EQ(award > -1.1f, frame >= 6);
  }
  EXPECT_GT(game->mapDeathAward, -0.01f);
  // The card lies over the play button and the top score line.
  size_t button = 0, card = 0;
  // Later matches overwrite earlier ones, so button ends at the glyph's upper layer and card at
  // the last card frame. Call order stands for what covers what.
  for (size_t i = 0; i < rec->calls.size(); ++i) {
    if (rec->calls[i].text == ">") button = i;
    if (rec->calls[i].op == "model" && rec->calls[i].n == gModelCard) card = i;
  }
  EXPECT_LT(button, card);
  // A cause without a card: the play button and top score only, nothing stepped.
  game->mapDeath = 77;
  Hud();
  EXPECT_EQ(rec->Count("model"), 1);  // the egg
  EXPECT_EQ(Texts(">").size(), 2u);
  EXPECT_EQ(game->mapDeathAward, award);
}

TEST_F(HudPageTest, AwardedCardLeavesOnTheMenuPage) {
  game->GamePage = PAGE_MENU;
  game->mapDeath = 3;
  game->mapDeathAward = 0;
  int shown = 0;
  for (int frame = 1; frame <= 30; ++frame) {
    // Read before Hud(), because the frame draws at this value and lowers it afterwards.
    const float before = game->mapDeathAward;
    Hud();
    const bool drawn = !Models(gModelCard).empty();
    if (drawn) {
      ++shown;
      EXPECT_EQ(model::Z(Models(gModelCard)[0]), before);
      EXPECT_EQ(game->mapDeathAward, before - 0.05f);
      EXPECT_EQ(game->mapDeath, 3);
    } else {
      EXPECT_EQ(game->mapDeath, -1) << frame;
    }
  }
  EXPECT_EQ(shown, 22);
  // A cause with no card shows the empty frame while it leaves.
  game->mapDeath = 55;
  game->mapDeathAward = -0.5f;
  Hud();
  EXPECT_EQ(Models(gModelCard).size(), 1u);
  EXPECT_TRUE(Models(gModelStar).size() == 1u);  // the title's, not a card's
}

// The slot's cards: where the slot draws them, by frame.
struct SlotFrame {
  // Rounded to two decimals, so literals such as -0.85f compare equal.
  std::vector<float> ys;  // in units of Y2d, in drawing order
  std::vector<float> alphas;
};

class HudSlotTest : public HudTest {
 protected:
  // Play slot 1's cards on one play frame (x 0.77 X2d).
  SlotFrame Slot1() {
    Hud();
    SlotFrame out;
    for (const TDrawCall& c : Models(gModelCard))
      if (model::X(c) == 0.77f * x2d) {
        // Takes off the frame's own lift of 0.1 x 0.25 x sizing to get back to the card's
        // position, then divides by y2d. Rounding to hundredths removes the error this arithmetic
        // adds.
        out.ys.push_back(std::round((model::Y(c) - 0.1f * 0.25f * sizing) / y2d * 100) / 100);
        // Card frames are drawn at 0.8 of the card's alpha; dividing by it gives 1 for a whole
        // card and 0.2 for the faint empty one.
        out.alphas.push_back(model::Alpha(c) / 0.8f);
      }
    return out;
  }
};

// While a card is played the slot remembers it in playedCard1store and rests at -0.84. Once
// playedCard1 is -1, each frame adds 0.1 and then draws the stored card, so the first rising
// position is -0.74.
TEST_F(HudSlotTest, UsedCardRisesOutOfTheSlot) {
  game->GamePage = PAGE_PLAY;
  game->playedCard1 = 3;
  SlotFrame f = Slot1();
  EXPECT_EQ(f.ys, (std::vector<float>{-0.85f}));  // as the hub map left it
  EXPECT_EQ(game->playedCard1store, 3);
  EXPECT_EQ(game->card1ypos, -0.84f);
  game->playedCard1 = -1;
  std::vector<float> rising;
  for (int frame = 0; frame < 25; ++frame) {
    f = Slot1();
    ASSERT_FALSE(f.ys.empty());
    EXPECT_EQ(f.ys.back(), -0.85f);  // the faint empty frame, always last
    EXPECT_FLOAT_EQ(f.alphas.back(), 0.2f);
    // Two frames at the slot's x mean a rising card and the empty one behind it; one means the
    // rise is over.
    if (f.ys.size() == 2) rising.push_back(f.ys[0]);
  }
  // From -0.74 in steps of 0.1, the nineteenth position is -0.74 + 1.8 = 1.06, the first one past
  // 1.
  ASSERT_EQ(rising.size(), 19u);
  EXPECT_FLOAT_EQ(rising.front(), -0.74f);
  EXPECT_FLOAT_EQ(rising[1], -0.64f);
  EXPECT_FLOAT_EQ(rising.back(), 1.06f);
  // The rising card is the one the slot held, drawn whole.
  game->playedCard1 = 3;
  // One frame with the card played puts it back in the store and resets the height, so the next
  // frame is the first of a new rise.
  Slot1();
  game->playedCard1 = -1;
  Hud();
  EXPECT_EQ(Models(77).size(), 0u);
  int pictures = 0;
  // Two frames are drawn here but just one picture, so the faint frame left in the slot carries
  // none.
  for (const TDrawCall& c : rec->Of("model"))
    if (c.n == game->AwardCard[3]->model && model::X(c) == 0.77f * x2d) ++pictures;
  EXPECT_EQ(pictures, 1);
}

// With a height of 0 and no stored card the rise still runs, from 0.1 to 1.0 in ten frames, and
// draws whole frames without needing a card to look up.
TEST_F(HudSlotTest, FirstPlayPageRaisesEmptyFrames) {
  // Before any run: slot at 0, nothing stored.
  game->GamePage = PAGE_PLAY;
  game->card1ypos = 0;
  std::vector<float> rising;
  for (int frame = 0; frame < 15; ++frame) {
    SlotFrame f = Slot1();
    if (f.ys.size() == 2) {
      rising.push_back(f.ys[0]);
      EXPECT_FLOAT_EQ(f.alphas[0], 1);
    }
  }
  ASSERT_EQ(rising.size(), 10u);
  EXPECT_FLOAT_EQ(rising.front(), 0.1f);
  EXPECT_FLOAT_EQ(rising.back(), 1.0f);
}

// The counts fit a rule where segment i is lit from a time of -0.33 + 0.03 i. The top one, i = 19,
// needs 0.24, so 0.2399 lights 19; at 0 the segments 0 to 11 are lit, which makes 12.
TEST_F(HudPageTest, TimeBarLitSegments) {
  game->GamePage = PAGE_PLAY;
  clock.Set(900);  // Sin(90): the pulse at its height, 0.9
  struct Case {
    float time;
    int lit;
  } cases[] = {{0.25f, 20}, {0.24f, 20}, {0.2399f, 19}, {0.0f, 12}, {-0.33f, 1}, {-0.34f, 0}, {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    game->MapTime = c.time;
    Hud();
    const auto segments = Texts("-");
    ASSERT_EQ(segments.size(), 20u);
    int lit = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
      const TDrawCall& s = segments[i];
      EXPECT_EQ(text::Bold(s), 0);
      EXPECT_EQ(s.n, 0);
      EXPECT_EQ(text::X(s), -0.9f * x2d);
      EXPECT_NEAR(text::Y(s), (-0.66f + 0.06f * float(i)) * y2d, 1e-5);
      EXPECT_EQ(text::Z(s), 0.01f);
      EXPECT_EQ(text::Scale(s), 0.2f * sizing);
      // Unlit segments have a fixed alpha of 0.2 and the pulse stays between 0.6 and 0.9, so alpha
      // alone tells the two apart.
      if (text::Alpha(s) != 0.2f) {
        ++lit;
        EXPECT_EQ(i, size_t(lit - 1)) << "lit from the bottom";
        // Green and blue follow the time while red stays: 0.75 at a time of 0.25, but 0.17 at
        // -0.33, so the bar reddens as it empties.
        EXPECT_EQ(Colour(s), (std::vector<float>{0.9f, 0.5f + c.time, 0.5f + c.time, 0.9f}));
      } else {
        EXPECT_EQ(Colour(s), (std::vector<float>{0.9f, 0.5f, 0.5f, 0.2f}));
      }
    }
    EXPECT_EQ(lit, c.lit);
  }
  // The pulse: 0.75 + 0.15 Sin(now div 10).
  game->MapTime = 0.25f;
  // 2700 gives Sin(270) = -1 and an alpha of 0.6. 909 must give the same 0.9 as 900, since the
  // division drops the remainder; Sin(90.9) would miss by about 2e-5, more than the tolerance.
  for (auto [now, alpha] : {std::pair{0, 0.75f}, {2700, 0.6f}, {3600, 0.75f}, {909, 0.9f}}) {
    clock.Set(now);
    Hud();
    EXPECT_NEAR(text::Alpha(Texts("-")[0]), alpha, 1e-6) << now;
  }
}

// A button takes h = 1 when GameMouseOver holds its own item and 0.6 otherwise, also when another
// button's item is held. Only red and green scale with h, so blue stays at the glyph's own value.
TEST_F(HudPageTest, ButtonsBrightenUnderThePointer) {
  struct Case {
    int page;
    const char* glyph;
    int over;
    float h, blue;
  } cases[] = {
      {PAGE_MENU, ">", 4, 1.0f, 0.7f},  {PAGE_MENU, ">", 6, 0.6f, 0.7f},
      {PAGE_MENU, "%", 6, 1.0f, 0.7f},  {PAGE_MENU, "%", -1, 0.6f, 0.7f},
      {PAGE_MENU, "@", 5, 1.0f, 0.7f},  {PAGE_MENU, "@", 4, 0.6f, 0.7f},
      {PAGE_DEATH, ">", 4, 1.0f, 0.7f}, {PAGE_DEATH, ">", 1, 0.6f, 0.7f},
      {PAGE_PLAY, "\"", 1, 1.0f, 0.9f}, {PAGE_PLAY, "\"", 4, 0.6f, 0.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << " " << c.glyph << " over " << c.over);
    game->GamePage = c.page;
    game->GameMouseOver = c.over;
    Hud();
    const auto layers = Texts(c.glyph);
    ExpectOutlined(layers);
    EXPECT_EQ(layers[1].n, 1);
    EXPECT_EQ(Colour(layers[1]), (std::vector<float>{0.9f * c.h, 0.9f * c.h, c.blue, 1}));
  }
  // Where they stand.
  struct Place {
    int page;
    const char* glyph;
    // x and y are final screen values, while scale is still to be multiplied by sizing. The menu's
    // play glyph has an x of plain 0.05, not a share of x2d.
    float x, y, scale, yScale;
  } places[] = {
      {PAGE_MENU, ">", 0.05f, -0.8f * y2d, 0.3f, 1},
      {PAGE_MENU, "%", -0.83f * x2d, -0.9f * y2d, 0.1f, 1},
      {PAGE_MENU, "@", 0.97f * x2d, -0.92f * y2d, 0.13f, 1},
      {PAGE_PLAY, "\"", 0.97f * x2d, 0.72f * y2d, 0.085f, 0.8f},
  };
  for (const Place& p : places) {
    game->GamePage = p.page;
    Hud();
    const TDrawCall t = Texts(p.glyph).at(1);
    EXPECT_EQ((std::vector<float>{text::X(t), text::Y(t), text::Scale(t), text::YScale(t)}),
              (std::vector<float>{p.x, p.y, p.scale * sizing, p.yScale}))
        << p.glyph;
  }
}

// While GameGotAward is set, green is h + Sin(now div 2) and is not clamped: at 180 with no
// pointer over it, 0.6 + Sin(90) = 1.6, and at 540 it is -0.4. 361 halves to 180, not 180.5, so
// green is exactly h there.
TEST_F(HudPageTest, CardsButtonPulsesGreenWhileAnAwardIsNew) {
  game->GamePage = PAGE_MENU;
  game->GameGotAward = 1;
  struct Case {
    int now, over;
    float green;
  } cases[] = {
      {0, -1, 0.6f},  {180, -1, 1.6f}, {540, -1, -0.4f}, {720, -1, 0.6f},
      {180, 6, 2.0f}, {540, 6, 0.0f},  {361, 6, 1.0f},
  };
  for (const Case& c : cases) {
    clock.Set(c.now);
    game->GameMouseOver = c.over;
    Hud();
    const TDrawCall t = Texts("%").at(1);
    const float h = c.over == 6 ? 1.0f : 0.6f;
    EXPECT_EQ(text::R(t), 0.9f * h);
    EXPECT_NEAR(text::G(t), c.green, 1e-5) << c.now << " over " << c.over;
    EXPECT_EQ(text::B(t), 0.7f);
  }
  game->GameGotAward = 0;
  game->GameMouseOver = -1;
  Hud();
  // Without a new award green goes back to 0.9 x h, here 0.54.
  EXPECT_EQ(text::G(Texts("%").at(1)), 0.9f * 0.6f);
}

// The zone's low hex digit picks the strip, so 0x32 draws as zone 2. Digits 1 to 7 give four
// copies of one model; 0 and 8 give five places, where stars turn into the endlessModel entries as
// they are passed. Places below mapProgress have alpha 1 and the rest 0.15, and a progress of 9
// simply fills all five.
TEST_F(HudPageTest, ZoneStrip) {
  game->GamePage = PAGE_PLAY;
  game->endlessModel = {41, 42, 43, 44, 45};
  struct Case {
    int zone, progress;
    std::vector<int> models;
    std::vector<float> alphas;
  } cases[] = {
      {0x101, 0, {gModelBurger, gModelBurger, gModelBurger, gModelBurger}, {0.15f, 0.15f, 0.15f, 0.15f}},
      {0x32, 2, {gModelBrolly, gModelBrolly, gModelBrolly, gModelBrolly}, {1, 1, 0.15f, 0.15f}},
      {3, 4, {gModelLolly, gModelLolly, gModelLolly, gModelLolly}, {1, 1, 1, 1}},
      {4, 1, {gModelPresent, gModelPresent, gModelPresent, gModelPresent}, {1, 0.15f, 0.15f, 0.15f}},
      {5, 0, {gModelIceCream, gModelIceCream, gModelIceCream, gModelIceCream}, {0.15f, 0.15f, 0.15f, 0.15f}},
      {6, 0, {gModelCoffee, gModelCoffee, gModelCoffee, gModelCoffee}, {0.15f, 0.15f, 0.15f, 0.15f}},
      {7, 0, {gModelCherry, gModelCherry, gModelCherry, gModelCherry}, {0.15f, 0.15f, 0.15f, 0.15f}},
      {0x208, 0, {gModelStar, gModelStar, gModelStar, gModelStar, gModelStar}, {0.15f, 0.15f, 0.15f, 0.15f, 0.15f}},
      {0x208, 2, {41, 42, gModelStar, gModelStar, gModelStar}, {1, 1, 0.15f, 0.15f, 0.15f}},
      {0x208, 9, {41, 42, 43, 44, 45}, {1, 1, 1, 1, 1}},
      {0, 1, {41, gModelStar, gModelStar, gModelStar, gModelStar}, {1, 0.15f, 0.15f, 0.15f, 0.15f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zone " << c.zone << " progress " << c.progress);
    game->mapZone = c.zone;
    game->mapProgress = c.progress;
    Hud();
    std::vector<int> models;
    std::vector<float> alphas;
    for (const TDrawCall& m : rec->Of("model"))
      if (model::Y(m) == -0.93f * y2d) {
        // models.size() is the index of the place being checked, as the model is added afterwards:
        // x runs -0.92, -0.84, -0.76 and so on.
        EXPECT_EQ(model::X(m), -(0.92f - 0.08f * float(models.size())) * x2d);
        EXPECT_EQ(model::Z(m), 0.01f);
        EXPECT_EQ(model::Scale(m), 0.06f);
        models.push_back(m.n);
        alphas.push_back(model::Alpha(m));
      }
    EXPECT_EQ(models, c.models);
    EXPECT_EQ(alphas, c.alphas);
  }
}

// t is the time left until mapCluckHead divided by 2300, and 0 once that has passed. It starts at
// 1500 / 2300, about 0.65, not at 1; after 750 it is about 0.33, which puts the star at z = -1.96.
TEST_F(HudPageTest, TitleSettlesFromTheClock) {
  game->GamePage = PAGE_MENU;
  game->SetMenuPage();  // mapCluckHead = now + 1500
  struct Case {
    int after;
    float t;
  } cases[] = {{0, 1500 / 2300.0f}, {750, 750 / 2300.0f}, {1499, 1 / 2300.0f}, {1500, 0}, {9000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    clock.Set(kNow + c.after);
    Hud();
    const auto star = Models(gModelStar);
    ASSERT_EQ(star.size(), 1u);
    EXPECT_FLOAT_EQ(model::Z(star[0]), -6 * c.t);
    EXPECT_EQ(model::Y(star[0]), 0.1f);
    EXPECT_EQ(model::YScale(star[0]), 1.25f);
    EXPECT_EQ(model::Alpha(star[0]), 0.8f);
    const auto head = Models(gModelchickenHead);
    ASSERT_EQ(head.size(), 2u);  // its shadow, then itself
    EXPECT_FLOAT_EQ(model::Y(head[0]), 0.015f - c.t);
    EXPECT_FLOAT_EQ(model::Y(head[1]), 0.025f - c.t);
    EXPECT_FLOAT_EQ(model::Z(head[1]), -c.t);
    EXPECT_EQ(model::RotY(head[1]), 35);
    EXPECT_EQ(head[0].f[8] + head[0].f[9] + head[0].f[10], 0);  // black
    EXPECT_EQ(model::Alpha(head[0]), 0.25f);
    EXPECT_EQ(model::Scale(head[1]), 0.4f);
  }
  EXPECT_NEAR(1500 / 2300.0f, 0.652f, 1e-3);
  // The two title lines on their arcs, bold mix 2 under them.
  const auto first = Texts("Pecklon"), second = Texts("cluck");
  ExpectOutlined(first, 2);
  ExpectOutlined(second, 2);
  EXPECT_EQ(first[1].n, 2);
  EXPECT_EQ(second[1].n, 3);
  // Floats 1 to 3 are the position and 4 to 6 shape the arc; for straight text such as the
  // backdrop those three are 0.
  EXPECT_EQ(std::vector<float>(first[1].f.begin() + 1, first[1].f.begin() + 7),
            (std::vector<float>{-0.03f, 0, 0, 0.8f * y2d, -40, 40}));
  EXPECT_EQ(std::vector<float>(second[1].f.begin() + 1, second[1].f.begin() + 7),
            (std::vector<float>{-0.01f * x2d, 0.52f * y2d, 0, -0.4f * y2d, -40, 40}));
  EXPECT_EQ(text::Scale(first[1]), 0.11f * sizing);
  EXPECT_EQ(text::Scale(second[1]), 0.18f * sizing);
}

// The drum is drawn while isNew is 0 and left out when it is 1. It turns one degree every 25 clock
// units and wraps at 20 degrees per character, so 500 gives 20, and one full turn plus 250 gives
// 10.
TEST_F(HudPageTest, SpellDrumWhileTheCardIsNew) {
  game->GamePage = PAGE_DEATH;
  game->mapDeath = 3;
  TCardData& card = *game->AwardCard[3];
  const float n = float(card.whatis.size());
  struct Case {
    int isNew, now;
    const char* whatis;
    bool drum;
    float turn;
  } cases[] = {
      {0, 0, nullptr, true, 0},
      {0, 500, nullptr, true, 20},
      {0, int(25 * 20 * n) + 250, nullptr, true, 10},  // starts over after n x 20 degrees
      {1, 500, nullptr, false, 0},
      {0, 500, "", false, 0},
  };
  // The cases overwrite the card's own text, so the first value is kept for those that pass
  // nullptr.
  const std::string spell = card.whatis;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "isNew " << c.isNew << " at " << c.now);
    card.isNew = c.isNew;
    card.whatis = c.whatis ? c.whatis : spell;
    // Set again for each case because Hud() steps it; the drum's y includes this -0.5.
    game->mapDeathAward = -0.5f;
    clock.Set(c.now);
    Hud();
    const auto layers = Texts(card.whatis);
    if (!c.drum) {
      EXPECT_TRUE(layers.empty() || card.whatis.empty());
      EXPECT_EQ(rec->Count("text"), 2 + 1 + 2 + 2 + 2 + 2);  // header, button, top score, words
      continue;
    }
    ASSERT_EQ(layers.size(), 2u);
    // The layers differ at float 6, 0.28 against 0.3, and the dark one is half transparent, so
    // ExpectOutlined cannot check this pair.
    EXPECT_EQ(layers[0].f, (std::vector<float>{1, 0.05f * x2d, -0.4f * y2d - 0.5f, 0, c.turn, 13, 0.28f,
                                               -0.1f, 1.1f, 0.06f * sizing, 1, 0, 0, 0, 0.5f}));
    EXPECT_EQ(layers[0].n, 5);
    EXPECT_EQ(layers[1].f, (std::vector<float>{0, 0.05f * x2d, -0.4f * y2d - 0.5f, 0, c.turn, 13, 0.3f,
                                               -0.1f, 1.1f, 0.06f * sizing, 1, 0.9f, 0.9f, 0.9f, 1}));
    EXPECT_EQ(layers[1].n, 4);
  }
}

TEST_F(HudPageTest, PausePanelAndGlyph) {
  game->GamePage = PAGE_PLAY;
  game->GamePause = 1;
  game->GameMouseOver = 1;
  Hud();
  const auto glyph = Texts("\"");
  ExpectOutlined(glyph);
  // Paused, the same glyph moves from the corner to the middle and grows from 0.085 to 0.3 of
  // sizing.
  EXPECT_EQ(std::vector<float>(glyph[1].f.begin() + 1, glyph[1].f.begin() + 4),
            (std::vector<float>{0.05f, 0, 0}));
  EXPECT_EQ(text::Scale(glyph[1]), 0.3f * sizing);
  EXPECT_EQ(Colour(glyph[1]), (std::vector<float>{0.9f, 0.9f, 0.9f, 1}));
  // The panel shades what came before it and leaves the slots and strip bright.
  std::vector<std::string> order;
  // Runs of the same kind collapse into one entry, but a kind that comes back after another is
  // added again. A bar segment after the panel, or a slot card before it, would therefore change
  // the list.
  for (const TDrawCall& c : rec->calls) {
    if (c.op == "rect") order.push_back("panel");
    if (c.op == "text" && c.text == "-" && (order.empty() || order.back() != "bar")) order.push_back("bar");
    if (c.op == "model" && c.n == gModelCard && (order.empty() || order.back() != "slots")) order.push_back("slots");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"bar", "panel", "slots"}));
  EXPECT_EQ(rec->Of("rect")[0].f, (std::vector<float>{-1, -1, 2, 2}));
  EXPECT_EQ(rec->Of("color")[0].f, (std::vector<float>{0, 0, 0, 0.4f}));
  // Unpaused: no panel.
  game->GamePause = 0;
  Hud();
  EXPECT_EQ(rec->Count("rect"), 0);
}

}  // namespace
