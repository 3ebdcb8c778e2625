/*
 * Draws one game page into a recorder and turns the raw draw calls back into texts and cards in
 * the page's own units. DrawPage empties the record before it draws, so the readers called after
 * it see that page alone. They divide by the camera sizes that the constructor copied.
 */
#include "tests/game/pages/pages_fixture.h"

#include "Pecklon/Pecklon_data.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"

PagesTest::PagesTest() {
  // The view is set first, so that the sizes copied below belong to it.
  game->draw->SetView(float(canvas.nWidth), float(canvas.nHeight), 2);
  X2d = Camera->X2d;
  Y2d = Camera->Y2d;
  sizing = Camera->sizing;
}

void PagesTest::DrawPage(int page) {
  rec->calls.clear();
  game->GamePage = page;
  switch (page) {
    case PAGE_OPTIONS: game->GLDrawOptions(&canvas); break;
    case PAGE_CARDS: game->GLDrawScores(&canvas); break;
    case PAGE_SHOP: game->GLDrawGet(&canvas); break;
    default: ADD_FAILURE() << "no card or options page " << page;
  }
}

std::vector<PageText> PagesTest::Texts() const {
  std::vector<PageText> out;
  for (const TDrawCall& c : rec->Of("text")) {
    PageText t;
    t.text = c.text;
    t.mode = c.n;
    t.bold = int(c.f[0]);
    t.fx = c.f[1] / X2d;
    t.fy = c.f[2] / Y2d;
    t.z = c.f[3];
    t.rotX = c.f[4];
    t.rotY = c.f[5];
    t.scale = c.f[9] / sizing;
    t.yScale = c.f[10];
    t.r = c.f[11];
    t.g = c.f[12];
    t.b = c.f[13];
    t.a = c.f[14];
    out.push_back(t);
  }
  return out;
}

std::vector<PageText> PagesTest::Texts(const std::string& text) const {
  std::vector<PageText> out;
  for (const PageText& t : Texts())
    if (t.text == text) out.push_back(t);
  return out;
}

std::vector<PageCard> PagesTest::Cards() const {
  std::vector<PageCard> out;
  for (const TDrawCall& c : rec->Of("model")) {
    // A card's frame: the card model at full height (the buy buttons are
    // the same model pressed flat).
    if (c.n == gModelCard && YScale(c) == 1) {
      PageCard card;
      // Takes the layout's factors out again: a recorded scale of 0.78 reads as 1.3, and a lift of
      // 0.1 x 1.3 = 0.13 comes off the height before the division.
      card.scale = Scale(c) / 0.6f;
      card.fx = X(c) / X2d;
      card.fy = (Y(c) - 0.1f * card.scale) / Y2d;
      card.alpha = Alpha(c) / 0.8f;
      card.frameRotY = RotY(c);
      out.push_back(card);
    } else if (!out.empty() && c.n == gModelStar) {
      // A star or picture goes to the frame recorded last before it, so the order of the record
      // matters.
      out.back().star = true;
    } else if (!out.empty() && c.n >= 1000) {
      out.back().model = c.n;
    }
  }
  return out;
}

void PagesTest::NumberCardPictures() {
  for (int i = 0; i < game->cardCount; ++i) game->AwardCard[size_t(i)]->model = 1000 + i;
}
