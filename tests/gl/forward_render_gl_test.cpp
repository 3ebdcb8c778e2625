// The forward shadow-map renderer: when Init runs, the light, the uniforms
// each program sees, the passes' GL state, and a shadow in the final frame.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "gl_test_support.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglrender.h"
#include "source/gl/mglshader.h"

namespace {

// A scene program that darkens what the shadow map hides and uses every
// uniform the renderer sets, and a post program that shows target 0.
const char* kSceneVert = R"(#version 120
uniform vec4 lightPos;
uniform vec4 lightLookat;
varying vec4 shadowCoord;
varying vec4 colour;
void main() {
  gl_Position = ftransform();
  shadowCoord = gl_TextureMatrix[7] * gl_Vertex;
  colour = gl_Color;
  if (lightPos.w < 0.0) colour = lightLookat;
})";
// The margin of 0.002 keeps a lit surface from shadowing itself through depth rounding. A hidden
// floor of 0.8 grey comes out as 0.8 x 0.4 = 0.32. The ShadowTime branch keeps that uniform in
// use, since a linker may drop one that has no effect.
const char* kSceneFrag = R"(#version 120
uniform sampler2D ShadowMap;
uniform float ShadowTime;
varying vec4 shadowCoord;
varying vec4 colour;
void main() {
  vec3 sc = shadowCoord.xyz / shadowCoord.w;
  float lit = texture2D(ShadowMap, sc.xy).r + 0.002 < sc.z ? 0.4 : 1.0;
  if (ShadowTime < 0.0) lit = 0.0;
  gl_FragData[0] = vec4(colour.rgb * lit, 1.0);
  gl_FragData[1] = vec4(0.0);
  gl_FragData[2] = vec4(0.0);
  gl_FragData[3] = vec4(0.0);
  gl_FragData[4] = vec4(0.0);
})";
// gl_Vertex goes out untransformed, so the post quad has to arrive in clip coordinates and the
// matrix stacks have no say.
const char* kPostVert = R"(#version 120
void main() {
  gl_Position = gl_Vertex;
  gl_TexCoord[0] = gl_MultiTexCoord0;
})";
// With a light w of 1 and a small cameraRot the branch is not taken and target 0 shows unchanged.
// It is there so that the three uniforms stay active and can be read back.
const char* kPostFrag = R"(#version 120
uniform sampler2D fbotex0;
uniform vec4 lightPos;
uniform vec4 lightLookat;
uniform vec2 cameraRot;
void main() {
  vec4 c = texture2D(fbotex0, gl_TexCoord[0].xy);
  if (lightPos.w < 0.0 || cameraRot.x > 1000.0) c = lightLookat;
  gl_FragColor = vec4(c.rgb, 1.0);
})";

class ForwardRender : public GLTest {
 protected:
  ForwardRender() : GLTest(128, 128) {}
  void SetUp() override {
    GLTest::SetUp();
    dir_.Write("scenevert.c", kSceneVert);
    dir_.Write("scenefrag.c", kSceneFrag);
    dir_.Write("postvert.c", kPostVert);
    dir_.Write("postfrag.c", kPostFrag);
    // This has to follow GLTest::SetUp, which points ShaderDir at the tree's own shaders and would
    // otherwise undo it.
    ShaderDir = dir_.Dir();
    Camera = new TGLCamera;
  }
  void TearDown() override {
    delete Camera;
    Camera = nullptr;
    GLTest::TearDown();
  }
  TempDir dir_;
};

// Reads the value stored in the linked program, which need not be the current one. An inactive
// name has location -1, for which the zeros of v come back.
std::array<float, 4> Uniform4(TGLShader& shader, const char* name) {
  std::array<float, 4> v{};
  GLhandleARB program = GLhandleARB(shader.ProgramObject);
  glGetUniformfvARB(program, glGetUniformLocationARB(program, name), v.data());
  return v;
}

// Records how often Init did its work.
struct CountingRender : TGLRender {
  int loads = 0;
  int InitShaders(const std::string& scene, const std::string& post) override {
    ++loads;
    return TGLRender::InitShaders(scene, post);
  }
};

