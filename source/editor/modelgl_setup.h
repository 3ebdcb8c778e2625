// The model editor's start-up for its 3D views and the small routines those
// views share: resource folders that fall back beside the executable, the
// editor's pass programs and its own temp, particle and light programs, the
// projections of the views, the model placement, the background gradient,
// the frame of a selected view and the member gizmos drawn for a pick.
// Nothing in the game calls them. Every function returns 0.
#pragma once

#include <string>

#include "platform/system/files.h"

class TCanvas;

// ---- Folders and programs -----------------------------------------------------

// Points TextureDir, ShaderDir and ModelDir that name no folder at
// programDir + "/resources/<kind>/", and those that still name none at
// programDir + "/<kind>/". programDir is the executable's folder; tests
// name another.
int InitLoadDirs(const std::string& programDir = AppDir());

// Loads and links the editor's pass pairs from ShaderDir into the existing
// programs: "fboBase" into Shader, "lightX" into LightShader, "particle"
// into ParticleShader and "deferredBase" into PostShader, reporting each
// failure and going on.
int InitFBOShaders();

// Store ShaderDir + file name as the paths of the temp, particle and light
// programs (ShaderDir as it stands at the call).
int SetShaders(const std::string& vert, const std::string& frag);
int SetParticleShaders(const std::string& vert, const std::string& frag);
int SetLightShaders(const std::string& vert, const std::string& frag);

// Makes GLShader from the temp paths once (never again, even after a failed
// compile), then runs LoadTempParticleShader unless that first load failed.
// Nothing happens while a load runs or while a temp path is empty. A temp
// file that is missing (or a folder) prints its line and ends the program
// with status 1.
int LoadTempShader();
// Reloads ParticleShader in place from the particle paths (a missing one
// ends the program as above), then replaces LightShader by a fresh program
// from the light paths, or by null when a light file is missing; the old
// light program is released.
int LoadTempParticleShader();

// ---- View set-up and overlays ------------------------------------------------
// View types are 0, 1 and 2 as CamView; a height of 0 counts as 1.

// A fixed turntable projection: the viewport (0, 0, w, h) and, by view type,
// 0 an orthographic box, 2 a 45 degree perspective, both turned by
// (turn - 45) degrees about Y and looking down, 1 a flat scale on an
// identity projection. Types 0, 1 and 2 leave an identity modelview current
// (type 1 scaled); any other leaves the identity projection current.
int SetupGLRotView(int w, int h, int viewType, float turn);

// The shared Camera for view type viewType (CamView keeps its value for any
// other type): its eye set at the type's distance and orbited to nFullrot's
// tilt and turn, then the projection and look-at loaded, modelview current.
// The orbit is placed before the matrices are loaded, so this call's
// matrices show this call's orbit.
int SetupGLView(int w, int h, int viewType);

// The background gradient chosen by BackgroundCol over the whole viewport
// (6 and unknown styles draw nothing, 8 only the lower half); leaves the
// depth test and lighting off, alpha testing on, both matrices identity
// with the modelview current.
int DrawGLFadeBG();

// A yellow frame round the viewport, at alpha 1 for full, 0.5 for half,
// else 0; leaves blending on, the depth test off and line width 2.
int DrawGLSelect(TCanvas* canvas, int half, int full);

// On the current matrix: translate (x, -y, -z), tilt about X, turn about Y,
// scale. rotZ is not used.
int SetupGLModel(float x, float y, float z, float rotX, float rotY, float rotZ, float scaleX,
                 float scaleY, float scaleZ);

// Clears the canvas to (0, 0, 0, 0), sets the camera up for the view type
// and draws the x, y and z axis models without depth test at
// every shown member of the group model, one size whatever the scale; the
// gizmos keep the model's orientation. A model index that names no model
// or a scale of 0 draws no gizmo. The tilt is not used in view type 0.
int DrawGLPickAxis(int model, TCanvas* canvas, int viewType, float x, float y, float rotX,
                   float rotY, float scale);
