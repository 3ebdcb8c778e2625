// The editor's folder fallbacks and the loaders of its programs: the lines
// they print, the programs they leave, and the stop on a missing source.
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "gl/gl_test_support.h"
#include "source/editor/modelgl_setup.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglshader.h"
#include "source/render/modelgl.h"

namespace {

// Smallest sources that compile and link, so these tests can ask which programs exist and what was
// printed, whatever a real shader would draw.
const char* const kVert = "void main() { gl_Position = ftransform(); }\n";
const char* const kFrag = "void main() { gl_FragColor = vec4(1.0); }\n";
// The name `nothing` is undeclared, so only the fragment half fails to compile, and the failure
// gives the "Error in fragment shader. Line " text that the tests look for.
const char* const kBrokenFrag = "void main() {\n  gl_FragColor = nothing;\n}\n";

// The loader's own lines: the program objects' progress lines left out.
std::vector<std::string> LoaderLines(const std::function<void()>& run) {
  // Matched at the start of a line with leading blanks counted: " Shader linked OK" is dropped,
  // while " Temp Shaders ok" matches no entry and is kept.
  static const char* const kProgress[] = {"Loading ", "loading ", "compiling ", " compile Create",
                                          "compile ok", "  Linking", "link 2", " link Create",
                                          " Shader linked OK"};
  std::vector<std::string> kept;
  for (const std::string& line : CaptureLines(run)) {
    bool progress = false;
    for (const char* p : kProgress) progress = progress || line.rfind(p, 0) == 0;
    if (!progress) kept.push_back(line);
  }
  return kept;
}

// Gives each test a folder with three good pairs, tv.c/tf.c, pv.c/pf.c and lv.c/lf.c. A test that
// needs a failure overwrites one source or names another file before it calls a loader.
class EditorShaders : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    ShaderDir = dir_.Dir();
    for (const char* pair : {"t", "p", "l"}) {
      dir_.Write(std::string(pair) + "v.c", kVert);
      dir_.Write(std::string(pair) + "f.c", kFrag);
    }
  }
  // The loaders keep their state in globals. A GLShader left over would make the next test's first
  // load skip " Create new shader", a GLReloading left at 1 would make it return at once, and the
  // light test with empty names needs the paths cleared.
  void TearDown() override {
    GLShader.reset();
    GLReloading = 0;
    for (std::string* path : {&GLVertShader, &GLFragShader, &GLParticleVertShader,
                              &GLParticleFragShader, &GLLightVertShader, &GLLightFragShader})
      path->clear();
    GLTest::TearDown();
  }
  // The setters take ShaderDir as it is now, so this has to run after SetUp has pointed it at the
  // temporary folder.
  void NameAll() {
    SetShaders("tv.c", "tf.c");
    SetParticleShaders("pv.c", "pf.c");
    SetLightShaders("lv.c", "lf.c");
  }

  TempDir dir_;
};

using Lines = std::vector<std::string>;

// A plain TEST, since folders and three global strings are all it touches. For each kind of folder
// an existing path is kept, then root/resources/<kind> is tried, then root/<kind>.
TEST(EditorFolders, FallBackBesideTheProgramOnlyWhereNoFolderIsNamed) {
  TempDir program;
  const std::string root = program.Dir() + "app";
  std::filesystem::create_directories(root + "/resources/textures");
  std::filesystem::create_directories(root + "/shaders");
  std::filesystem::create_directories(root + "/resources/models");
  const std::string kept = program.Dir();  // an existing folder
  // The three folders are globals shared with other tests, so their values are put back at the
  // end. The checks in between are EXPECTs, which do not return early, so a failed one still
  // reaches that line.
  const std::string saved[3] = {TextureDir, ShaderDir, ModelDir};

  TextureDir = "/no/such/textures/";
  ShaderDir = "/no/such/shaders/";
  ModelDir = kept;
  InitLoadDirs(root);
  EXPECT_EQ(TextureDir, root + "/resources/textures/");
  EXPECT_EQ(ShaderDir, root + "/shaders/");  // the second pass's folder
  EXPECT_EQ(ModelDir, kept);

  // Neither fallback exists: the second pass's path stays.
  ModelDir = "/no/such/models/";
  // root/models was never created, so with this folder gone both fallbacks are missing and
  // ModelDir still has to end as the second one. ShaderDir was settled by the first call and now
  // exists, so this call keeps it.
  std::filesystem::remove_all(root + "/resources/models");
  InitLoadDirs(root);
  EXPECT_EQ(ModelDir, root + "/models/");
  EXPECT_EQ(ShaderDir, root + "/shaders/");

  TextureDir = saved[0], ShaderDir = saved[1], ModelDir = saved[2];
}

