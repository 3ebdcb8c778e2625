// The renderer's globals with their values at load, and its start-up.
#include "source/render/modelgl.h"

#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglshader.h"
#include "source/gl/mgltexture.h"
#include "source/models/modeldefine.h"
#include "source/render/mrand.h"

std::unique_ptr<TTransform> nFullrot;
std::unique_ptr<TTransform> nFullxy;
std::string TextureDir;
std::string ModelDir;
std::unique_ptr<TStaticRand> GLRand;
int GlobalTime = 0;

int gLevelOfDetail = 127;
int gAnimRun = 0;
int gRunTime = 0;

float GLTreeScale = 2.0f;
float GLWindPower = 0.0f;
float GLWindDir = 0.0f, GLWindUp = 0.0f;
float GLWindX = 0.0f, GLWindY = 0.0f, GLWindZ = 0.0f;

int GLFontModel = -1;
float GLFontWidth = 0.0f;
float gFontMix = 0.0f;
float GLFontRed = 1.0f, GLFontGreen = 1.0f, GLFontBlue = 1.0f, GLFontAlpha = 1.0f;

std::unique_ptr<TGLTextures> Textures;
std::string ParticleMapName;
std::shared_ptr<TDrawImage> ParticleMapImage;
std::unique_ptr<TGLTextures> Particles;

std::unique_ptr<TGLShader> GLShader;
std::string GLVertShader, GLFragShader;
std::string GLParticleVertShader, GLParticleFragShader, GLLightVertShader, GLLightFragShader;
int GLLightOn = 1;
int GLReloading = 0;
std::string DebugTextureName;
float CollideXMin = 0.0f, CollideXMax = 0.0f, CollideyMin = 0.0f, CollideyMax = 0.0f,
      CollidezMin = 0.0f, CollidezMax = 0.0f;

int InitModelGL() {
  static bool started = false;
  if (started) return 0;
  started = true;

  InitModelDefine();
  InitMRand();
  StartMGLShader();

  nFullrot = std::make_unique<TTransform>();
  nFullxy = std::make_unique<TTransform>();
  TextureDir = AppResourceDir() + "textures/";
  ModelDir = AppResourceDir() + "models/";

  // The pass programs live for the whole run; the deferred renderer loads
  // programs into these very objects.
  Shader = new TGLShader();
  LightShader = new TGLShader();
  PostShader = new TGLShader();
  DeferredShader = new TGLShader();
  ParticleShader = new TGLShader();

  // The last seeding of the shared generator at start: every run continues
  // from the seed of "tree".
  GLRand = std::make_unique<TStaticRand>();
  GLRand->Init("tree");

  GlobalTime = MilliSecs();
  Camera = new TGLCamera();
  Camera->SetCamView(CamView, 3);
  return 0;
}

int SetWind(float dir, float up, float power) {
  GLWindDir = dir;
  GLWindUp = up;
  GLWindX = float(Sin(dir) * power);
  GLWindZ = float(Cos(dir) * power);
  GLWindY = float(Sin(up) * power);
  return 0;
}
