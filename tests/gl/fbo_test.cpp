/*
 * Checks the deferred renderer's off-screen targets by making them in a live GL context and asking
 * GL what it holds. A TFBOTexture owns five colour textures and a depth-stencil texture, a
 * TFBOBuffer attaches such a set to its framebuffer and routes the draw buffers, and shaders
 * either write the targets or sample them afterwards. Create has to run before a set is bound, and
 * a program has to be enabled before textures are bound to its samplers. The last test covers the
 * shadow map, whose texture and framebuffer names are kept in globals.
 */
#include "source/gl/mglfbo.h"

#include "gl_test_support.h"
#include "source/gl/mglshader.h"

namespace {

class GBuffer : public GLTest {
 protected:
  // Reads a property of mip level 0 and leaves the texture bound on the active unit.
  GLint Level(GLuint texture, GLenum what) {
    GLint v = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, what, &v);
    return v;
  }
  GLint Param(GLuint texture, GLenum what) {
    GLint v = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, what, &v);
    return v;
  }
  // Asks about the framebuffer bound at the moment, so the one under test must be bound first. A
  // result of 0 means nothing is attached, while -1 means the query wrote no answer.
  GLint Attached(GLenum attachment) {
    GLint name = -1;
    glGetFramebufferAttachmentParameterivEXT(GL_FRAMEBUFFER_EXT, attachment,
                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT, &name);
    return name;
  }
  // A linked program from two sources (progress lines swallowed).
  void Build(TGLShader& shader, const std::string& vertex, const std::string& fragment) {
    // A failed ASSERT here ends only this helper, and the calling test runs on.
    CaptureLines([&] { shader.Compile(vertex, fragment)->link(); });
    ASSERT_EQ(shader.Error, 0) << shader.ErrorMessage;
  }
};