TEST_F(EditorShaders, PassProgramsLoadInOrderAndABrokenPairDoesNotStopTheOthers) {
  for (const char* pair : {"fboBase", "lightX", "particle", "deferredBase"}) {
    dir_.Write(std::string(pair) + "vert.c", kVert);
    dir_.Write(std::string(pair) + "frag.c", kFrag);
  }
  // Has to follow the loop, which wrote a good source under this name. Its pair comes second of
  // four, so two loads after it show that the failure did not end the run.
  dir_.Write("lightXfrag.c", kBrokenFrag);
  Lines loads;
  Lines errors;
  const Lines all = CaptureLines([] { InitFBOShaders(); });
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all[0], "init FBO Shaders");
  for (const std::string& line : all) {
    // The prefix "Loading vertex file " is 20 characters long, which leaves the bare path. One
    // such line per pair is enough to record the order.
    if (line.rfind("Loading vertex file ", 0) == 0) loads.push_back(line.substr(20));
    if (line.rfind("Error in ", 0) == 0) errors.push_back(line);
  }
  const std::string d = dir_.Dir();
  EXPECT_EQ(loads, (Lines{d + "fboBasevert.c", d + "lightXvert.c", d + "particlevert.c",
                          d + "deferredBasevert.c"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Error in fragment shader. Line ", 0), 0u);
  // LightShader is left out because its pair is the broken one.
  for (TGLShader* ok : {Shader, ParticleShader, PostShader}) {
    EXPECT_EQ(ok->Error, 0);
    EXPECT_GT(ok->ProgramObject, 0);
  }
  EXPECT_EQ(DeferredShader->ProgramObject, 0);  // not one of the editor's pairs
}

TEST_F(EditorShaders, SetPathsJoinTheShaderFolderAsItStandsAtTheCall) {
  SetShaders("a.c", "b.c");
  // The first two paths are already joined and must not follow this change; the light paths are
  // joined after it and must.
  ShaderDir = "/elsewhere/";
  SetLightShaders("c.c", "d.c");
  EXPECT_EQ(GLVertShader, dir_.Dir() + "a.c");
  EXPECT_EQ(GLFragShader, dir_.Dir() + "b.c");
  EXPECT_EQ(GLLightVertShader, "/elsewhere/c.c");
  EXPECT_EQ(GLLightFragShader, "/elsewhere/d.c");
}

TEST_F(EditorShaders, FirstLoadMakesAllThreeProgramsAndASecondOnlyReloadsParticleAndLight) {
  NameAll();
  // This part is the same on both loads. The particle program has no " Create new shader" because
  // its object already exists, while the light program's object is made anew each time.
  const Lines particleAndLight = {"ParticleShader Startup", " Particle Shaders ok",
                                  "LightShader Startup",    " Create new shader",
                                  " Light Shaders ok"};
  Lines first = {"Temp Shader Startup", " Create new shader", " Temp Shaders ok"};
  first.insert(first.end(), particleAndLight.begin(), particleAndLight.end());
  EXPECT_EQ(LoaderLines([] { LoadTempShader(); }), first);
  ASSERT_TRUE(GLShader);
  EXPECT_GT(GLShader->ProgramObject, 0);
  EXPECT_EQ(GLReloading, 0);
  const TGLShader* temp = GLShader.get();
  const int particle = ParticleShader->ProgramObject;
  // The handle is copied before the second load because that load replaces the LightShader object;
  // afterwards only this number can show whether GL still knows the old program.
  const GLhandleARB oldLight = GLhandleARB(LightShader->ProgramObject);
  ASSERT_TRUE(glIsProgram(oldLight));

  // GLShader exists by now, so its " Create new shader" line is gone and the same object has to
  // remain.
  Lines second = {"Temp Shader Startup", " Temp Shaders ok"};
  second.insert(second.end(), particleAndLight.begin(), particleAndLight.end());
  EXPECT_EQ(LoaderLines([] { LoadTempShader(); }), second);
  EXPECT_EQ(GLShader.get(), temp);
  EXPECT_NE(ParticleShader->ProgramObject, particle);  // reloaded in place
  EXPECT_GT(LightShader->ProgramObject, 0);
  EXPECT_FALSE(glIsProgram(oldLight));  // the replaced light program is released
}

TEST_F(EditorShaders, GuardsReturnWithoutAWord) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"no vertex path", [] { GLVertShader.clear(); }},
      {"no fragment path", [] { GLFragShader.clear(); }},
      {"a load running", [] { GLReloading = 1; }},
  };
  for (const Case& c : cases) {
    NameAll();
    // Runs after NameAll, so each case spoils one condition and the other paths stay valid.
    c.arrange();
    // Read after the case is arranged: a guard must leave the flag as it found it, 1 for the
    // running load and 0 for the others.
    const int reloading = GLReloading;
    // CaptureText is used instead of LoaderLines, which would hide progress lines; here not even
    // those may appear.
    EXPECT_TRUE(CaptureText([] { LoadTempShader(); }).empty()) << c.name;
    EXPECT_EQ(GLReloading, reloading) << c.name;
    EXPECT_FALSE(GLShader) << c.name;
    GLReloading = 0;
  }
  GLReloading = 1;
  EXPECT_TRUE(CaptureText([] { LoadTempParticleShader(); }).empty());
  GLReloading = 0;
}

