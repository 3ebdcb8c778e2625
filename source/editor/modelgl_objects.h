// Objects placed on the CPU: the editor's object drawer and its shadow twin
// turn, scale and move every vertex into RVertexes and TVertexes and draw
// from those copies with the plain drawers, which send one shading value
// (the plain material code) instead of the material channels. Also the
// X-rotated composite draw, the unit normal of a triangle and the box of a
// mesh or group model.
//
// An index that names no model draws nothing and makes no GL call; faces
// whose corners or colours lie outside the pools are passed over.
#pragma once

class TCanvas;
struct TAnim;

// ---- Animation channels of the CPU-placed draws --------------------------------

// A channel by the clock alone: phase h = (fSpeed x (t + timeoffset)) mod 1000
// / 1000 and angle = 0.2 x fSpeed x (t + timeoffset) degrees, both reshaped
// by the wave (1 quarter steps with angles 0, 90, 180, 270; 2 triangle with
// angle 2a, then -2a; 3 square with angle 0, then 180; any other a saw).
// The channel's scale, offset, reverse and gAnimRun play no part.
struct TClockChannel {
  double h;
  double angle;
};
TClockChannel ClockChannelValue(const TAnim& channel, double t);

// ---- Object drawers --------------------------------------------------------------

// A mesh (type 0) or the shown members of a group (type 1) placed at GL
// position (x, y, z) by the CPU transforms, inside one matrix push. A mesh
// turns by (rotX, rotY + 90, 0) plus its channels' turns (360 x value for
// sends 1 and 2), is scaled by scale x extraScale, and is drawn white with
// alpha a, two-sided when is2Sided is set; its channels move, scale and set
// the alpha by their value. Each member is turned and moved by its own
// values and its clock channels and drawn one-sided with its own material:
// the first drawn member in colour 1, the second in colour 2, later ones in
// white with alpha a. extraScale spreads the faces apart about their first
// corners. With useRotX 0 the X rotation is 0. Other types draw nothing.
int DrawGL3DObjectModel(int model, int useRotX, float x, float y, float z, float rotX,
                        float rotY, float rotZ, float scale, float extraScale, int isLight,
                        int isGlass, int isFauxLight, float r, float g, float b, float a,
                        float r2, float g2, float b2, float a2);

// The same model's bare shadow triangles at GL position (x, -y, -z), in the
// current GL colour: a mesh turned a further 180 degrees about Y with its X
// and Z turns reversed, its channels in the clock form; nothing for a model
// whose castShadow is 0, nor for faux-light faces. Switches back-face
// culling on and sets alpha blending's function (not its enable); no matrix
// call. The caller supplies any flattening, colour and blend enable.
int DrawGL3DObjectModelShadow(int model, int useRotX, float x, float y, float z, float rotX,
                              float rotY, float rotZ, float scale, float extraScale, int isLight,
                              int isGlass, int isFauxLight, float r, float g, float b, float a,
                              float r2, float g2, float b2, float a2);

// ---- Plain drawers ----------------------------------------------------------------
// The model's faces as one batch of triangles from the copies the caller has
// just written with TransformRotateScaleModel2: each face anchored at
// TVertexes of its first corner with its shape from RVertexes. Set 1 carries
// (0, 0, code, w) with code = (shine x 10 + reflect) x 8 + light + 2 glass.
// Blending is on: additive and unculled for faux light (flat tint, corners
// from RVertexes), colour blending and unculled for glass, else alpha
// blending with back faces culled; the state stays as set. GL_NORMALIZE and
// the model counter are left alone.

// One-sided; with faux light no set 1 is sent.
int DrawGLModelPure(int model, float r, float g, float b, float a, int isLight, int isGlass,
                    int isFauxLight, int reflect, int shine, float nx, float ny, float nz,
                    float w);
// Each face as corners 1, 2, 3 then 2, 1, 3. With faux light set 1 carries
// code + 4 and each side takes the normal (nx, ny, nz), then its negation.
int DrawGLModelPureInv(int model, float r, float g, float b, float a, int isLight, int isGlass,
                       int isFauxLight, int reflect, int shine, float nx, float ny, float nz,
                       float w);
// Bare triangles of the textured path's geometry, no colour or coordinates
// sent; nothing but an empty batch for faux light. Only model and
// isFauxLight are read.
int DrawGLModelPureShadow(int model, float r, float g, float b, float a, int isLight,
                          int isGlass, int isFauxLight, int reflect, int shine, float nx,
                          float ny, float nz, float w);

// ---- X-rotated composite draw -------------------------------------------------------

// A mesh or group placed with the GL matrix at (x, -y, -z), turned about Y
// and scaled by (scale, yScale, scale), every member at the group's
// placement, drawn by the renderer's one-sided leaf drawer at alpha 1 with
// the tint capped at 1. Its channels (only while gAnimRun is set) scale the
// vertex copies and multiply the tint by their clock-form phase; the tilt,
// negated, and the channels' turns go into RVertexes and TVertexes only.
// second is not read.
int DrawGL3dModelXRot2(int model, TCanvas* second, float x, float y, float z, float turn,
                       float tilt, float scale, float yScale, float r, float g, float b);

// ---- Normal and bounds -------------------------------------------------------------

// The unit normal of the triangle (corners in order) into surfaceNormalX/Y/Z;
// (0, 0, 0) for a triangle without area.
int CalculateSurfaceNormal(float x1, float y1, float z1, float x2, float y2, float z2, float x3,
                           float y3, float z3);
// The box of the model's stored vertices times scale into CollideXMin ..
// CollidezMax. A model without vertices leaves the box as it was.
int GetGLModelBoundsPure(int model, float scale);
// A mesh as above; a group as the union of its shown members, each measured
// as a plain mesh moved by its Move (not scaled); a group with nothing to
// measure, and any other type, keeps the box it had. Then every axis is
// given a thickness of at least 0.01.
int GetGLModelBounds(int model, float scale);