TEST_F(GBuffer, TargetsHaveTheirFormatsAndTheCanvasSize) {
  TFBOTexture set;
  set.Init(64, 48);
  const GLint formats[5] = {GL_RGBA8, GL_RGBA32F_ARB, GL_RGBA16F_ARB, GL_RGBA8, GL_RGBA8};
  std::vector<GLuint> all;
  for (int i = 0; i < 5; i++) all.push_back(GLuint(set.texture_ids[i]));
  all.push_back(GLuint(set.depthBuffer));
  // Indices 0 to 4 are the colour targets and index 5 is the depth-stencil texture, which shares
  // their size and sampling settings. GL's default minifying filter needs mipmaps, so a texture
  // with level 0 alone would be incomplete without GL_LINEAR.
  for (size_t i = 0; i < all.size(); i++) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(glIsTexture(all[i]));
    EXPECT_EQ(Level(all[i], GL_TEXTURE_INTERNAL_FORMAT), i < 5 ? formats[i] : GL_DEPTH24_STENCIL8_EXT);
    EXPECT_EQ(Level(all[i], GL_TEXTURE_WIDTH), 64);
    EXPECT_EQ(Level(all[i], GL_TEXTURE_HEIGHT), 48);
    EXPECT_EQ(Param(all[i], GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(Param(all[i], GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(Param(all[i], GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(Param(all[i], GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
  }
  // A second Init replaces the set and gives the first one back.
  set.Init(32, 16);
  // GL may hand out a freed name again, so this holds only while the names of the new set differ
  // from the old ones.
  for (GLuint old : all) EXPECT_FALSE(glIsTexture(old));
  EXPECT_EQ(Level(GLuint(set.texture_ids[1]), GL_TEXTURE_WIDTH), 32);
}

TEST_F(GBuffer, ProgramWritesFiveValuesIntoFiveTargets) {
  TFBOBuffer fbo;
  std::vector<std::string> lines = CaptureLines([&] { fbo.Create(); });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Maximum color buffers supported by your gfx card : " +
                          std::to_string(fbo.colorBuffers.size()));
  // Fatal, because the rest of the test uses attachments 0 to 4.
  ASSERT_GE(fbo.colorBuffers.size(), 5u);
  TFBOTexture set;
  set.Init(64, 48);
  TGLShader program;
  // The values tell the formats apart. Those for targets 1 and 2 lie outside 0 to 1, so an 8-bit
  // target would clamp them. 1000.125 needs the 32-bit float target, as half floats step by 0.5 at
  // that size, while 2.5, -1.5, 300 and 0.25 are exact in 16 bits. The remaining outputs use just
  // 0 and 1, which become bytes 0 and 255 without rounding.
  Build(program, "#version 120\nvoid main() { gl_Position = gl_Vertex; }\n",
        "#version 120\nvoid main() {\n"
        "  gl_FragData[0] = vec4(1.0, 0.0, 0.0, 1.0);\n"
        "  gl_FragData[1] = vec4(3.5, -2.25, 1000.125, 0.5);\n"
        "  gl_FragData[2] = vec4(2.5, -1.5, 300.0, 0.25);\n"
        "  gl_FragData[3] = vec4(0.0, 1.0, 0.0, 1.0);\n"
        "  gl_FragData[4] = vec4(0.0, 0.0, 1.0, 0.0);\n}\n");

  fbo.bindTextureArray(set);
  // ImageCount is the index of the last target in use, not a count: five targets give 4.
  EXPECT_EQ(fbo.ImageCount, 4);
  EXPECT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), GLenum(GL_FRAMEBUFFER_COMPLETE_EXT));
  // gl_FragData[i] goes to draw buffer i, so each buffer must name the attachment of the same
  // index.
  for (int i = 0; i < 5; i++) {
    GLint buffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER0 + i, &buffer);
    EXPECT_EQ(buffer, GL_COLOR_ATTACHMENT0_EXT + i);
  }
  program.Enable();
  fbo.RenderScreenQuad(1.0f);
  program.Disable();

  EXPECT_TRUE(Near(ReadAttachmentByte(0, 10, 10), {255, 0, 0, 255}, 0));
  EXPECT_EQ(ReadAttachmentFloat(1, 10, 10), (std::vector<float>{3.5f, -2.25f, 1000.125f, 0.5f}));
  EXPECT_EQ(ReadAttachmentFloat(2, 10, 10), (std::vector<float>{2.5f, -1.5f, 300.0f, 0.25f}));
  EXPECT_TRUE(Near(ReadAttachmentByte(3, 10, 10), {0, 255, 0, 255}, 0));
  EXPECT_TRUE(Near(ReadAttachmentByte(4, 10, 10), {0, 0, 255, 0}, 0));

  // Back to the window: colour targets detached, depth-stencil kept.
  fbo.unbind();
  GLint bound = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
  EXPECT_EQ(bound, 0);
  // Attachment queries need the framebuffer bound again after unbind has returned to the window.
  fbo.BindBuffer();
  EXPECT_EQ(Attached(GL_DEPTH_STENCIL_ATTACHMENT), set.depthBuffer);
  for (int i = 0; i < 5; i++) EXPECT_EQ(Attached(GL_COLOR_ATTACHMENT0_EXT + i), 0);
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GBuffer, NegativeIdCutsTheSetAndUnboundSetsAttachNothing) {
  TFBOBuffer fbo;
  CaptureLines([&] { fbo.Create(); });
  TFBOTexture set;
  set.Init(16, 16);
  // Kept aside because the -1 below overwrites the only copy in the set.
  int32_t third = set.texture_ids[2];
  set.texture_ids[2] = -1;
  fbo.bindTextureArray(set);
  // The scan stops at the first negative name, so index 1 is the last one used. Target 3 has a
  // valid texture but stays detached, as it comes after the cut.
  EXPECT_EQ(fbo.ImageCount, 1);
  EXPECT_EQ(Attached(GL_COLOR_ATTACHMENT0_EXT + 1), set.texture_ids[1]);
  EXPECT_EQ(Attached(GL_COLOR_ATTACHMENT0_EXT + 3), 0);
  GLint buffer = 0;
  glGetIntegerv(GL_DRAW_BUFFER2, &buffer);
  EXPECT_EQ(buffer, GL_NONE);
  fbo.unbind();
  set.texture_ids[2] = third;

  TFBOTexture empty;  // never made: name 0 everywhere, still five draw buffers
  // Zero is not negative, so the scan passes all five entries. Attaching name 0 detaches whatever
  // was there.
  fbo.bindTextureArray(empty);
  EXPECT_EQ(fbo.ImageCount, 4);
  for (int i = 0; i < 5; i++) EXPECT_EQ(Attached(GL_COLOR_ATTACHMENT0_EXT + i), 0);
  fbo.unbind();

  // bindTexture outside 0 to 4 does nothing.
  fbo.bindTexture(set, 5);
  // The unbind above left the window bound, so a binding of 0 shows that the call returned without
  // touching the framebuffer.
  GLint bound = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
  EXPECT_EQ(bound, 0);
}

TEST_F(GBuffer, DeferredBindingPutsTargetIOnUnitI) {
  TFBOTexture set;
  set.Init(8, 8);
  TGLShader program;
  std::string samplers, sum;
  // The shader samples all five textures because the linker may drop an unused uniform, which
  // would then have no location to query.
  for (int i = 0; i < 5; i++) {
    samplers += "uniform sampler2D fbotex" + std::to_string(i) + ";\n";
    sum += " + texture2D(fbotex" + std::to_string(i) + ", vec2(0.5))";
  }
  Build(program, "#version 120\nvoid main() { gl_Position = gl_Vertex; }\n",
        "#version 120\n" + samplers + "void main() { gl_FragColor = vec4(0.0)" + sum + "; }\n");
  program.Enable();
  set.BindDeferredTextures(program);
  GLint active = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  // The call leaves the last unit it used active, so later texture calls act on unit 4 until
  // another is chosen.
  EXPECT_EQ(active, GL_TEXTURE4);
  for (int i = 0; i < 5; i++) {
    GLint unit = -1, bound = 0;
    glGetUniformiv(GLuint(program.ProgramObject),
                   program.GetUniformLocation("fbotex" + std::to_string(i)), &unit);
    EXPECT_EQ(unit, i);
    // The 2D binding is kept per unit, so each unit has to be made active before it is read.
    glActiveTexture(GL_TEXTURE0 + i);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, set.texture_ids[i]);
  }
  EXPECT_EQ(program.Error, 0);
  program.Disable();
}

TEST_F(GBuffer, SingleTargetBindsOnTheNamedUnitOrUnitZero) {
  TFBOSingle single;
  single.Init(8, 8);
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  TGLShader program;
  Build(program, "#version 120\nvoid main() { gl_Position = gl_Vertex; }\n",
        "#version 120\nuniform sampler2D def0;\n"
        "void main() { gl_FragColor = texture2D(def0, vec2(0.5)); }\n");
  program.Enable();
  // Unit 3 lies within 0 to 7 and becomes active itself; 9 is beyond that range, so unit 0 is made
  // active.
  for (int unit : {3, 9}) {
    single.BindToShader(program, unit);
    GLint active = 0, value = -1;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glGetUniformiv(GLuint(program.ProgramObject), program.GetUniformLocation("def0"), &value);
    EXPECT_EQ(active, GLint(GL_TEXTURE0) + (unit <= 7 ? unit : 0));
    EXPECT_EQ(value, unit);
  }
  program.Disable();
  glActiveTexture(GL_TEXTURE0);
}

TEST_F(GBuffer, ShadowMapIsRatioTimesTheSizeAndTheTextureMatrixIsBiasProjectionView) {
  generateDepthTexture(64, 48, 2);
  EXPECT_EQ(Level(GLuint(depthTextureId), GL_TEXTURE_WIDTH), 128);
  EXPECT_EQ(Level(GLuint(depthTextureId), GL_TEXTURE_HEIGHT), 96);
  // Saved now because the second generateDepthTexture call overwrites the global.
  int firstTexture = depthTextureId;
  // A line is printed only when the framebuffer is not complete, so silence is the sign of
  // success.
  auto lines = CaptureLines([] { generateDepthFBO(depthTextureId); });
  EXPECT_TRUE(lines.empty());  // complete
  EXPECT_TRUE(glIsFramebufferEXT(GLuint(depthFBOID)));
  generateDepthTexture(8, 8, 1);  // a new map gives the old one back
  EXPECT_FALSE(glIsTexture(GLuint(firstTexture)));

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glScaled(2, 2, 2);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslated(1, 2, 3);
  // Reads the projection and modelview set just above, so both must be in place before the call.
  // The bias halves and adds 0.5, turning clip coordinates of -1 to 1 into texture coordinates of
  // 0 to 1.
  setTextureMatrix(7);
  GLint mode = 0, active = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  EXPECT_EQ(mode, GL_MODELVIEW);
  EXPECT_EQ(active, GL_TEXTURE7);
  GLdouble m[16];
  // Each unit has its own texture matrix, and this reads the one of unit 7, which the call left
  // active.
  glGetDoublev(GL_TEXTURE_MATRIX, m);
  // bias x scale 2 x translate (1, 2, 3): diagonal 1, translation 0.5 + (2, 4, 6) / 2
  const GLdouble expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1.5, 2.5, 3.5, 1};
  for (int i = 0; i < 16; i++) EXPECT_DOUBLE_EQ(m[i], expected[i]) << i;
  // Puts unit 0 back so that later texture calls do not land on unit 7.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace
