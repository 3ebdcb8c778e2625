/*
 * Takes shader pairs from files on disk through compiling, linking, setting uniforms, error
 * reporting, reloading and destruction, in a live GL context. The tests write their sources to a
 * temporary folder, then compare the returned pointers, the printed lines and the shader's error
 * fields. Load comes before link, and uniforms are set on a linked program between Enable and
 * Disable. The error fields outlive the step that set them, so ErrorReport can print a failure
 * long after it happened.
 */
#include "source/gl/mglshader.h"

#include <unistd.h>

#include "gl_test_support.h"

namespace {

const char* const kVertex =
    "#version 120\nvoid main() { gl_Position = ftransform(); }\n";
// Both uniforms feed the colour, which keeps them active after linking. GLSL compilers may drop an
// unused uniform, and its location would then be -1.
const char* const kFragment =
    "#version 120\nuniform float level;\nuniform int steps;\n"
    "void main() { gl_FragColor = vec4(level, float(steps), 0.0, 1.0); }\n";

class GLShader : public GLTest {
 protected:
  TempDir dir_;
};

TEST_F(GLShader, GoodPairLoadsCompilesAndLinksWithItsProgressLines) {
  dir_.Write("okvert.c", kVertex);
  dir_.Write("okfrag.c", kFragment);
  TGLShader shader;
  TGLShader* loaded = nullptr;
  auto lines = CaptureLines([&] { loaded = shader.Load(dir_.Path("okvert.c"), dir_.Path("okfrag.c")); });
  EXPECT_EQ(loaded, &shader);
  EXPECT_EQ(shader.Error, 0);
  // -1 means that no stage has failed. The failing tests below expect 0 for the vertex stage, 1
  // for the fragment stage, 2 for linking and 3 for a uniform.
  EXPECT_EQ(shader.ErrorShader, -1);
  // The order matters: both files are read before the program object is created, so an unreadable
  // file leaves no GL object behind.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Loading vertex file " + dir_.Path("okvert.c"),
                       "Loading fragment file " + dir_.Path("okfrag.c"),
                       " compile Create ProgramObject", "loading vertex...",
                       "compiling vertex...", "loading fragment...", "compiling fragment...",
                       "compile ok"}));

  TGLShader* linked = nullptr;
  lines = CaptureLines([&] { linked = shader.link(); });
  EXPECT_EQ(linked, &shader);
  // GL chooses the program's number, so the expected line is built from ProgramObject.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "  Linking\xE2\x80\xA6 Program=" + std::to_string(shader.ProgramObject),
                       "link 2", " Shader linked OK"}));
  EXPECT_TRUE(glIsProgram(GLuint(shader.ProgramObject)));

  // GL's uniform setters act on the program in use, so Enable has to come first. The queries below
  // name their program instead.
  shader.Enable();
  EXPECT_EQ(shader.setUniformFloat1("level", 0.25f), 1);
  EXPECT_EQ(shader.setUniformInt1("steps", 3), 1);
  GLfloat level = 0;
  GLint steps = 0;
  glGetUniformfv(GLuint(shader.ProgramObject), shader.GetUniformLocation("level"), &level);
  glGetUniformiv(GLuint(shader.ProgramObject), shader.GetUniformLocation("steps"), &steps);
  // 0.25 is exact in binary, so no tolerance is needed.
  EXPECT_EQ(level, 0.25f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(shader.Error, 0);
  shader.Disable();
  EXPECT_EQ(TGLShader::CheckCompability(), 1);
}