TEST_F(ForwardRender, InitRunsOnANewWidthOrASmallerHeight) {
  CountingRender r;
  r.SetFBOShaders("scene", "post");
  // The rows share one renderer, so their order matters. Growing from 800 x 400 to 800 x 600
  // changes nothing and the height stays 400; 300 is smaller and loads again; 640 is a new width
  // and loads although 400 is above 300.
  struct { int w, h, loads, width, height; } steps[] = {
      {800, 400, 1, 800, 400}, {800, 600, 1, 800, 400}, {800, 300, 2, 800, 300},
      {640, 400, 3, 640, 400}, {640, 400, 3, 640, 400}};
  for (auto s : steps) {
    SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
    r.Init(s.w, s.h);
    EXPECT_EQ(s.loads, r.loads);
    EXPECT_EQ(s.width, r.renderWidth);
    EXPECT_EQ(s.height, r.renderHeight);
  }
  // The shadow map is twice the render size each way.
  GLint w = 0, h = 0;
  glBindTexture(GL_TEXTURE_2D, GLuint(depthTextureId));
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(1280, w);
  EXPECT_EQ(800, h);
  EXPECT_EQ(0, Shader->Error);
  EXPECT_EQ(0, PostShader->Error);
}

TEST_F(ForwardRender, TheLightCirclesAnEllipse) {
  TGLRender r;
  // The angle is in degrees: 0 gives the half axis of 50 along x, 90 the one of 25 along z. The
  // cosine of 90 degrees is not exactly zero in floating point, hence the tolerance on x.
  r.lightUpdate(0);
  EXPECT_FLOAT_EQ(50, r.plightX);
  EXPECT_FLOAT_EQ(0, r.plightZ);
  EXPECT_FLOAT_EQ(40, r.plightY);
  r.lightUpdate(90);
  EXPECT_NEAR(0, r.plightX, 1e-5);
  EXPECT_FLOAT_EQ(25, r.plightZ);
}

// Records the GL state each pass hands to drawObjects.
struct PassRecorder : TGLRender {
  struct Seen {
    int pass;
    GLboolean colourWrite[4];
    GLint framebuffer;
    GLboolean depthTest, cull;
    GLint cullFace;
    std::array<float, 16> texture7;
  };
  std::vector<Seen> seen;
  int drawObjects(int pass) override {
    Seen s{};
    s.pass = pass;
    glGetBooleanv(GL_COLOR_WRITEMASK, s.colourWrite);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &s.framebuffer);
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    s.cull = glIsEnabled(GL_CULL_FACE);
    glGetIntegerv(GL_CULL_FACE_MODE, &s.cullFace);
    // A texture matrix query answers for the active unit, so unit 7 must be selected first.
    glActiveTexture(GL_TEXTURE7);
    glGetFloatv(GL_TEXTURE_MATRIX, s.texture7.data());
    seen.push_back(s);
    if (pass == 0) {  // green over the whole G-buffer
      // With both matrices at identity the rectangle from -1 to 1 fills clip space; the pushes and
      // pops give the renderer its own matrices back.
      glMatrixMode(GL_PROJECTION);
      glPushMatrix();
      glLoadIdentity();
      glMatrixMode(GL_MODELVIEW);
      glPushMatrix();
      glLoadIdentity();
      glColor4f(0, 1, 0, 1);
      glRectf(-1, -1, 1, 1);
      glPopMatrix();
      glMatrixMode(GL_PROJECTION);
      glPopMatrix();
      glMatrixMode(GL_MODELVIEW);
      glColor4f(1, 0, 1, 1);  // the debug tiles show the current colour
    }
    return 0;
  }
  // The debug tiles are on the window before the post quad is drawn.
  unsigned tilePixel = 0, leftPixel = 0;
  // Borrowed from the fixture; it must be set before DisplayFBO, because DisplayHUD reads pixels
  // through it.
  TestGLContext* context = nullptr;
  int DisplayHUD() override {
    tilePixel = context->ReadPixel(120, 8);
    leftPixel = context->ReadPixel(40, 8);
    return 0;
  }
};

