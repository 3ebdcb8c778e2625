// The editor's scene views drawn into a real GL canvas: the temp program's
// uniforms read back, the first-frame shader load, the camera orbit of the
// frame drawn, selection marks and gizmo axes counted in pixels, the
// particle passes and the state a frame leaves behind.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "editorops/editor_fixture.h"
#include "platform/draw/draw2d.h"
#include "platform/image/pixmap.h"
#include "platform/system/runtime.h"
#include "platform/video/video.h"
#include "source/editor/modelgl_views.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglshader.h"
#include "source/gl/mgltexture.h"
#include "source/models/models.h"
#include "source/particles/mglstorm3.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_material.h"
#include "support/temp_dir.h"

namespace {

constexpr int kViewW = 160, kViewH = 120;
const TVertex kNoAxis{0, 0, 0};

// A program that declares every uniform of the editor views and uses each,
// so that none is optimised away and each reads back as set.
const char* kUniformVert = "#version 120\nvoid main() { gl_Position = ftransform(); }\n";
const char* kUniformFrag = R"(#version 120
uniform float ambientLight, Scale, useLight, TMapWidth, TMapHeight, time, cameraYRot, cameraXRot;
uniform vec4 lightColor, lightPos, lightPosRot, lightLookat, cameraPos;
uniform sampler2D TextureMap;
void main() {
  float s = ambientLight + Scale + useLight + TMapWidth + TMapHeight + time + cameraYRot + cameraXRot;
  vec4 v = lightColor + lightPos + lightPosRot + lightLookat + cameraPos;
  gl_FragColor = vec4(s) + v + texture2D(TextureMap, vec2(0.5));
}
)";

using Pixels = std::vector<unsigned char>;  // RGB, bottom row first

class ViewGL : public EditorStore {
 protected:
  void SetUp() override {
    if (!VideoInit()) GTEST_SKIP() << "no display";
    InitModelGL();  // first: its start-up empties the model store
    EditorStore::SetUp();
    window = CreateAppWindow("editor view", 30, 30, kViewW, kViewH);
    ASSERT_NE(window, nullptr);
    canvas = CreateCanvas(window, 0, 0, kViewW, kViewH, CANVAS_GL);
    ASSERT_TRUE(SelectCanvas(canvas));
    *nFullrot = TTransform{};
    // The camera takes the tilt negated, held to 1..179 degrees from above.
    nFullrot->x = -60;
    nFullrot->y = 30;
    nFullxy->y = 0;
    BackgroundCol = 0;
    BackgroundGrid = 1;
    GLLightOn = 1;
    GLReloading = 0;
    GLWindPower = 0;
    gVoxelOn = 0;
    CurrentPick = 0;
  }
  void TearDown() override {
    GLShader.reset();
    GLVertShader.clear();
    GLFragShader.clear();
    Textures.reset();
    Particles.reset();
    TextureMapImage.reset();
    ParticleMapImage.reset();
    ParticleMapName.clear();
    for (auto& pool : Storm) pool.reset();
    if (window) FreeAppWindow(window);
    EditorStore::TearDown();
  }

