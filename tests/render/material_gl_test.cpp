// The material channels as GL holds them after a draw: the current texture
// coordinates of sets 1 to 7, the fog coordinate and the normal.
#include <memory>

#include "gl_fixture.h"
#include "platform/draw/draw2d.h"
#include "platform/image/pixmap.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_draw.h"
#include "source/render/modelgl_leaf.h"

namespace {

using MaterialChannels = RenderGL;


// A group-part draw with the member fields that matter here; the member
// angles and the x, y, z, rotY and unit values are given odd values, which
// must change nothing.
void DrawMember(int model, float tint, float alpha, int isLight, int smooth, int SSBounce,
                float red2, float green2, float blue2, float redFactor) {
  // The tint goes to red, green and blue alike, and the two 255s after redFactor keep the green
  // and blue factors at 1, so a case can vary red alone.
  DrawGLModelGame2(model, tint, tint, tint, alpha, 9, 9, 9, -90, 3, isLight, 0, 0, 0, 0, 45, 45,
                   45, 0, 0, 0, 0, 0, 0, smooth, 0, 0, 0, 0, 0, SSBounce, 0, red2, green2, blue2,
                   redFactor, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0);
}

// GL keeps the last value sent to each set, so this has to be called after the draw and before
// anything else sends one. The comparison is exact, which the whole numbers used here allow.
void ExpectSet(int set, float x, float y, float z, float w, const char* name = "") {
  const TQuad4 q = CurrentTexCoord(set);
  EXPECT_EQ(q.x, x) << "set " << set << " " << name;
  EXPECT_EQ(q.y, y) << "set " << set << " " << name;
  EXPECT_EQ(q.z, z) << "set " << set << " " << name;
  EXPECT_EQ(q.w, w) << "set " << set << " " << name;
}

TEST_F(MaterialChannels, ZeroBlockPacksToTenThousands) {
  const int quad = MakeQuad(0, 0, 1, 1, 0, TestColor(255, 255, 255));
  TModel& m = *Models[size_t(quad)];
  m.image2x = m.image2y = 0;
  DrawAtOrigin(quad);
  // No atlas is loaded here, so set 1 stays at 0 instead of packing its zero fields to 10000.
  ExpectSet(1, 0, 0, -1, 0);
  ExpectSet(4, 10000, 10000, -1, 0);
  ExpectSet(6, 10000, 10000, -1, 10000);
  ExpectSet(7, 10000, 10000, -1, 10000);
  EXPECT_EQ(CurrentFogCoord(), 10000.0f);
  const TQuad4 n = CurrentNormal();
  // 65535 is 255 + 255 * 256, from the red2 and green2 a new model starts with, and blue2 stands
  // alone in z.
  EXPECT_EQ(n.x, 65535.0f);
  EXPECT_EQ(n.y, 0.0f);
  EXPECT_EQ(n.z, 255.0f);
}

// Where each field of the block lands: 7 as the first member of its pair
// adds 7, as the second adds 700.
TEST_F(MaterialChannels, EveryFieldReachesItsChannel) {
  // Both numbers lie above the texture sets 1 to 7, so one channel column can name a set, the fog
  // coordinate or the normal.
  enum { kFog = 8, kNormal = 9 };
  struct Case {
    const char* name;
    int TModel::*field;
    int channel;
    int component;  // 0..3 = x..w
    float value;
  } cases[] = {
      {"isLight", &TModel::isLight, 4, 3, 7},
      {"reflect", &TModel::reflect, 4, 0, 10007},
      {"shine", &TModel::shine, 4, 0, 10700},
      {"SSS", &TModel::SSS, 4, 1, 10007},
      {"SSScatter", &TModel::SSScatter, 4, 1, 10700},
      {"material", &TModel::material, 6, 0, 10007},
      {"bump", &TModel::bump, 6, 0, 10700},
      {"data1", &TModel::data1, 6, 1, 10007},
      {"data2", &TModel::data2, 6, 1, 10700},
      {"SAlpha", &TModel::SAlpha, 6, 3, 10007},
      {"data4", &TModel::data4, 6, 3, 10700},
      {"data3", &TModel::data3, 7, 0, 10007},
      {"fade", &TModel::fade, 7, 0, 10700},
      {"image2width", &TModel::image2width, 7, 1, 10007},
      {"image2height", &TModel::image2height, 7, 1, 10700},
      {"SSBounce", &TModel::SSBounce, 7, 3, 10007},
      {"smooth", &TModel::smooth, 7, 3, 10700},
      {"Invert", &TModel::Invert, kFog, 0, 10007},
      {"raise", &TModel::raise, kFog, 0, 10700},
      {"red2", &TModel::red2, kNormal, 0, 7},
      {"green2", &TModel::green2, kNormal, 0, 7 * 256},
      {"blue2", &TModel::blue2, kNormal, 2, 7},
      {"image1x", &TModel::image1x, 1, 0, 10007},
      {"image1y", &TModel::image1y, 1, 0, 10700},
      {"image2x", &TModel::image2x, 1, 1, 10007},
      {"image2y", &TModel::image2y, 1, 1, 10700},
      {"image1width", &TModel::image1width, 1, 3, 10007},
      {"image1height", &TModel::image1height, 1, 3, 10700},
  };
  TextureMapImage = LoadDrawImage(TPixmap(1, 1, PixelFormat::RGBA8));
  for (const Case& c : cases) {
    // A new store and quad for each case keep the 7 of the case before out of the pair under test.
    FreshRenderState();
    // Set 1 carries the image fields only while an atlas is loaded. One pixel is enough, since
    // only the coordinates are read back.
    TextureMapImage = LoadDrawImage(TPixmap(1, 1, PixelFormat::RGBA8));
    const int quad = MakeQuad(0, 0, 1, 1, 0, TestColor(255, 255, 255));
    TModel& m = *Models[size_t(quad)];
    // These fields do not start at 0 in a new model, and what they hold would add to the 7 of
    // their partner.
    m.image2x = m.image2y = 0;
    m.red2 = m.green2 = m.blue2 = 0;
    m.*c.field = 7;
    DrawAtOrigin(quad);
    float got[4];
    // Only the components a channel has are filled in. The fog rows ask for component 0 and the
    // normal rows for 0 or 2, so no unset entry of got is read.
    if (c.channel == kFog) {
      got[0] = CurrentFogCoord();
    } else if (c.channel == kNormal) {
      const TQuad4 n = CurrentNormal();
      got[0] = n.x, got[1] = n.y, got[2] = n.z;
    } else {
      const TQuad4 q = CurrentTexCoord(c.channel);
      got[0] = q.x, got[1] = q.y, got[2] = q.z, got[3] = q.w;
    }
    EXPECT_EQ(got[c.component], c.value) << c.name;
  }
  // The atlas is a global that outlives the test, and the tests that expect an empty set 1 need it
  // gone.
  TextureMapImage.reset();
}

TEST_F(MaterialChannels, SetOneIsTexturedOnlyWithAnAtlasAndAnImage) {
  const int quad = MakeQuad(0, 0, 1, 1, 0, TestColor(255, 255, 255));
  TModel& m = *Models[size_t(quad)];
  m.image1x = 0;
  DrawAtOrigin(quad);
  ExpectSet(1, 0, 0, -1, 0, "no atlas");
  TextureMapImage = LoadDrawImage(TPixmap(1, 1, PixelFormat::RGBA8));
  DrawAtOrigin(quad);
  // Zero fields pack to 10000. The 19999 is 99 + 99 * 100 + 10000, from the image2x and image2y a
  // new model starts with.
  ExpectSet(1, 10000, 19999, -1, 10000, "atlas");
  m.image1x = -1;
  DrawAtOrigin(quad);
  // An image1x of -1 means no image, so the whole set goes to 0. Packed like any other value it
  // would have given 9999.
  ExpectSet(1, 0, 0, -1, 0, "image1x -1");
  TextureMapImage.reset();
}

TEST_F(MaterialChannels, SetSevenWByDrawer) {
  const int quad = MakeQuad(0, 0, 1, 1, 0, TestColor(255, 255, 255));
  TModel& m = *Models[size_t(quad)];
  m.smooth = 1;
  m.SSBounce = 7;
  DrawAtOrigin(quad);
  // The one-sided model draw packs SSBounce 7 and smooth 1 to 7 + 100 + 10000.
  EXPECT_EQ(CurrentTexCoord(7).w, 10107.0f);
  m.is2Sided = 1;
  DrawAtOrigin(quad);
  // A two-sided model sends smooth alone, without SSBounce and without the 10000.
  EXPECT_EQ(CurrentTexCoord(7).w, 1.0f);
  // The group-part drawers send smooth alone, one-sided too.
  DrawMember(quad, 0.5f, 0.5f, /*isLight*/ 1, /*smooth*/ 1, /*SSBounce*/ 7, 10, 2, 3, 255);
  EXPECT_EQ(CurrentTexCoord(7).w, 1.0f);
  EXPECT_EQ(CurrentTexCoord(4).w, 1.0f);   // isLight
  EXPECT_EQ(CurrentTexCoord(4).x, 10000.0f);
  // 522 is red2 10 + green2 2 * 256. These are the values passed for the member, not the ones
  // stored in the model.
  EXPECT_EQ(CurrentNormal().x, 522.0f);
  EXPECT_EQ(CurrentNormal().z, 3.0f);
}

// A factor of 255 counts as 1, so 510 doubles the tint: 0.5 * 510 / 255 = 1. Green keeps its
// factor of 255 throughout, and alpha is the draw's 0.5 times the palette's 128 / 255.
TEST_F(MaterialChannels, GroupDrawersScaleTheTintByTheirFactors) {
  const int quad = MakeQuad(0, 0, 1, 1, 0, TestColor(255, 255, 255, 128));
  struct Case {
    float redFactor;
    float red;
  } cases[] = {{255, 0.5f}, {0, 0}, {510, 1.0f}};
  for (const Case& c : cases) {
    DrawMember(quad, 0.5f, 0.5f, 0, 0, 0, 255, 255, 255, c.redFactor);
    const TQuad4 col = CurrentColor();
    EXPECT_FLOAT_EQ(col.x, c.red) << c.redFactor;
    EXPECT_FLOAT_EQ(col.y, 0.5f) << c.redFactor;
    EXPECT_FLOAT_EQ(col.w, 0.5f * 128 / 255) << c.redFactor;
  }
}

TEST_F(MaterialChannels, ShadowSendsOnlySetOneAndTheNormal) {
  const int quad = MakeQuad(0, 0, 1, 1, 0, TestColor(255, 255, 255, 128));
  // The 5s are markers. A set that still holds them after the draw was not sent, while set 1,
  // marked the same way below, has to change.
  for (int set : {4, 6, 7}) glMultiTexCoord4f(GLenum(GL_TEXTURE0 + set), 5, 5, 5, 5);
  glFogCoordf(5);
  glMultiTexCoord4f(GL_TEXTURE1, 5, 5, 5, 5);
  DrawGLModelShadow(quad, 0.3f, 0, 0, 0, 0, 1, 1, 0, 0, 3, 4, 0, 1, 0);
  ExpectSet(1, 0, 0, -1, 0);
  for (int set : {4, 6, 7}) ExpectSet(set, 5, 5, 5, 5);
  EXPECT_EQ(CurrentFogCoord(), 5.0f);
  // A new context starts with the normal (0, 0, 1), so the zero read here was sent by the shadow
  // draw.
  const TQuad4 n = CurrentNormal();
  EXPECT_EQ(n.x + n.y + n.z, 0.0f);
  const TQuad4 col = CurrentColor();
  EXPECT_EQ(col.x + col.y + col.z, 0.0f);
  // The shadow is black, but its alpha still takes in the palette's alpha: 0.3 * 128 / 255.
  EXPECT_FLOAT_EQ(col.w, 0.3f * 128 / 255);
}

}  // namespace
