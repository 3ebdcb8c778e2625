// The generator's art, checked as geometry before it becomes files: faces
// turned outward for the renderer's mirrored z, shading that lights tops,
// tiles that meet their neighbours, the chicken facing its heading, a font
// that covers what the game writes, and particles that fall where they
// should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "tools/makeassets/art.h"
#include "tools/makeassets/catalogue.h"

namespace {

Vec3 Drawn(Vec3 p) { return {p.x, p.y, -p.z}; }

MeshArt Recipe(const std::string& file) {
  for (const CatalogueEntry& e : ModelCatalogue())
    if (e.file == file && e.kind == AssetKind::Mesh) return e.mesh();
  ADD_FAILURE() << "no mesh recipe " << file;
  return MeshArt(Shape());
}

int Brightness(Rgb c) { return c.r + c.g + c.b; }

// Every triangle, as the renderer draws it (z negated), must turn its front
// away from the middle of its box, or back-face culling eats the outside.
TEST(AssetMesh, TrianglesFaceOutOfTheirBoxUnderAnyPlacement) {
  const std::pair<const char*, Xform> placements[] = {
      {"plain", Xform{}},
      {"turned", Xform::RotY(30).Then(Xform::RotX(20))},
      {"mirrored in x", Xform::Scale(-1, 1, 1)},
      {"mirrored in z", Xform::Scale(1, 1, -1)},
      {"squashed and moved", Xform::Move(3, -1, 2).Then(Xform::Scale(2, 0.5f, 1))},
  };
  for (const auto& [label, place] : placements) {
    Shape s;
    s.box(-0.2f, 0.1f, -0.3f, 0.4f, 0.5f, 0.1f, Rgb{200, 200, 200});
    s.transform(place);
    Mesh m = BuildMesh(s);
    ASSERT_EQ(m.vertices.size(), 8u) << label;
    ASSERT_EQ(m.triangles.size(), 12u) << label;
    Vec3 centre = Drawn((m.vertices[0] + m.vertices[7]) * 0.5f);
    for (const Triangle& t : m.triangles) {
      Vec3 a = Drawn(m.vertices[size_t(t.v[0])]), b = Drawn(m.vertices[size_t(t.v[1])]),
           c = Drawn(m.vertices[size_t(t.v[2])]);
      Vec3 middle = (a + b + c) * (1.0f / 3);
      EXPECT_GT(Dot(Cross(b - a, c - a), middle - centre), 0) << label;
    }
  }
}

TEST(AssetMesh, StrutJoinsItsEnds) {
  Shape s;
  s.strut({0.1f, 0.2f, 0.3f}, {-0.4f, 0.9f, -0.2f}, 0.02f, Rgb{1, 2, 3});
  Mesh m = BuildMesh(s);
  // The bar's bottom face sits on the first point and its top on the second.
  Vec3 bottom = (m.vertices[0] + m.vertices[5]) * 0.5f, top = (m.vertices[2] + m.vertices[7]) * 0.5f;
  EXPECT_NEAR(bottom.x, 0.1f, 1e-5f);
  EXPECT_NEAR(bottom.y, 0.2f, 1e-5f);
  EXPECT_NEAR(bottom.z, 0.3f, 1e-5f);
  EXPECT_NEAR(top.x, -0.4f, 1e-5f);
  EXPECT_NEAR(top.y, 0.9f, 1e-5f);
  EXPECT_NEAR(top.z, -0.2f, 1e-5f);
}

// Overlays draw without a depth test, so boxes must come far to near for
// the card's view of the model.
TEST(AssetMesh, BoxesSortFarToNearForTheCardView) {
  Shape s;
  s.box(-0.1f, 0, -0.5f, 0.1f, 0.2f, -0.3f, Rgb{1, 0, 0});  // near the viewer at rest (-z)
  s.box(-0.1f, 0, 0.3f, 0.1f, 0.2f, 0.5f, Rgb{2, 0, 0});    // far
  s.box(0.3f, 0, -0.1f, 0.5f, 0.2f, 0.1f, Rgb{3, 0, 0});    // to the +x side
  Shape rest = s, turned = s;
  SortFarToNear(rest, 0);
  EXPECT_EQ(rest.boxes[0].colour.r, 2);
  EXPECT_EQ(rest.boxes[2].colour.r, 1);
  // Turned by 90 the viewer faces the -x side, so +x is farthest.
  SortFarToNear(turned, 90);
  EXPECT_EQ(turned.boxes[0].colour.r, 3);
}

// The scene pass does no lighting: the shading lives in the face colours,
// tops lightest, the camera's side next, the far sides darker.
TEST(AssetMesh, ShadingLightsTopsAndDimsSides) {
  Shape s;
  s.box(-1, -1, -1, 1, 1, 1, Rgb{200, 200, 200});
  Mesh m = BuildMesh(s);
  std::map<std::string, int> bright;
  for (const Triangle& t : m.triangles) {
    Vec3 n = Cross(m.vertices[size_t(t.v[1])] - m.vertices[size_t(t.v[0])],
                   m.vertices[size_t(t.v[2])] - m.vertices[size_t(t.v[0])]);
    Vec3 mid = (m.vertices[size_t(t.v[0])] + m.vertices[size_t(t.v[1])] + m.vertices[size_t(t.v[2])]) * (1.0f / 3);
    if (Dot(n, mid) < 0) n = n * -1.0f;  // outward in model space
    std::string side = n.y > 0.5f ? "top" : n.y < -0.5f ? "bottom" : n.z < -0.5f ? "front" : n.z > 0.5f ? "back" : "side";
    bright[side] = Brightness(t.colour);
  }
  EXPECT_GT(bright["top"], bright["front"]);
  EXPECT_GT(bright["front"], bright["side"]);
  EXPECT_GT(bright["side"], bright["back"]);
  EXPECT_GT(bright["back"], bright["bottom"]);
}

TEST(AssetCatalogue, ListsEveryModelFileOnceWithItsKind) {
  const auto& entries = ModelCatalogue();
  ASSERT_EQ(entries.size(), 131u);
  std::set<std::string> names;
  int storms = 0, fonts = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const CatalogueEntry& e = entries[i];
    EXPECT_TRUE(names.insert(e.file).second) << e.file;
    bool particle = e.file.rfind("p-", 0) == 0;
    EXPECT_EQ(e.kind == AssetKind::Storm, particle) << e.file;
    storms += e.kind == AssetKind::Storm;
    fonts += e.kind == AssetKind::Font;
    if (e.kind == AssetKind::Mesh) {
      EXPECT_NE(e.mesh, nullptr) << e.file;
    }
  }
  EXPECT_EQ(storms, 6);
  EXPECT_EQ(fonts, 1);
  EXPECT_EQ(entries.back().file, "font2.3do");
}