TEST_F(EditorShaders, EmptyLightNamesLeaveNoLightProgram) {
  SetShaders("tv.c", "tf.c");
  SetParticleShaders("pv.c", "pf.c");
  const Lines lines = LoaderLines([] { LoadTempShader(); });
  // The temp and particle loads print five lines first, so the last three belong to the light
  // pair. Both missing files are reported, not just the first.
  const Lines tail(lines.end() - 3, lines.end());
  EXPECT_EQ(tail, (Lines{"LightShader Startup", " Vertex file '' Not Exist!",
                         " fragment file '' Not Exist!"}));
  EXPECT_EQ(LightShader, nullptr);
  EXPECT_EQ(GLReloading, 0);
}

// The broken object is kept in GLShader. The call that built it stops there, but the next call
// finds an object, prints " Temp Shaders ok" without compiling again and goes on to the particle
// pair.
TEST_F(EditorShaders, FailedTempProgramStaysAndSkipsTheOthersOnlyOnItsOwnLoad) {
  dir_.Write("tf.c", kBrokenFrag);
  NameAll();
  const Lines first = LoaderLines([] { LoadTempShader(); });
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(Lines(first.begin(), first.begin() + 2),
            (Lines{"Temp Shader Startup", " Create new shader"}));
  EXPECT_EQ(first[2].rfind("Error in fragment shader. Line ", 0), 0u);
  for (const char* skipped : {" Temp Shaders ok", "ParticleShader Startup"})
    EXPECT_EQ(std::count(first.begin(), first.end(), skipped), 0) << skipped;
  ASSERT_TRUE(GLShader);
  EXPECT_EQ(ParticleShader->ProgramObject, 0);  // not loaded on that call
  const TGLShader* temp = GLShader.get();

  // The temp program is never made again; the next call goes on to the others.
  const Lines second = LoaderLines([] { LoadTempShader(); });
  ASSERT_GE(second.size(), 3u);
  EXPECT_EQ(second[1], " Temp Shaders ok");
  EXPECT_EQ(second[2], "ParticleShader Startup");
  EXPECT_EQ(GLShader.get(), temp);
  EXPECT_GT(ParticleShader->ProgramObject, 0);
}

// Unlike a failed temp program, a failed particle program does not end the call.
TEST_F(EditorShaders, BrokenParticlePairStillLoadsTheLightPair) {
  dir_.Write("pf.c", kBrokenFrag);
  NameAll();
  const Lines lines = LoaderLines([] { LoadTempShader(); });
  EXPECT_EQ(std::count(lines.begin(), lines.end(), " Particle Shaders ok"), 0);
  EXPECT_EQ(lines.back(), " Light Shaders ok");
  ASSERT_NE(LightShader, nullptr);
  EXPECT_EQ(LightShader->Error, 0);
}

// The message goes to standard output; the death test reads standard error.
// (The test runs again in the child, in a folder of its own: the patterns
// match the file name alone.)
void LoadWithOutputOnStderr(int (*load)()) {
  // Makes descriptor 1 a copy of standard error. This happens in the death test's child process,
  // so the parent's output is not redirected.
  dup2(2, 1);
  load();
}

TEST_F(EditorShaders, MissingTempOrParticleSourceEndsTheProgramWithAFailure) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A test for mere existence would accept this folder as a source, so it shows that the loader
  // asks for a regular file.
  std::filesystem::create_directories(dir_.Path("folder.c"));
  NameAll();
  SetShaders("missing.c", "tf.c");
  EXPECT_EXIT(LoadWithOutputOnStderr(LoadTempShader), testing::ExitedWithCode(1),
              "Temp Shader Startup\n Vertex file '.*/missing\\.c' Not Exist!");
  SetShaders("tv.c", "folder.c");  // a folder is no source file
  EXPECT_EXIT(LoadWithOutputOnStderr(LoadTempShader), testing::ExitedWithCode(1),
              " fragment file '.*/folder\\.c' Not Exist!");
  SetShaders("tv.c", "tf.c");
  // The particle loader is called directly, so the temp program plays no part in this exit.
  SetParticleShaders("pv.c", "gone.c");
  EXPECT_EXIT(LoadWithOutputOnStderr(LoadTempParticleShader), testing::ExitedWithCode(1),
              "ParticleShader Startup\n fragment file '.*/gone\\.c' Not Exist!");
}

// The light program is built first, so the null pointer at the end shows that an existing program
// is dropped. LoadTempParticleShader goes on to the light pair, and a missing file there prints a
// line and returns instead of exiting.
TEST_F(EditorShaders, MissingLightSourceOnlyDropsTheLightProgram) {
  NameAll();
  LoadTempShader();
  SetLightShaders("lv.c", "none.c");
  const Lines lines = LoaderLines([] { LoadTempParticleShader(); });
  EXPECT_EQ(lines.back(), " fragment file '" + dir_.Path("none.c") + "' Not Exist!");
  EXPECT_EQ(LightShader, nullptr);
  EXPECT_EQ(GLReloading, 0);
}

}  // namespace