  void Edit(int model = -1, int select = -2, int viewType = 2, float zoom = 1,
            TVertex highlight = kNoAxis, int gizmo = 0) {
    DrawGL3dEdit(model, canvas, select, 0, 0, viewType, 0, 0, 0, 0, zoom, highlight, gizmo,
                 kNoAxis);
  }
  static Pixels Read() {
    Pixels p(size_t(kViewW * kViewH * 3));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kViewW, kViewH, GL_RGB, GL_UNSIGNED_BYTE, p.data());
    return p;
  }
  // Pixels that match the test, in the left or right half or everywhere.
  template <class Test>
  static int Count(const Pixels& p, Test test, int half = 0) {
    int n = 0;
    for (int y = 0; y < kViewH; ++y)
      for (int x = 0; x < kViewW; ++x) {
        if ((half < 0 && x >= kViewW / 2) || (half > 0 && x < kViewW / 2)) continue;
        const unsigned char* c = &p[size_t((y * kViewW + x) * 3)];
        if (test(c[0], c[1], c[2])) ++n;
      }
    return n;
  }
  void UseUniformProgram() {
    GLShader = std::make_unique<TGLShader>();
    ASSERT_NE(GLShader->Compile(kUniformVert, kUniformFrag), nullptr) << GLShader->ErrorMessage;
    ASSERT_NE(GLShader->link(), nullptr) << GLShader->ErrorMessage;
  }
  std::vector<float> Uniform(const char* name) {
    std::vector<float> v(4, -99.0f);
    const GLint at = GLShader->GetUniformLocation(name);
    EXPECT_GE(at, 0) << name;
    if (at >= 0) glGetUniformfv(GLuint(GLShader->ProgramObject), at, v.data());
    return v;
  }
  float Uniform1(const char* name) { return Uniform(name)[0]; }
  // Sets every uniform to a mark, so that one a view does not send shows it.
  void MarkUniforms() {
    GLShader->Enable();
    for (const char* n : {"ambientLight", "Scale", "useLight", "TMapWidth", "TMapHeight", "time",
                          "cameraYRot", "cameraXRot"})
      GLShader->setUniformFloat1(n, -7);
    for (const char* n : {"lightColor", "lightPos", "lightPosRot", "lightLookat", "cameraPos"})
      GLShader->setUniformFloat4(n, -7, -7, -7, -7);
    GLShader->Disable();
  }
  static std::vector<float> Current(GLenum unit) {
    std::vector<float> v(4);
    glActiveTexture(unit);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, v.data());
    glActiveTexture(GL_TEXTURE0);
    return v;
  }
  int Square(float x, float z, float half, int colour = -1) {
    const int m = BuildMesh({{x - half, 0, z - half}, {x + half, 0, z - half}, {x + half, 0, z + half},
                             {x - half, 0, z + half}},
                            {{0, 1, 2}, {0, 2, 3}}, MODEL_MESH, colour);
    Models[size_t(m)]->Visible = 1;
    return m;
  }
  // A square facing +z in the plane z = 0, for views without a camera.
  int Card(float half, int colour) {
    const int m = BuildMesh({{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}},
                            {{0, 1, 2}, {0, 2, 3}}, MODEL_MESH, colour);
    Models[size_t(m)]->Visible = 1;
    return m;
  }
  int Light(std::array<float, 3> a, std::array<float, 3> b, int colour) {
    const int m = BuildMesh({a, b, {0, 1, 0}}, {{0, 1, 2}}, MODEL_LIGHT, colour);
    Models[size_t(m)]->Visible = 1;
    return m;
  }

  TWindow* window = nullptr;
  TCanvas* canvas = nullptr;
};

using Floats = std::vector<float>;

void ExpectNear(const Floats& got, const Floats& want, float tol = 1e-5f) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << "component " << i;
}

// ---- The uniform set --------------------------------------------------------

TEST_F(ViewGL, LitUniformSetFromTheLightModelAndTheOrbit) {
  FakeClock clock(12000);  // standing still: the time the frame gives the shader is known, however long it takes
  UseUniformProgram();
  const int colour = ModelData.AddColori(255, 51, 0, 255);
  const int hidden = Light({9, 9, 9}, {0, 0, 0}, colour);
  Models[size_t(hidden)]->Visible = 0;
  Light({1, 2, 3}, {4, 5, 6}, colour);
  Light({7, 7, 7}, {0, 0, 0}, colour);  // a later light does not count
  nFullrot->x = 50;
  nFullrot->y = 20;
  Edit(-1, -2, 2, 2.0f);

  EXPECT_FLOAT_EQ(Uniform1("ambientLight"), 0.3f);
  EXPECT_FLOAT_EQ(Uniform1("Scale"), 3.0f);
  EXPECT_FLOAT_EQ(Uniform1("useLight"), 1.0f);
  ExpectNear(Uniform("lightColor"), {1, 0.2f, 0, 1});
  ExpectNear(Uniform("lightPos"), {1, 2, -3, 1});
  ExpectNear(Uniform("lightPosRot"), {1, 2, -3, 1});
  ExpectNear(Uniform("lightLookat"), {4, 5, -6, 1});
  EXPECT_FLOAT_EQ(Uniform1("time"), 1.2f);
  // The eye as this frame's orbit left it, times 5 / zoom.
  ExpectNear(Uniform("cameraPos"),
             {Camera->EyePosX * 2.5f, Camera->EyePosY * 2.5f, Camera->EyePosZ * 2.5f, 1}, 1e-4f);
  EXPECT_NEAR(Camera->LookatYRot, -20, 1e-4);
  EXPECT_FLOAT_EQ(Uniform1("cameraYRot"), float(20 * 3.14159265358979 / 180));
  EXPECT_FLOAT_EQ(Uniform1("cameraXRot"), float(140 * 3.14159265358979 / 180));
  // The hidden light counts while it is the selected model.
  Edit(hidden);
  ExpectNear(Uniform("lightPos"), {9, 9, -9, 1});
  // Without a texture map sets 1 and 2 go out as (0, 0, -1, 0).
  EXPECT_EQ(Current(GL_TEXTURE2), (Floats{0, 0, -1, 0}));
}