// Models stay about one tile in size and light enough to draw a full map
// in immediate mode; floor tiles, drawn 228 times a frame, lightest of all.
TEST(AssetCatalogue, MeshesStayInSizeAndBudget) {
  for (const CatalogueEntry& e : ModelCatalogue()) {
    if (e.kind != AssetKind::Mesh) continue;
    MeshArt art = e.mesh();
    Mesh m = BuildMesh(art.shape, art.shading);
    ASSERT_FALSE(m.triangles.empty()) << e.file;
    EXPECT_LE(m.triangles.size(), 1200u) << e.file;
    EXPECT_LE(art.anims.size(), 5u) << e.file;
    for (const Vec3& v : m.vertices) {
      EXPECT_LE(std::fabs(v.x), 1.0f) << e.file;
      EXPECT_LE(std::fabs(v.z), 1.0f) << e.file;
      EXPECT_GE(v.y, -1.6f) << e.file;
      EXPECT_LE(v.y, 2.1f) << e.file;
    }
  }
}

// A floor tile fills its square to the edges, with its top on y = 0, so
// neighbouring tiles meet without gaps or steps. (The rails are no floor:
// they lie over one.)
TEST(AssetFloors, TilesFillTheirSquareWithTheTopAtZero) {
  for (const char* file : {"z-grass.3do", "z-dirt.3do", "z-sand.3do", "z-sand2.3do", "z-arcade.3do",
                           "z-cobbles.3do", "z-fire.3do", "z-lectric.3do", "z-groove.3do", "z-block.3do",
                           "z-road.3do", "z-roadb.3do", "z-water.3do"}) {
    MeshArt art = Recipe(file);
    Mesh m = BuildMesh(art.shape);
    EXPECT_LE(m.triangles.size(), 120u) << file;
    float minX = 9, maxX = -9, minZ = 9, maxZ = -9, edgeTop = -9;
    for (const Vec3& v : m.vertices) {
      minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
      minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
      if (std::fabs(v.x) == 0.5f && std::fabs(v.z) == 0.5f) edgeTop = std::max(edgeTop, v.y);
    }
    EXPECT_EQ(minX, -0.5f) << file;
    EXPECT_EQ(maxX, 0.5f) << file;
    EXPECT_EQ(minZ, -0.5f) << file;
    EXPECT_EQ(maxZ, 0.5f) << file;
    // Water lies a little lower than the ground around it.
    if (std::string(file) == "z-water.3do") {
      EXPECT_LT(edgeTop, 0) << file;
    } else {
      EXPECT_EQ(edgeTop, 0) << file;
    }
  }
}

