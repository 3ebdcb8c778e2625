/*
 * Checks how GLDrawCard puts a card together: a frame, then a star, a picture and two lines of
 * words when the ref and alpha call for them. All pieces rock by an angle taken from the clock, so
 * each test sets or relies on a fixed time. The expected values are written as base plus offset
 * times card size, which shows what grows with the card.
 */
#include <gtest/gtest.h>

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "tests/game/hud/hud_fixture.h"

using CardFaceTest = HudTest;
using namespace model;

namespace {
// The clock where 10 Sin(t div 6) is -5.59 (t div 6 = 214 degrees).
constexpr int kRockBack = 1284 + 2160 * 46;
}  // namespace

TEST_F(CardFaceTest, PiecesByIndexAlphaAndYaw) {
  struct Case {
    int ref;
    float alpha;
    int yaw, clock;
    // The yaw joins before the fraction is dropped: 180 - 5.59 = 174.41 gives 174, while -5.59
    // alone gives -5.
    int rock;  // the rocking angle every piece turns by
    // The star needs a ref in the table and an alpha above 0.5: 0.51 shows it, 0.5 does not. The
    // picture stays even at 0.2.
    bool star, picture;
    float frameAlpha, starAlpha;
  };
  const Case cases[] = {
      {-1, 1, 0, kNow, 9, false, false, 0.8f, 0},  // 10 Sin(106) = 9.61
      {-7, 0.2f, 180, kRockBack, 174, false, false, 0.16f, 0},
      {3, 1, 0, kRockBack, -5, true, true, 0.8f, 0.7f},  // truncated, not -6
      {3, 0.5f, 0, kNow, 9, false, true, 0.4f, 0},
      {3, 0.51f, 180, kNow, 189, true, true, 0.408f, 0.357f},
      {3, 0.2f, 0, kNow, 9, false, true, 0.16f, 0},
      {30, 1, 0, kNow, 9, false, false, 0.8f, 0},  // past the card table
      {100, 1, 0, kNow, 9, false, false, 0.8f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ref " << c.ref << " alpha " << c.alpha << " yaw " << c.yaw);
    clock.Set(c.clock);
    rec->calls.clear();
    game->GLDrawCard(&canvas, c.ref, 0.1f, 0.2f, 0.3f, 10, 2, c.alpha, c.yaw);
    std::vector<TDrawCall> models = rec->Of("model");
    ASSERT_EQ(models.size(), 1u + c.star + c.picture);
    const TDrawCall& frame = models[0];
    EXPECT_EQ(frame.n, gModelCard);
    EXPECT_EQ(frame.f, (std::vector<float>{0.1f, 0.2f + 0.1f * 2, 0.3f, 0, float(c.rock), 10, 1.2f, 1,
                                           1, 1, 1, 0.8f * c.alpha}));
    EXPECT_FLOAT_EQ(Alpha(frame), c.frameAlpha);
    if (c.star) {
      EXPECT_EQ(models[1].n, gModelStar);
      EXPECT_EQ(models[1].f, (std::vector<float>{0.1f - 0.02f * 2, 0.2f + 0.15f * 2, 0.3f, 0,
                                                 float(c.rock), 10, 0.8f, 1.5f, 1, 1, 1, 0.7f * c.alpha}));
      EXPECT_NEAR(Alpha(models[1]), c.starAlpha, 1e-6);
    }
    EXPECT_EQ(rec->Count("text"), c.picture ? 2 : 0);
    for (const TDrawCall& t : rec->Of("text")) EXPECT_EQ(text::P7(t), float(c.rock));
  }
}

TEST_F(CardFaceTest, PictureTakesTheCardsPoseAndTheWordsAreCentredInDarkBlue) {
  TCardData& card = *game->AwardCard[3];
  card.model = 77;
  card.xrot = 30;
  card.yrot = -45;
  card.scale = 1.5f;
  card.txt1 = "beachy";
  card.txt2 = "head";
  game->GLDrawCard(&canvas, 3, 0.1f, 0.2f, 0.3f, 10, 2, 0.9f, 0);
  std::vector<TDrawCall> models = rec->Of("model");
  ASSERT_EQ(models.size(), 3u);
  EXPECT_EQ(models[2].n, 77);
  // The card's yrot is added to the already truncated 9, giving -36; adding it to 9.61 first would
  // truncate to -35.
  EXPECT_EQ(models[2].f, (std::vector<float>{0.1f, 0.2f + 0.08f * 2, 0.3f, 30, 9 - 45, 10, 0.3f, 1.5f,
                                             1, 1, 1, 0.9f}));
  std::vector<TDrawCall> words = rec->Of("text");
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].text, "beachy");
  EXPECT_EQ(words[1].text, "head");
  const float ys[] = {0.2f - 0.05f * 2, 0.2f - 0.1f * 2};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(words[i].n, 1);  // centred
    EXPECT_EQ(words[i].f, (std::vector<float>{0, 0.1f, ys[i], 0.3f, 0, 9, 10, -0.1f, 1.1f,
                                              0.05f * sizing * 2, 0.8f, 0.1f, 0.1f, 0.3f, 0.9f}));
  }
  // Drawn in this order, so the words lie over the picture.
  std::vector<std::string> order;
  for (const TDrawCall& c : rec->calls) order.push_back(c.op);
  EXPECT_EQ(order, (std::vector<std::string>{"model", "model", "model", "text", "text"}));
}

TEST_F(CardFaceTest, CardsDrawnInTheSameMillisecondRockInStep) {
  // One rock takes 2160 ms, six for each degree, so 2159 is its last millisecond.
  for (int t : {0, 1000, 1500, 2159}) {
    clock.Set(t);
    rec->calls.clear();
    game->GLDrawCard(&canvas, 0, 0, 0, 0, 0, 1, 1, 0);
    game->GLDrawCard(&canvas, -1, 0.5f, 0, 0, 0, 1, 1, 0);
    std::vector<TDrawCall> models = rec->Of("model");
    // The second card, ref -1, draws nothing but its frame, so front and back are the two cards'
    // frames.
    EXPECT_EQ(RotY(models.front()), RotY(models.back())) << t;
    EXPECT_LE(std::abs(RotY(models.front())), 10) << t;
  }
}