TEST_F(ForwardRender, PassesSeeTheirStateAndTheProgramsTheirLight) {
  PassRecorder r;
  r.context = &context_;
  r.SetFBOShaders("scene", "post");
  r.Init(128, 128);
  r.lightUpdate(0);
  glClearColor(0, 0, 0, 1);
  r.DisplayFBO();
  ASSERT_EQ(2u, r.seen.size());

  const PassRecorder::Seen& shadow = r.seen[0];
  EXPECT_EQ(1, shadow.pass);
  for (GLboolean w : shadow.colourWrite) EXPECT_EQ(GL_FALSE, w);
  EXPECT_EQ(depthFBOID, shadow.framebuffer);
  EXPECT_EQ(GL_FALSE, shadow.cull);
  EXPECT_NE(1.0f, shadow.texture7[0]);  // bias x light projection x light view

  const PassRecorder::Seen& fill = r.seen[1];
  EXPECT_EQ(0, fill.pass);
  for (GLboolean w : fill.colourWrite) EXPECT_EQ(GL_TRUE, w);
  EXPECT_EQ(r.fbo.fb[0], fill.framebuffer);
  EXPECT_EQ(GL_TRUE, fill.depthTest);
  EXPECT_EQ(GL_TRUE, fill.cull);
  EXPECT_EQ(GL_BACK, fill.cullFace);

  // At angle 0 the light is at x 50. The scene program is expected to get x negated, the post
  // program x as it is.
  EXPECT_EQ((std::array<float, 4>{-50, 40, 0, 1}), Uniform4(*Shader, "lightPos"));
  EXPECT_EQ((std::array<float, 4>{50, 40, 0, 1}), Uniform4(*PostShader, "lightPos"));
  EXPECT_TRUE(Near(Split(r.tilePixel), {255, 0, 255, 255}, 2));
  EXPECT_TRUE(Near(Split(r.leftPixel), {0, 0, 0, 255}, 2));
  Rgba8 shown = Split(context_.ReadPixel(40, 8));  // the post quad came after
  // Green is 255 where lit and 0.4 x 255 = 102 where the shadow test darkens it, so the bound of
  // 50 holds for both.
  EXPECT_GT(shown.g, 50);
  EXPECT_LT(shown.r, 10);

  Camera->CameraXRot = 90;
  r.RenderToScreen();
  std::array<float, 4> rot{};
  GLhandleARB post = GLhandleARB(PostShader->ProgramObject);
  glGetUniformfvARB(post, glGetUniformLocationARB(post, "cameraRot"), rot.data());
  EXPECT_EQ(0, rot[0]);
  EXPECT_EQ(0, rot[1]);
  EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

// A red box standing on a grey floor, lit from the side.
struct BoxScene : TGLRender {
  // When false the box is left out of pass 1 alone; pass 0 still draws it, so two frames differ
  // just in the shadow.
  bool castShadow = true;
  int drawObjects(int pass) override {
    glBegin(GL_QUADS);
    glColor4f(0.8f, 0.8f, 0.8f, 1);
    glVertex3f(-8, 0, -8);
    glVertex3f(-8, 0, 8);
    glVertex3f(8, 0, 8);
    glVertex3f(8, 0, -8);
    glEnd();
    if (pass == 1 && !castShadow) return 0;
    glColor4f(1, 0, 0, 1);
    const float s = 1, h = 3;
    // Each face is wound counter-clockwise seen from outside, like the floor seen from above. Pass
    // 0 culls back faces, so a reversed face would vanish from the picture.
    const float faces[6][4][3] = {
        {{-s, h, -s}, {-s, h, s}, {s, h, s}, {s, h, -s}},   {{-s, 0, s}, {s, 0, s}, {s, h, s}, {-s, h, s}},
        {{s, 0, -s}, {-s, 0, -s}, {-s, h, -s}, {s, h, -s}}, {{s, 0, s}, {s, 0, -s}, {s, h, -s}, {s, h, s}},
        {{-s, 0, -s}, {-s, 0, s}, {-s, h, s}, {-s, h, -s}}, {{-s, 0, -s}, {s, 0, -s}, {s, 0, s}, {-s, 0, s}}};
    glBegin(GL_QUADS);
    for (const auto& f : faces)
      for (const auto& v : f) glVertex3f(v[0], v[1], v[2]);
    glEnd();
    return 0;
  }
};

// Pixels of the floor in shadow: grey at 0.4 of the lit floor.
int ShadowPixels(TestGLContext& context) {
  // Sampling 64 x 64 points means a count of 30 stands for about 120 pixels. The 82 is 0.8 x 0.4 x
  // 255 = 81.6 rounded; a shadowed red face has no green or blue and is not counted.
  int n = 0;
  for (int y = 0; y < 128; y += 2)
    for (int x = 0; x < 128; x += 2)
      if (Near(Split(context.ReadPixel(x, y)), {82, 82, 82, 255}, 6)) ++n;
  return n;
}

TEST_F(ForwardRender, TheBoxCastsAShadowOnTheFloor) {
  BoxScene r;
  r.SetFBOShaders("scene", "post");
  r.SetDebugOn(0);
  r.Init(128, 128);
  r.plightX = 20;
  r.plightY = 30;
  r.plightZ = 0;
  Camera->SetEye(0, 14, 14);
  Camera->SetLookat(0, 0, 0);
  // The first frame is the control: with no box in the shadow map, a count of 0 shows that the
  // floor does not darken itself.
  r.castShadow = false;
  r.DisplayFBO();
  EXPECT_EQ(0, ShadowPixels(context_));
  EXPECT_TRUE(Near(Split(context_.ReadPixel(10, 100)), {204, 204, 204, 255}, 3));  // lit floor
  r.castShadow = true;
  r.DisplayFBO();
  EXPECT_GT(ShadowPixels(context_), 30);
  EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

}  // namespace
