// The editor's resource folders and programs.
#include <cstdlib>

#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "source/editor/modelgl_setup.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglshader.h"
#include "source/render/modelgl.h"

namespace {

// A source file of a program the views cannot do without: missing, the
// editor cannot draw at all, so it stops, and says so with its status.
void RequireSource(const std::string& path, const char* kind) {
  if (FileType(path) == FILETYPE_FILE) return;
  Print(std::string(kind) + path + "' Not Exist!");
  std::exit(1);
}

// A light source file is optional: only reported.
bool HasSource(const std::string& path, const char* kind) {
  if (FileType(path) == FILETYPE_FILE) return true;
  Print(std::string(kind) + path + "' Not Exist!");
  return false;
}

constexpr const char* kVertexMissing = " Vertex file '";
constexpr const char* kFragmentMissing = " fragment file '";

}  // namespace

int InitLoadDirs(const std::string& programDir) {
  std::string* dirs[3] = {&TextureDir, &ShaderDir, &ModelDir};
  const char* kinds[3] = {"textures/", "shaders/", "models/"};
  for (const char* prefix : {"/resources/", "/"})
    for (int i = 0; i < 3; i++)
      if (FileType(*dirs[i]) != FILETYPE_DIR) *dirs[i] = programDir + prefix + kinds[i];
  return 0;
}

int InitFBOShaders() {
  Print("init FBO Shaders");
  LoadShaderPair(Shader, "fboBase");
  LoadShaderPair(LightShader, "lightX");
  LoadShaderPair(ParticleShader, "particle");
  LoadShaderPair(PostShader, "deferredBase");
  return 0;
}

int SetShaders(const std::string& vert, const std::string& frag) {
  GLVertShader = ShaderDir + vert;
  GLFragShader = ShaderDir + frag;
  return 0;
}

int SetParticleShaders(const std::string& vert, const std::string& frag) {
  GLParticleVertShader = ShaderDir + vert;
  GLParticleFragShader = ShaderDir + frag;
  return 0;
}

int SetLightShaders(const std::string& vert, const std::string& frag) {
  GLLightVertShader = ShaderDir + vert;
  GLLightFragShader = ShaderDir + frag;
  return 0;
}

int LoadTempShader() {
  if (GLReloading == 1 || GLFragShader.empty() || GLVertShader.empty()) return 0;
  GLReloading = 1;
  Print("Temp Shader Startup");
  RequireSource(GLVertShader, kVertexMissing);
  RequireSource(GLFragShader, kFragmentMissing);

  // The temp program is made once; a failed first load is not retried.
  bool failed = false;
  if (!GLShader) {
    Print(" Create new shader");
    GLShader = std::make_unique<TGLShader>();
    failed = !LoadShaderFiles(GLShader.get(), GLVertShader, GLFragShader);
  }
  GLReloading = 0;
  if (!failed) {
    Print(" Temp Shaders ok");
    LoadTempParticleShader();
  }
  return 0;
}

int LoadTempParticleShader() {
  if (GLReloading == 1 || GLParticleFragShader.empty() || GLParticleVertShader.empty()) return 0;
  GLReloading = 1;
  Print("ParticleShader Startup");
  RequireSource(GLParticleVertShader, kVertexMissing);
  RequireSource(GLParticleFragShader, kFragmentMissing);
  if (!ParticleShader) {
    Print(" Create new shader");
    ParticleShader = new TGLShader();
  }
  if (LoadShaderFiles(ParticleShader, GLParticleVertShader, GLParticleFragShader))
    Print(" Particle Shaders ok");

  Print("LightShader Startup");
  const bool vertex = HasSource(GLLightVertShader, kVertexMissing);
  const bool fragment = HasSource(GLLightFragShader, kFragmentMissing);
  // The light program is made anew on every load; the old one goes with
  // its GL program.
  delete LightShader;
  LightShader = nullptr;
  if (vertex && fragment) {
    Print(" Create new shader");
    LightShader = new TGLShader();
    if (LoadShaderFiles(LightShader, GLLightVertShader, GLLightFragShader))
      Print(" Light Shaders ok");
  }
  GLReloading = 0;
  return 0;
}
