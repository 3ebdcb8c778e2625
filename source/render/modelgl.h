// The model renderer's shared state and start-up: the view-transform
// records, the folders, the random table of the trees, the animation clock,
// the level-of-detail mask, the wind, the current model font and the
// model editor's settings. Every 3D drawing of the system reads these.
#pragma once

#include <memory>
#include <string>

class TStaticRand;
class TGLTextures;
class TGLShader;
class TDrawImage;

// A view transform: the orbit (x, y in degrees) of the editor's views.
struct TTransform {
  float scale = 1.0f;
  float x = 0.0f;
  float y = 130.0f;
  float z = 0.0f;
};

extern std::unique_ptr<TTransform> nFullrot;  // orbit; the game's particles face by it
extern std::unique_ptr<TTransform> nFullxy;   // pan of the editor's main view
extern std::string TextureDir;
extern std::string ModelDir;
extern std::unique_ptr<TStaticRand> GLRand;  // the trees' jitter
extern int GlobalTime;                       // clock at start-up; animation time = clock - GlobalTime

// View, level of detail and animation.
extern int gLevelOfDetail;  // drawn where a model's LOD shares a bit with it
extern int gAnimRun;        // channels with a speed follow the clock
extern int gRunTime;        // fixed animation time (ms) while they do not

// Trees and wind.
extern float GLTreeScale;  // the last trunk's height factor, for the parts above it
extern float GLWindPower;
extern float GLWindDir, GLWindUp;
extern float GLWindX, GLWindY, GLWindZ;

// Model-font text.
extern int GLFontModel;  // -1: no font
extern float GLFontWidth;
extern float gFontMix;
extern float GLFontRed, GLFontGreen, GLFontBlue, GLFontAlpha;

// Textures of the game.
extern std::unique_ptr<TGLTextures> Textures;
extern std::string ParticleMapName;
extern std::shared_ptr<TDrawImage> ParticleMapImage;
extern std::unique_ptr<TGLTextures> Particles;

// The model editor's state.
extern std::unique_ptr<TGLShader> GLShader;
extern std::string GLVertShader, GLFragShader;
extern std::string GLParticleVertShader, GLParticleFragShader, GLLightVertShader,
    GLLightFragShader;
extern int GLLightOn;
extern int GLReloading;
extern std::string DebugTextureName;
extern float CollideXMin, CollideXMax, CollideyMin, CollideyMax, CollidezMin, CollidezMax;

// Unit start-up: runs once, before any window exists, and calls no OpenGL.
// Starts the model store, the camera, the random table and the texture
// units, then makes the camera, the five empty pass programs, GLRand
// (seeded from "tree"), GlobalTime, the folders and the view transforms.
int InitModelGL();

// The wind vector from a direction and an upward angle (degrees).
int SetWind(float dir, float up, float power);
