// The pass programs and the camera that the renderers share. The model
// renderer's start-up creates them (empty programs, one camera) and they live
// for the whole run; until then they are null.
#pragma once

class TGLShader;
class TGLCamera;

extern TGLShader* Shader;          // scene pass ("fbo")
extern TGLShader* DeferredShader;  // deferred pass ("deferred")
extern TGLShader* ParticleShader;
extern TGLShader* LightShader;
extern TGLShader* PostShader;

extern TGLCamera* Camera;
extern int CamView;  // view type handed to the camera; 2 in the game
