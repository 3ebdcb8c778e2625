/*
 * The single definitions of the program and camera pointers the renderers share.
 */
#include "source/gl/mglglobals.h"

TGLShader* Shader = nullptr;
TGLShader* DeferredShader = nullptr;
TGLShader* ParticleShader = nullptr;
TGLShader* LightShader = nullptr;
TGLShader* PostShader = nullptr;

TGLCamera* Camera = nullptr;
int CamView = 2;
