/*
 * Draws the options page into a recorder and checks the texts it produces, most of them found by
 * the glyph that stands for a control. The inputs are the two volumes, the item under the pointer
 * (GameMouseOver), the binding being captured (GameMouseEdit), the key codes in GameInput and the
 * clock. Each is set before DrawPage, and the page is read again after every draw. Where a glyph
 * occurs more than once, the tests rely on the order of drawing.
 */
#include <gtest/gtest.h>

#include "Pecklon/lightmap.h"
#include "tests/game/pages/pages_fixture.h"

namespace {

using OptionsPageTest = PagesTest;

TEST_F(OptionsPageTest, SlidersFollowTheVolumes) {
  struct Case {
    float sound, music;
    float knob;       // the sound knob's x
    bool soundMute;   // the red mark under the sound knob
    bool musicMute;
    float musicAlpha; // the music knob's alpha
  };
  // The knob lies at 1.1 * sound - 0.55, so 0.5 gives 0 and 0.001 gives -0.5489. A mute mark needs
  // a volume of exactly 0; 0.001 shows none. The music controls fade to 0.4 when the sound is off,
  // whatever the music volume is, and stay at 1 when only the music is off.
  const Case cases[] = {
      {1, 1, 0.55f, false, false, 1},     {0.5f, 1, 0, false, false, 1},
      {0, 1, -0.55f, true, false, 0.4f},  {0.001f, 1, -0.5489f, false, false, 1},
      {0, 0, -0.55f, true, true, 0.4f},   {1, 0, 0.55f, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound " << c.sound << " music " << c.music);
    game->GameSoundVol = c.sound;
    game->GameMusicVol = c.music;
    DrawPage(PAGE_OPTIONS);
    auto knobs = Texts("<");
    ASSERT_EQ(knobs.size(), 2u);
    EXPECT_NEAR(knobs[1].fx, c.knob, 1e-5);
    EXPECT_FLOAT_EQ(knobs[1].fy, 0.45f);
    auto level = Texts("=");
    ASSERT_EQ(level.size(), 1u);
    EXPECT_NEAR(level[0].fx, c.knob + 0.13f, 1e-5);
    EXPECT_FLOAT_EQ(level[0].a, c.sound);

    auto marks = Texts("x");
    // The sound mark is drawn before the music mark. That is why front and back can tell them
    // apart when both are there, and with a single mark both mean the same one.
    ASSERT_EQ(marks.size(), size_t(c.soundMute) + size_t(c.musicMute));
    if (c.soundMute) {
      EXPECT_FLOAT_EQ(marks[0].fx, -0.55f);
      EXPECT_FLOAT_EQ(marks[0].fy, 0.43f);
      EXPECT_FLOAT_EQ(marks[0].a, 0.5f);
    }
    if (c.musicMute) {
      EXPECT_FLOAT_EQ(marks.back().fx, -0.55f);
      EXPECT_FLOAT_EQ(marks.back().fy, 0.11f);
      EXPECT_FLOAT_EQ(marks.back().a, 0.5f * c.musicAlpha);
      EXPECT_EQ(marks.back().r, 1);
      EXPECT_EQ(marks.back().g, 0);
    }
    auto music = Texts(";");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_FLOAT_EQ(music[0].a, c.musicAlpha);
    EXPECT_FLOAT_EQ(music[1].a, c.musicAlpha);
    auto tracks = Texts("-");
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_FLOAT_EQ(tracks[0].a, 0.5f);
    EXPECT_FLOAT_EQ(tracks[1].a, 0.5f * c.musicAlpha);
  }
}

TEST_F(OptionsPageTest, PanelAndStateComeFirst) {
  DrawPage(PAGE_OPTIONS);
  std::vector<std::string> head;
  // Blending and colour have to be set before the rectangle that uses them, so the exact order of
  // the first calls is part of the check. Calls without text leave a blank at the end of the
  // joined string.
  for (size_t i = 0; i < 5; ++i) head.push_back(rec->calls[i].op + " " + rec->calls[i].text);
  EXPECT_EQ(head, (std::vector<std::string>{"blendalpha ", "enable alphatest", "enable blend", "color ",
                                            "rect "}));
  EXPECT_EQ(rec->calls[3].f, (std::vector<float>{0.11f, 0.22f, 0.26f, 0.85f}));
  // Starting at -1, -1 with a size of 2 by 2, the panel covers the whole page.
  EXPECT_EQ(rec->calls[4].f, (std::vector<float>{-1, -1, 2, 2}));
}

TEST_F(OptionsPageTest, HoverBrightensItsItemAndLeansTheJoystick) {
  struct Case {
    int over;
    const char* picture;
    const char* bright;  // the glyph drawn at full brightness, if any
  };
  // A null glyph does not mean that nothing lights up: a bright glyph is still counted below, and
  // only its text goes unchecked. Keys and the back button leave the joystick picture upright.
  const Case cases[] = {{-1, "$", nullptr},
                        {TMLightMap::ITEM_JOY_UP, "[", ")"},
                        {TMLightMap::ITEM_JOY_DOWN, "\\", "'"},
                        {TMLightMap::ITEM_JOY_LEFT, "]", nullptr},
                        {TMLightMap::ITEM_JOY_RIGHT, "^", ">"},
                        {TMLightMap::ITEM_KEY_UP, "$", nullptr},
                        {TMLightMap::ITEM_BACK, "$", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.over);
    game->GameMouseOver = c.over;
    DrawPage(PAGE_OPTIONS);
    int pictures = 0, bright = 0;
    for (const PageText& t : Texts()) {
      // The joystick picture is recognised by its exact place. Exactly one must be found, so a
      // leaning picture replaces the upright one instead of being drawn over it.
      if (t.fx == 0.57f && t.fy == -0.5f) {
        ++pictures;
        EXPECT_EQ(t.text, c.picture);
        EXPECT_FLOAT_EQ(t.scale, 0.2f);
        EXPECT_FLOAT_EQ(t.yScale, 1.3f);
        EXPECT_FLOAT_EQ(t.a, 0.7f);
      }
      // The binding glyphs: bright (0.7, 0.7, 0.5, 1) only under the pointer.
      if (t.scale == 0.13f && t.fy < -0.1f) {
        if (t.a == 1) {
          ++bright;
          EXPECT_FLOAT_EQ(t.r, 0.7f);
          if (c.bright) {
            EXPECT_EQ(t.text, c.bright);
          }
        } else {
          EXPECT_FLOAT_EQ(t.a, 0.6f);
          EXPECT_FLOAT_EQ(t.r, 0.42f);
        }
      }
    }
    EXPECT_EQ(pictures, 1);
    // This relies on the order of the item numbers: the bindings are numbered from ITEM_JOY_LEFT
    // up and ITEM_BACK lies below them. Renumbering the items would break the expected count.
    const bool binding = c.over >= TMLightMap::ITEM_JOY_LEFT;
    EXPECT_EQ(bright, binding ? 1 : 0);
    auto back = Texts("(");
    // The back button's two layers come first; the joystick-left glyph is "(" too.
    ASSERT_GE(back.size(), 2u);
    EXPECT_FLOAT_EQ(back[1].r, c.over == TMLightMap::ITEM_BACK ? 0.9f : 0.54f);
  }
}

TEST_F(OptionsPageTest, ACaptureTurnsItsGlyphIntoAPulseAndHidesItsName) {
  // The pulse is 0.5 + sin(ms div 2) in degrees.
  const std::pair<int, float> pulses[] = {{0, 0.5f}, {180, 1.5f}, {541, -0.5f}, {60, 1.0f}};
  // The division drops the remainder, so 541 gives 270 degrees and 0.5 - 1 = -0.5, while 60 gives
  // 30 degrees and 0.5 + 0.5 = 1. Red may leave the range 0 to 1 and is expected as it is, without
  // clamping.
  for (auto [ms, pulse] : pulses) {
    clock.Set(ms);
    game->GameMouseEdit = TMLightMap::ITEM_KEY_LEFT;
    game->GameMouseOver = TMLightMap::ITEM_KEY_LEFT;
    DrawPage(PAGE_OPTIONS);
    auto caps = Texts("&");
    ASSERT_EQ(caps.size(), 1u) << ms;
    EXPECT_FLOAT_EQ(caps[0].fx, -0.65f);
    EXPECT_FLOAT_EQ(caps[0].fy, -0.48f);
    EXPECT_NEAR(caps[0].r, pulse, 1e-5) << ms;
    EXPECT_FLOAT_EQ(caps[0].g, 0.5f);
    EXPECT_FLOAT_EQ(caps[0].b, 0.5f);
    // The pointer is on the same key, yet alpha is 0.7 and not the 1 of a hovered glyph: the
    // capture wins over the hover.
    EXPECT_FLOAT_EQ(caps[0].a, 0.7f);
    // A captured key changes its glyph from # to &, so three of the four keys keep theirs.
    EXPECT_EQ(Texts("#").size(), 3u);
    EXPECT_TRUE(Texts("Left").empty());
    EXPECT_EQ(Texts("Right").size(), 1u);
  }
  // A joystick capture hides only its own name, while the picture follows
  // the pointer elsewhere.
  game->GameMouseEdit = TMLightMap::ITEM_JOY_UP;
  game->GameMouseOver = TMLightMap::ITEM_JOY_RIGHT;
  DrawPage(PAGE_OPTIONS);
  EXPECT_TRUE(Texts("But11").empty());
  EXPECT_EQ(Texts("But14").size(), 1u);
  EXPECT_EQ(Texts("^").size(), 1u);
  // Unlike a key, a captured joystick direction keeps its own glyph and changes only its colour.
  auto up = Texts(")");
  ASSERT_EQ(up.size(), 1u);
  EXPECT_FLOAT_EQ(up[0].g, 0.5f);
  EXPECT_FLOAT_EQ(up[0].a, 0.7f);
}

TEST_F(OptionsPageTest, BindingNamesByLength) {
  // The default bindings, as the arcade input starts.
  DrawPage(PAGE_OPTIONS);
  struct Name {
    const char* text;
    int mode;
    float fx, fy, scale;
  };
  const Name defaults[] = {{"But11", 1, 0.5f, -0.1f, 0.028f},   {"But13", 1, 0.28f, -0.56f, 0.028f},
                           {"But14", 1, 0.75f, -0.56f, 0.028f}, {"But12", 1, 0.5f, -0.93f, 0.028f},
                           {"Up", 0, -0.53f, -0.17f, 0.025f},   {"Left", 0, -0.73f, -0.5f, 0.025f},
                           {"Right", 0, -0.33f, -0.5f, 0.025f}, {"Down", 0, -0.53f, -0.83f, 0.025f}};
  std::vector<PageText> names;
  for (const PageText& t : Texts())
    if (t.scale < 0.1f) names.push_back(t);
  ASSERT_EQ(names.size(), std::size(defaults));
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(defaults[i].text);
    EXPECT_EQ(names[i].text, defaults[i].text);
    EXPECT_EQ(names[i].mode, defaults[i].mode);
    EXPECT_FLOAT_EQ(names[i].fx, defaults[i].fx);
    EXPECT_FLOAT_EQ(names[i].fy, defaults[i].fy);
    EXPECT_FLOAT_EQ(names[i].scale, defaults[i].scale);
    EXPECT_FLOAT_EQ(names[i].yScale, 1);
    EXPECT_FLOAT_EQ(names[i].a, 1);
  }

  // The up key's name by its length: one character large and centred,
  // longer small and from x, none at all for a key without a name.
  struct Key {
    int code;
    const char* name;  // nullptr: no name drawn
    int mode;
    float fx, fy, scale;
  };
  // One character gets scale 0.08 and mode 1, a longer name 0.025 and mode 0 with its own starting
  // place. Codes 0 and 255 stand for the case without a name.
  const Key keys[] = {{65, "A", 1, -0.47f, -0.15f, 0.08f},     {55, "7", 1, -0.47f, -0.15f, 0.08f},
                      {186, ";", 1, -0.47f, -0.15f, 0.08f},    {32, "Space", 0, -0.53f, -0.17f, 0.025f},
                      {96, "pd 0", 0, -0.53f, -0.17f, 0.025f}, {0, nullptr, 0, 0, 0, 0},
                      {255, nullptr, 0, 0, 0, 0}};
  for (const Key& k : keys) {
    SCOPED_TRACE(k.code);
    game->GameInput._key_up = k.code;
    DrawPage(PAGE_OPTIONS);
    std::vector<PageText> up;
    // The window from -0.54 to -0.46 takes in both places the up key's name can have, -0.53 and
    // -0.47. The down key at -0.53 falls inside it as well, while left at -0.73 and right at -0.33
    // stay out.
    for (const PageText& t : Texts())
      if (t.scale < 0.1f && t.fx < -0.46f && t.fx > -0.54f) up.push_back(t);
    ASSERT_EQ(up.size(), 2u);  // the up and the down key
    EXPECT_EQ(up[1].text, "Down");
    // An empty name is still recorded as a text call, so the count of two above holds for these
    // codes as well.
    if (!k.name) {
      // The empty name is drawn small, and so leaves nothing.
      EXPECT_EQ(up[0].text, "");
      EXPECT_EQ(up[0].mode, 0);
      continue;
    }
    EXPECT_EQ(up[0].text, k.name);
    EXPECT_EQ(up[0].mode, k.mode);
    EXPECT_FLOAT_EQ(up[0].fx, k.fx);
    EXPECT_FLOAT_EQ(up[0].fy, k.fy);
    EXPECT_FLOAT_EQ(up[0].scale, k.scale);
  }
}

}  // namespace