TEST_F(ViewGL, UnlitAndDefaultLightUniforms) {
  UseUniformProgram();
  Edit();  // lit, no light model
  ExpectNear(Uniform("lightColor"), {1, 1, 1, 1});
  ExpectNear(Uniform("lightPos"), {6, 0, 0, 1});
  ExpectNear(Uniform("lightPosRot"), {6, 0, 0, 1});
  ExpectNear(Uniform("lightLookat"), {0, 0, 0, 1});

  GLLightOn = 0;
  Light({1, 2, 3}, {4, 5, 6}, -1);  // not looked for
  MarkUniforms();
  Edit();
  ExpectNear(Uniform("lightColor"), {1, 1, 1, 1});
  EXPECT_FLOAT_EQ(Uniform1("ambientLight"), 1.0f);
  EXPECT_FLOAT_EQ(Uniform1("useLight"), 0.0f);
  EXPECT_FLOAT_EQ(Uniform1("Scale"), -7);
  ExpectNear(Uniform("lightPos"), {-7, -7, -7, -7});
  ExpectNear(Uniform("lightLookat"), {-7, -7, -7, -7});
  EXPECT_NE(Uniform1("time"), -7);
}

TEST_F(ViewGL, ThumbnailZoomLightAndProgramUnboundAfter) {
  UseUniformProgram();
  const int model = Square(0, 0, 0.5f);
  Models[size_t(model)]->Visible = 0;
  const int colour = ModelData.AddColori(0, 255, 0, 255);
  const int light = Light({1, 1, 1}, {2, 2, 2}, colour);
  Models[size_t(light)]->Visible = 0;  // counts only as the thumbnail's own model

  DrawGL3dThumb(model, canvas, 0, 0, 0, 10, 40, 20);
  EXPECT_NEAR(Uniform1("Scale"), 5 - 3.2f, 1e-5);  // 20 held to 16, times 0.2
  ExpectNear(Uniform("lightPos"), {6, 0, 0, 1});
  EXPECT_FLOAT_EQ(Uniform1("cameraYRot"), float(40 * 3.14159265358979 / 180));
  GLint program = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  EXPECT_EQ(program, 0);

  DrawGL3dThumb(light, canvas, 2, 0, 0, 10, 40, 0.05f);
  EXPECT_NEAR(Uniform1("Scale"), 4.9f, 1e-5);
  ExpectNear(Uniform("lightPos"), {1, 1, -1, 1});
  ExpectNear(Uniform("lightColor"), {0, 1, 0, 1});
}

TEST_F(ViewGL, ThumbnailDrawsItsModelHiddenOrNotButNeverDeleted) {
  BackgroundGrid = 0;
  const int model = Card(0.5f, ModelData.AddColori(0, 0, 255, 255));
  Models[size_t(model)]->Visible = 0;
  const auto blue = [](int r, int g, int b) { return b > 200 && r < 60 && g < 60; };
  DrawGL3dThumb(model, canvas, 2, 0, 0, 60, 30, 1);
  EXPECT_GT(Count(Read(), blue), 50);
  Models[size_t(model)]->Deleted = 1;
  DrawGL3dThumb(model, canvas, 2, 0, 0, 60, 30, 1);
  EXPECT_EQ(Count(Read(), blue), 0);
  DrawGL3dThumb(3, canvas, 2, 0, 0, 60, 30, 1);  // a built-in model is no thumbnail
  EXPECT_EQ(Count(Read(), blue), 0);
}