// The game turns the chicken and the traffic by headings that make the
// model's -x side their front: 270 up the map, 0 to the left.
TEST(AssetFacing, ChickenAndCarsLookAlongMinusX) {
  auto centreOf = [](const Mesh& m, auto pick) {
    Vec3 sum;
    int n = 0;
    for (const Triangle& t : m.triangles)
      if (pick(t.colour))
        for (int k = 0; k < 3; ++k) sum = sum + m.vertices[size_t(t.v[k])], ++n;
    return n ? sum * (1.0f / n) : Vec3{0, 0, 0};
  };
  auto any = [](Rgb) { return true; };
  auto orange = [](Rgb c) { return c.r > 150 && c.g > 80 && c.g < c.r - 50 && c.b < 40; };
  for (const char* file : {"m-chklook.3do", "m-chckfall.3do", "m-chckLeccy.3do", "m-chkdead.3do"}) {
    Mesh m = BuildMesh(Recipe(file).shape);
    // The beak: the orange up at head height (the feet are orange too).
    Vec3 beak;
    int n = 0;
    for (const Triangle& t : m.triangles)
      if (orange(t.colour))
        for (int k : t.v)
          if (m.vertices[size_t(k)].y > 0.3f) beak = beak + m.vertices[size_t(k)], ++n;
    ASSERT_GT(n, 0) << file;
    EXPECT_LT(beak.x / n, centreOf(m, any).x - 0.15f) << file;
  }
  Mesh base = BuildMesh(Recipe("e-carBase.3do").shape);
  auto headlight = [](Rgb c) { return c.r > 200 && c.g > 190 && c.b > 100 && c.b < 180; };
  auto taillight = [](Rgb c) { return c.r > 150 && c.g < 60 && c.b < 60; };
  EXPECT_LT(centreOf(base, headlight).x, -0.5f);
  EXPECT_GT(centreOf(base, taillight).x, 0.5f);
}