TEST_F(GLShader, FailedStepsAreRecordedAndReported) {
  const std::string good = kFragment;
  const struct {
    const char* name;
    std::string vertex, fragment;
    int errorShader;
    const char* firstLine;
    bool compiles;
  } cases[] = {
      {"vertex", "#version 120\nvoid main() { gl_Position = nothing; }\n", good, 0,
       "Error in vertex shader. Line ", false},
      {"fragment", kVertex, "#version 120\nvoid main() { gl_FragColor = 1.0 +; }\n", 1,
       "Error in fragment shader. Line ", false},
      // Compiles, but the declared helper is never defined anywhere.
      {"link", "#version 120\nvec4 helper();\nvoid main() { gl_Position = helper(); }\n", good,
       2, "Error in linking vertex and fragment shaders. Line ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write("vert.c", c.vertex);
    dir_.Write("frag.c", c.fragment);
    TGLShader shader;
    TGLShader* loaded = nullptr;
    auto lines = CaptureLines([&] { loaded = shader.Load(dir_.Path("vert.c"), dir_.Path("frag.c")); });
    EXPECT_EQ(loaded, &shader);  // Load hands back the shader whatever the compile did
    bool fragmentCompiled = std::find(lines.begin(), lines.end(), "compiling fragment...") != lines.end();
    // A vertex failure ends the compile before the fragment source is tried, so this line is
    // missing in the first case only.
    EXPECT_EQ(fragmentCompiled, c.errorShader != 0);
    // The state after Load alone: 1 for the two sources that don't compile, 0 for the link case,
    // whose failure only link() can record.
    EXPECT_EQ(shader.Error, c.compiles ? 0 : 1);
    if (c.compiles) {
      lines = CaptureLines([&] { EXPECT_EQ(shader.link(), nullptr); });
      // A failed link ends on this line, where the good pair prints "link 2" and then the OK line.
      EXPECT_EQ(lines.back(), "link 3");
    }
    EXPECT_EQ(shader.Error, 1);
    EXPECT_EQ(shader.ErrorShader, c.errorShader);
    if (!c.compiles) {
      // The bad statement stands on the second line of both broken sources, below #version. The
      // link case is left out, as a linker's log need not give a line.
      EXPECT_EQ(shader.ErrorLine, 2);
    }
    // The driver's message whole, not cut at its front.
    EXPECT_NE(shader.ErrorMessage.find("error"), std::string::npos) << shader.ErrorMessage;
    // Two lines naming the files, the message keeping any later lines of
    // the driver's log.
    const std::string files = c.errorShader == 0   ? dir_.Path("vert.c")
                              : c.errorShader == 1 ? dir_.Path("frag.c")
                                                   : dir_.Path("vert.c") + " and " + dir_.Path("frag.c");
    // Compared as one text, since a message may hold line breaks of its own. The number comes from
    // the shader because the link case has no line fixed in advance.
    EXPECT_EQ(CaptureText([&] { shader.ErrorReport(); }),
              c.firstLine + std::to_string(shader.ErrorLine) + " of " + files + "\n - " + shader.ErrorMessage + "\n");
  }
}

TEST_F(GLShader, UnreadableFileFailsItsStage) {
  dir_.Write("okvert.c", kVertex);
  dir_.Write("okfrag.c", kFragment);
  dir_.Write("empty.c", "");
  // Past the shaders' ceiling of 4 MB, sparse: it is refused before it is read.
  dir_.Write("huge.c", kFragment);
  // 4 << 20 is 4194304, so one byte more is the smallest size that must be refused.
  ASSERT_EQ(truncate(dir_.Path("huge.c").c_str(), off_t((4 << 20) + 1)), 0);
  const struct {
    std::string vertex, fragment;
    int stage;
    // Each file is announced before it is read, so a bad vertex file leaves one progress line and
    // a bad fragment file two.
    size_t progressLines;
    std::string reason;
  } cases[] = {
      {dir_.Path("missing.c"), dir_.Path("okfrag.c"), 0, 1, "no such file"},
      {dir_.Path("okvert.c"), dir_.Path("missing.c"), 1, 2, "no such file"},
      {dir_.Dir(), dir_.Path("okfrag.c"), 0, 1, "a folder"},
      {dir_.Path("okvert.c"), dir_.Path("empty.c"), 1, 2, "empty"},
      {dir_.Path("okvert.c"), dir_.Path("huge.c"), 1, 2, "too large (over 4 MB)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const std::string& unreadable = c.stage == 0 ? c.vertex : c.fragment;
    const std::vector<std::string> report = {
        (c.stage == 0 ? "Error in vertex shader. Line 0 of " : "Error in fragment shader. Line 0 of ") + unreadable,
        " - Can't read file " + unreadable + ": " + c.reason};
    TGLShader shader;
    // Starts non-null, so the null expected below has to come from Load.
    TGLShader* loaded = &shader;
    auto lines = CaptureLines([&] { loaded = shader.Load(c.vertex, c.fragment); });
    EXPECT_EQ(loaded, nullptr);
    EXPECT_EQ(lines.size(), c.progressLines);
    EXPECT_EQ(shader.ProgramObject, -1);  // no GL object made
    EXPECT_EQ(shader.Error, 1);
    EXPECT_EQ(shader.ErrorShader, c.stage);
    EXPECT_EQ(CaptureLines([&] { shader.ErrorReport(); }), report);
    // Nothing to link: the failure stays, and the program never says it linked.
    EXPECT_TRUE(CaptureLines([&] { EXPECT_EQ(shader.link(), nullptr); }).empty());
    EXPECT_EQ(shader.ErrorShader, c.stage);

    // The loaders' path reports it once and stops there.
    TGLShader pair;
    bool ok = true;
    lines = CaptureLines([&] { ok = LoadShaderFiles(&pair, c.vertex, c.fragment); });
    EXPECT_FALSE(ok);
    // The progress lines are the same as Load's. With them dropped, the rest must equal the report
    // exactly, so a second report or a linking line would fail the test.
    lines.erase(lines.begin(), lines.begin() + std::ptrdiff_t(c.progressLines));
    EXPECT_EQ(lines, report);
  }
}

TEST_F(GLShader, UniformWithoutLocationIsASilentRecordedFailure) {
  dir_.Write("okvert.c", kVertex);
  dir_.Write("okfrag.c", kFragment);
  TGLShader shader;
  CaptureLines([&] { shader.Load(dir_.Path("okvert.c"), dir_.Path("okfrag.c"))->link(); });
  shader.Enable();
  // Sixteen floats fill the one 4x4 matrix that the last case passes.
  const float values[16] = {};
  const struct {
    // Each call is wrapped so that it runs inside the capture below and not while the table is
    // being built.
    std::function<int()> set;
    std::string message;
  } cases[] = {
      {[&] { return shader.setUniformFloat1("nope", 1); }, "Problem Setting Uniform Var 'nope'"},
      {[&] { return shader.setUniformFloat4("n4", 1, 2, 3, 4); }, "Problem Setting Uniform Var 'n4'"},
      {[&] { return shader.setUniformInt2("i2", 1, 2); }, "Problem Setting Uniform (int) Var 'i2'"},
      {[&] { return shader.setUniformFloatArray1("fa", 2, values); },
       "Problem Setting Uniform Float Array Var 'fa'"},
      {[&] { return shader.setUniformMatrix4("m", 1, 0, values); },
       "Problem Setting Uniform Float Array Var 'm'"},
  };
  for (const auto& c : cases) {
    // Starts at the setters' success value, so the 0 has to come from the call.
    int result = 1;
    auto printed = CaptureLines([&] { result = c.set(); });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(shader.Error, 1);
    EXPECT_EQ(shader.ErrorShader, 3);
    // Error and ErrorShader stay the same from the first case on. Only the message shows that each
    // new failure replaces the one before.
    EXPECT_EQ(shader.ErrorMessage, c.message);
  }
  // A later good setter does not clear the record; the report is one line.
  EXPECT_EQ(shader.setUniformFloat1("level", 0.5f), 1);
  EXPECT_EQ(shader.Error, 1);
  auto lines = CaptureLines([&] { shader.ErrorReport(); });
  // Of the five failures only the last, 'm', is kept. A uniform failure has no file or line to
  // name, so the "Error in" line is absent.
  EXPECT_EQ(lines, (std::vector<std::string>{" - Problem Setting Uniform Float Array Var 'm'"}));
  shader.Disable();
}

TEST_F(GLShader, ReloadAndDestructionGiveTheProgramBack) {
  dir_.Write("okvert.c", kVertex);
  dir_.Write("okfrag.c", kFragment);
  GLuint first = 0, second = 0;
  {
    // The inner scope destroys the shader while the fixture's context still exists, so the query
    // after it can show that the program was deleted.
    TGLShader shader;
    CaptureLines([&] {
      shader.Load(dir_.Path("okvert.c"), dir_.Path("okfrag.c"))->link();
      first = GLuint(shader.ProgramObject);
      shader.Load(dir_.Path("okvert.c"), dir_.Path("okfrag.c"))->link();
      second = GLuint(shader.ProgramObject);
    });
    // GL may hand out a deleted name again. If both names were equal, the next two checks would
    // contradict each other.
    EXPECT_NE(first, second);
    EXPECT_FALSE(glIsProgram(first));
    EXPECT_TRUE(glIsProgram(second));
  }
  EXPECT_FALSE(glIsProgram(second));
}

}  // namespace