TEST_F(ViewGL, PlainViewRedLightAndTextureSets) {
  // Without a program the sets still go out.
  DrawGL3d(-1, canvas, 0, 0, 2, 0, 0, 10, 20, 1);
  EXPECT_EQ(Current(GL_TEXTURE1), (Floats{9, 2, -1, 0}));
  EXPECT_EQ(Current(GL_TEXTURE2), (Floats{9, 2, -1, 0}));
  EXPECT_EQ(Current(GL_TEXTURE3), (Floats{1, 1, 0, 1}));

  UseUniformProgram();
  DrawGL3d(-1, canvas, 0, 0, 2, 0, 0, 10, 20, 1);
  ExpectNear(Uniform("lightColor"), {1, 0, 0, 1});
  ExpectNear(Uniform("lightPos"), {2, 2, 2, 1});
  ExpectNear(Uniform("lightLookat"), {0, 0, 0, 1});
  EXPECT_FLOAT_EQ(Uniform1("ambientLight"), 0.3f);
  EXPECT_FLOAT_EQ(Uniform1("useLight"), 1.0f);
  GLint program = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  EXPECT_EQ(program, 0);

  GLReloading = 1;  // a load under way: nothing is drawn
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  DrawGL3d(-1, canvas, 0, 0, 2, 0, 0, 10, 20, 1);
  EXPECT_EQ(Count(Read(), [](int r, int g, int b) { return r == 0 && g == 255 && b == 0; }),
            kViewW * kViewH);
}

// ---- The first frame loads the temp program -------------------------------------

TEST_F(ViewGL, FirstFrameLoadsTheProgramAndTheNextDrawsWithIt) {
  const std::string dir = TestTempDir();
  std::ofstream(dir + "v.c") << kUniformVert;
  std::ofstream(dir + "f.c") << "#version 120\nvoid main() { gl_FragColor = vec4(1, 0, 1, 1); }\n";
  GLVertShader = dir + "v.c";
  GLFragShader = dir + "f.c";
  Textures = std::make_unique<TGLTextures>();
  Particles = std::make_unique<TGLTextures>();
  BackgroundGrid = 0;
  Square(0, 0, 1, ModelData.AddColori(200, 100, 0, 255));
  const auto magenta = [](int r, int g, int b) { return r == 255 && g == 0 && b == 255; };
  const auto orange = [](int r, int g, int b) { return r == 200 && g == 100 && b == 0; };

  testing::internal::CaptureStdout();
  Edit();
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_NE(GLShader, nullptr);
  const size_t open = out.find("> Load shader\n"), startup = out.find("Temp Shader Startup");
  const size_t close = out.find("< Load shader\n");
  EXPECT_EQ(open, 0u) << out;
  EXPECT_LT(open, startup) << out;
  EXPECT_LT(startup, close) << out;
  EXPECT_EQ(Textures, nullptr);
  EXPECT_EQ(Particles, nullptr);
  Pixels first = Read();
  EXPECT_EQ(Count(first, magenta), 0);
  EXPECT_GT(Count(first, orange), 100);

  testing::internal::CaptureStdout();
  Edit();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // loaded once
  Pixels second = Read();
  EXPECT_GT(Count(second, magenta), 100);
  EXPECT_EQ(Count(second, orange), 0);

  // Empty paths: no program, nothing printed, the models still drawn.
  GLShader.reset();
  GLFragShader.clear();
  testing::internal::CaptureStdout();
  Edit();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(GLShader, nullptr);
  EXPECT_GT(Count(Read(), orange), 100);
}

// ---- What a frame shows and leaves ------------------------------------------------

TEST_F(ViewGL, ReloadGuardDrawsAndWritesNothing) {
  GLReloading = 1;
  GLWindPower = 2;
  SetWind(45, 10, 1);
  glViewport(1, 2, 3, 4);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  Edit();
  EXPECT_FLOAT_EQ(GLWindDir, 45);
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ((std::array<GLint, 4>{vp[0], vp[1], vp[2], vp[3]}), (std::array<GLint, 4>{1, 2, 3, 4}));
  glViewport(0, 0, kViewW, kViewH);
  EXPECT_EQ(Count(Read(), [](int r, int g, int b) { return r == 0 && g == 0 && b == 255; }),
            kViewW * kViewH);
}

TEST_F(ViewGL, FrameLeavesTheCornerViewportAndDepthTestOff) {
  GLWindPower = 2;
  // The canvas's corner as the platform's selection left it in the viewport.
  glViewport(7, 5, kViewW, kViewH);
  Edit();
  GLint vp[4], mode = 0;
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ((std::array<GLint, 4>{vp[0], vp[1], vp[2], vp[3]}), (std::array<GLint, 4>{7, 5, 60, 60}));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  EXPECT_FLOAT_EQ(GLWindZ, 2);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ViewGL, FrameShowsTheOrbitSetBeforeIt) {
  Square(0.5f, 0, 0.3f, ModelData.AddColori(250, 0, 0, 255));
  const auto frame = [&](float turn, int times) {
    nFullrot->y = turn;
    for (int i = 0; i < times; ++i) Edit();
    glViewport(0, 0, kViewW, kViewH);
    return Read();
  };
  const Pixels steady = frame(120, 2);
  const Pixels before = frame(30, 2);
  ASSERT_NE(before, steady);
  EXPECT_EQ(frame(120, 1), steady);  // the first frame after the turn already shows it
}

TEST_F(ViewGL, SelectionMarksGoToEveryModelWhenSelectMatches) {
  CurrentPick = 2;  // outlines of selected faces
  BackgroundGrid = 0;
  const int grey = ModelData.AddColori(90, 90, 90, 255);
  const int left = Square(-1, 0, 0.6f, grey), right = Square(1, 0, 0.6f, grey);
  for (int m : {left, right})
    for (int f = Models[size_t(m)]->FaceStart; f <= Models[size_t(m)]->FaceEnd; ++f)
      FaceSelect[f].v1 = FaceSelect[f].v2 = FaceSelect[f].v3 = 1;
  nFullrot->x = -40;
  nFullrot->y = 0;
  const auto yellow = [](int r, int g, int b) { return r > 200 && g > 200 && b < 80; };
  const auto marks = [&](int model, int select, int half) {
    Edit(model, select, 2, 2.5f);
    glViewport(0, 0, kViewW, kViewH);
    return Count(Read(), yellow, half);
  };
  EXPECT_GT(marks(left, left, -1), 20);
  EXPECT_GT(marks(left, left, 1), 20);  // not only the selected model
  EXPECT_EQ(marks(left, right, -1), 0);
  EXPECT_EQ(marks(left, right, 1), 0);
}

TEST_F(ViewGL, HighlightedAxesDrawSolid) {
  BackgroundGrid = 0;
  // The pixels of each axis colour: the corner axes always, the gizmo's
  // axes as outlines or, highlighted, as filled faces (other pixels).
  const auto axes = [&](TVertex highlight, int gizmo) {
    Edit(-1, -2, 2, 1, highlight, gizmo);
    glViewport(0, 0, kViewW, kViewH);
    const Pixels p = Read();
    return std::array<int, 3>{Count(p, [](int r, int g, int b) { return r > 240 && g < 30 && b < 30; }),
                              Count(p, [](int r, int g, int b) { return g > 240 && r < 30 && b < 30; }),
                              Count(p, [](int r, int g, int b) { return b > 240 && r < 30 && g < 30; })};
  };
  const std::array<int, 3> corner = axes({2, 2, 2}, 0), wire = axes({0, 0, 0}, 1);
  const std::array<int, 3> solid = axes({2, 0, 2}, 1);
  for (int k = 0; k < 3; ++k) EXPECT_GT(wire[k], corner[k] + 10) << k;
  EXPECT_NEAR(solid[1], wire[1], 3);  // the z axis crosses the y axis in other pixels
  EXPECT_GT(std::abs(solid[0] - wire[0]), 10);
  EXPECT_GT(std::abs(solid[2] - wire[2]), 10);
  EXPECT_EQ(axes({2.0001f, 0, 1.9999f}, 1), wire);  // exactly 2.0 only
}

// ---- Particles and textures ----------------------------------------------------------