// Every character that the pages, the cards and the key names write must
// find a glyph (lower case falls back to capitals), and each bold glyph
// must pair its boxes one to one with the regular glyph, grown outward.
TEST(AssetFont, CoversTheGameTextsWithBoldTwins) {
  FontArt font = MakeFontArt();
  EXPECT_EQ(font.charWidth, 40);
  std::map<char, const GlyphArt*> glyphs;
  for (const GlyphArt& g : font.glyphs) EXPECT_TRUE(glyphs.emplace(g.code, &g).second) << g.code;

  const char* const texts[] = {
      "Pecklon", "cluck", "cluck-zilla", "top 0123456789", "get", "x",
      "frying tonight warmina secunda mortu - prevent instant heatrash",
      "Kopy Kat bustenhalter crunchus munchos - instant mimic spray",
      "mein Kart deepen klanken karten - minecart rail deterrent",
      "'print", "pd *", "pd +", "pd -", "pd .", "pd /", ";", "=", ",", ".", "/", "`", "[", "]", "'", "\\",
      "But11 PotXL Pg Up F12 LShft",
      // The icons of the pages.
      ">%@\"-_(<=;$[]^)'#&:`",
  };
  for (const char* text : texts)
    for (const char* c = text; *c; ++c) {
      if (*c == ' ') continue;
      char code = (*c >= 'a' && *c <= 'z' && !glyphs.count(*c)) ? char(*c - 32) : *c;
      EXPECT_TRUE(glyphs.count(code)) << "no glyph for '" << *c << "' in \"" << text << "\"";
    }

  for (const GlyphArt& g : font.glyphs) {
    ASSERT_EQ(g.regular.boxes.size(), g.bold.boxes.size()) << g.code;
    ASSERT_FALSE(g.regular.boxes.empty()) << g.code;
    for (size_t i = 0; i < g.regular.boxes.size(); ++i) {
      const Box &r = g.regular.boxes[i], &b = g.bold.boxes[i];
      EXPECT_TRUE(b.lo.x < r.lo.x && b.lo.y < r.lo.y && b.hi.x > r.hi.x && b.hi.y > r.hi.y) << g.code;
      // Inside the advance of 0.7, give or take the icons' reach.
      EXPECT_GE(r.lo.x, -0.4f) << g.code;
      EXPECT_LE(r.hi.x, 0.75f) << g.code;
      EXPECT_GE(r.lo.y, -0.6f) << g.code;
      EXPECT_LE(r.hi.y, 0.6f) << g.code;
    }
  }
  // A capital's middle stands at the cursor's height.
  for (char code : {'A', 'H', '0'}) {
    float lo = 1, hi = -1;
    for (const Box& b : glyphs[code]->regular.boxes) {
      lo = std::min(lo, b.lo.y);
      hi = std::max(hi, b.hi.y);
    }
    EXPECT_NEAR(lo + hi, 0, 1e-5) << code;
  }
}

// The game draws only pool 2. Weather starts 4 units up (at scale 2) and
// should end near the ground; bursts (at scale 3) should pop up and fall
// back; sizes must stay positive over a whole life.
TEST(AssetParticles, DefinitionsReachThePoolAndTheGround) {
  const std::set<std::string> weather = {"p-rain.3do", "p-rainStorm.3do"};
  const std::set<std::string> bursts = {"p-splat.3do", "p-splash.3do"};
  int count = 0;
  for (const StormRecipe& r : StormRecipes()) {
    ++count;
    TStormDefine d = r.make();
    EXPECT_EQ(d.FlatFacing, 2) << r.file;
    EXPECT_GT(d.life, 0) << r.file;
    EXPECT_GE(d.lifeRandom, 0) << r.file;
    EXPECT_GE(d.scaleRotStart, 0) << r.file;
    EXPECT_GE(d.scaleRotStart + d.scaleWidth, 0) << r.file;
    EXPECT_GT(d.alphaRotStart, 0) << r.file;
    // Height after t ms at scale s, for the pool's step: y' = s (ymov + g'),
    // g' falling by gravity x s per ms.
    auto height = [&](float s, float t) { return s * d.ymov * t - 0.5f * d.gravity * s * s * t * t; };
    if (weather.count(r.file)) {
      for (int life : {d.life, d.life + d.lifeRandom}) {
        float y = 4 + height(2, float(life));
        EXPECT_GT(y, -1.0f) << r.file;
        EXPECT_LT(y, 0.5f) << r.file;
      }
    }
    if (bursts.count(r.file)) {
      float peak = d.ymov / (d.gravity * 3);
      EXPECT_GT(height(3, peak), 0.2f) << r.file;
      EXPECT_LT(height(3, peak), 2.0f) << r.file;
      EXPECT_LT(height(3, float(d.life)), 0.2f) << r.file;
    }
  }
  EXPECT_EQ(count, 6);
}

}  // namespace