TEST_F(ViewGL, ParticlePassesWalkThePoolsOnceTheSheetIsSet) {
  FakeClock clock(10000);
  const std::string dir = TestTempDir();
  TPixmap sheet(8, 8, PixelFormat::RGBA8);
  sheet.pixels.assign(8 * 8 * 4, 255);
  ASSERT_TRUE(SavePixmapPNG(sheet, dir + "sheet.png"));
  const int emitter = BuildMesh({{0, 0, 0}}, {}, MODEL_STORM);
  Models[size_t(emitter)]->StormDefs = std::make_unique<TStormDefine>();

  testing::internal::CaptureStdout();
  for (int p = 0; p < 4; ++p) {
    Storm[size_t(p)] = std::make_shared<TStorm>();
    Storm[size_t(p)]->init(10);
  }
  Storm[0]->Add(emitter, 0, 0, 0, 0, 1);  // never expires
  const int gone = Storm[1]->Add(emitter, 50, 0, 0, 0, 1);
  Storm[3]->Add(emitter, 0, 0, 0, 0, 1);
  testing::internal::GetCapturedStdout();
  for (auto& pool : Storm) pool->oldtime = 10000;
  clock.Set(10100);

  // No sprite sheet image: the pools are not walked.
  Edit();
  EXPECT_EQ(Storm[1]->Head, gone);
  EXPECT_EQ(Storm[1]->oldtime, 10000);

  ParticleMapImage = LoadDrawImage(dir + "sheet.png");
  ASSERT_NE(ParticleMapImage, nullptr);
  ParticleMapName = dir + "sheet.png";
  testing::internal::CaptureStdout();
  Edit();
  Edit();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("-- New textures name=" + ParticleMapName), out.rfind("-- New textures name="))
      << out;
  ASSERT_NE(Particles, nullptr);
  EXPECT_NE(Particles->Texture[0], nullptr);
  EXPECT_EQ(Storm[1]->Head, -1);  // expired and removed
  EXPECT_NE(Storm[0]->Head, -1);  // life 0 never expires
  for (int p : {0, 1, 3}) {
    EXPECT_EQ(Storm[size_t(p)]->oldtime, 10100) << p;
    EXPECT_EQ(Storm[size_t(p)]->Locked, 0) << p;
  }
  EXPECT_EQ(Storm[2]->oldtime, 10000);  // empty: not walked

  // An emission every frame renews oldtime; the walk still steps by the
  // time since the last walk: 200 ms at 0.01 a millisecond moves by 2.
  const int mover = Storm[2]->Add2(0, 0, 1, emitter, 0, 0, 0, 0, 0.01f, 0, 0, 0, 0, 0, 0, 0, 1,
                                   1, 1, 1, 1);
  Edit();  // first walk of pool 2
  const float x0 = Storm[2]->particle[size_t(mover)].x;
  clock.Set(10300);
  Storm[2]->oldtime = 10300;
  Edit();
  EXPECT_NEAR(Storm[2]->particle[size_t(mover)].x - x0, 2, 1e-4);
}

TEST_F(ViewGL, TextureMapReloadsOnANewNameAndReleasesTheOld) {
  UseUniformProgram();
  const std::string dir = TestTempDir();
  TPixmap atlas(4, 4, PixelFormat::RGBA8);
  atlas.pixels.assign(4 * 4 * 4, 200);
  ASSERT_TRUE(SavePixmapPNG(atlas, dir + "a.png"));
  ASSERT_TRUE(SavePixmapPNG(atlas, dir + "b.png"));
  TextureMapImage = LoadDrawImage(dir + "a.png");
  TextureImageName = dir + "a.png";
  TextureMapXRes = 8;
  TextureMapYRes = 5;
  testing::internal::CaptureStdout();
  Edit();
  ASSERT_NE(Textures, nullptr);
  ASSERT_NE(Textures->Texture[0], nullptr);
  const GLuint first = GLuint(Textures->Texture[0]->name);
  Edit();  // same name: kept
  EXPECT_EQ(GLuint(Textures->Texture[0]->name), first);
  EXPECT_FLOAT_EQ(Uniform1("TMapWidth"), 8);
  EXPECT_FLOAT_EQ(Uniform1("TMapHeight"), 5);

  TextureImageName = dir + "b.png";
  Edit();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(DebugTextureName, dir + "b.png");
  EXPECT_FALSE(glIsTexture(first));
  TextureImageName.clear();
  DebugTextureName.clear();
  TextureMapXRes = 42;
  TextureMapYRes = 27;
}

TEST_F(ViewGL, TestViewAndTextureEdges) {
  BackgroundGrid = 0;
  const int model = Square(0, 0, 1.5f, ModelData.AddColori(0, 0, 255, 255));
  TestGL3d(model, canvas, 2, 0, 1, 30);
  EXPECT_GT(Count(Read(), [](int r, int g, int b) { return b > 200 && r < 60 && g < 60; }), 50);
  TestGL3d(-1, canvas, 2, 0, 1, 30);  // names no model: background and grid only
  EXPECT_EQ(Count(Read(), [](int r, int g, int b) { return b > 200 && r < 60 && g < 60; }), 0);

  TPixmap pixels(2, 2, PixelFormat::RGBA8);
  pixels.pixels.assign(16, 255);
  DrawImagePtr image = LoadDrawImage(pixels);
  ASSERT_NE(image, nullptr);
  SetTextureRepeat(image.get());
  GLint s = 0, t = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &t);
  EXPECT_EQ(s, GL_CLAMP_TO_EDGE);
  EXPECT_EQ(t, GL_CLAMP_TO_EDGE);
  EXPECT_EQ(SetTextureRepeat(nullptr), 0);
}

// ---- The editor's own programs -------------------------------------------------------

TEST_F(ViewGL, EditorProgramsBuildAndTheTempProgramLightsByItsUniforms) {
  for (const char* name : {"edittemp", "editparticle", "editlight"}) {
    TGLShader program;
    const std::string dir = SHADER_SOURCE_DIR;
    program.Load(dir + name + "vert.c", dir + name + "frag.c");
    program.link();
    EXPECT_EQ(program.Error, 0) << name << ": " << program.ErrorMessage;
  }

  // A card facing the viewer under identity matrices, in the temp program.
  GLShader = std::make_unique<TGLShader>();
  GLShader->Load(std::string(SHADER_SOURCE_DIR) + "edittempvert.c",
                 std::string(SHADER_SOURCE_DIR) + "edittempfrag.c");
  ASSERT_NE(GLShader->link(), nullptr) << GLShader->ErrorMessage;
  // set4x, set4w: set 4 as the renderer's material sender packs it (reflect
  // and shine, isLight in w).
  const auto shade = [&](float useLight, float ambient, float lx, float ly, float lz, float set4x = 0,
                         float set4w = 0) {
    glViewport(0, 0, kViewW, kViewH);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GLShader->Enable();
    GLShader->setUniformFloat1("useLight", useLight);
    GLShader->setUniformFloat1("ambientLight", ambient);
    GLShader->setUniformFloat4("lightColor", 1, 1, 1, 1);
    GLShader->setUniformFloat4("lightPos", lx, ly, lz, 1);
    glMultiTexCoord4f(GL_TEXTURE1, 0, 0, -1, 0);
    glMultiTexCoord4f(GL_TEXTURE4, set4x, 0, -1, set4w);
    glColor4f(0.8f, 0.4f, 0.2f, 1);
    glBegin(GL_QUADS);
    glVertex3f(-0.5f, -0.5f, 0);
    glVertex3f(0.5f, -0.5f, 0);
    glVertex3f(0.5f, 0.5f, 0);
    glVertex3f(-0.5f, 0.5f, 0);
    glEnd();
    GLShader->Disable();
    unsigned char p[3];
    glReadPixels(kViewW / 2, kViewH / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
    return int(p[0]);
  };
  EXPECT_NEAR(shade(0, 1, 0, 0, 5), 204, 2);     // unlit: the colour itself
  EXPECT_NEAR(shade(1, 0.3f, 0, 0, 5), 204, 3);  // lit head-on
  EXPECT_NEAR(shade(1, 0.3f, 0, 0, -5), 204, 3);  // from behind: faces show both sides
  EXPECT_NEAR(shade(1, 0.3f, 0, 1000, 0), 61, 3);  // grazing: the ambient share
  const float plain = PackPair(0, 0);               // reflect 0, shine 0
  EXPECT_NEAR(shade(1, 0.3f, 0, 1000, 0, plain), 61, 3);       // a plain material is lit
  EXPECT_NEAR(shade(1, 0.3f, 0, 1000, 0, plain, 1), 204, 2);   // a light keeps its colour
}

}  // namespace
