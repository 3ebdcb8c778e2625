// Leaf mesh drawers: each draws one model's whole face range as one batch
// of immediate-mode triangles in the current matrix, every corner in its
// palette colour times a tint, with the material channels sent once after
// glBegin. Positions go out with z negated. Afterwards back faces are
// culled, blending is off (the blend function stays as set) and
// GL_NORMALIZE is on.
//
// A model index that names no model draws nothing; faces whose corners or
// colours lie outside the pools are skipped.
#pragma once

#include "source/render/modelgl_material.h"

// Plain models (the mesh branch of the composite draw). x, y, z, rotY and
// unit have no effect.
int DrawGLModelGame(int model, float r, float g, float b, float a, float x, float y, float z,
                    float rotY, float unit, int isLight, int isGlass, int isFauxLight,
                    int reflect, int shine, int material, int data1, int data2, int data3,
                    int data4, int fade, int smooth, int Invert, int raise, int SAlpha, int SSS,
                    int SSScatter, int SSBounce, int bump, float red2, float green2, float blue2,
                    int image1x, int image1y, int image1width, int image1height, int image2x,
                    int image2y, int image2width, int image2height);
// Every face twice: corners 2, 1, 3, then 1, 2, 3. Set 7 w is smooth alone.
int DrawGLModelGameInv(int model, float r, float g, float b, float a, float x, float y, float z,
                       float rotY, float unit, int isLight, int isGlass, int isFauxLight,
                       int reflect, int shine, int material, int data1, int data2, int data3,
                       int data4, int fade, int smooth, int Invert, int raise, int SAlpha, int SSS,
                       int SSScatter, int SSBounce, int bump, float red2, float green2,
                       float blue2, int image1x, int image1y, int image1width, int image1height,
                       int image2x, int image2y, int image2width, int image2height);

// Group members: the plain drawers' arguments with three member angles
// after shine and three colour factors (tint x factor / 255) after blue2;
// only the factors act. Set 7 w is smooth alone in both.
int DrawGLModelGame2(int model, float r, float g, float b, float a, float x, float y, float z,
                     float rotY, float unit, int isLight, int isGlass, int isFauxLight,
                     int reflect, int shine, float memberY, float memberX, float memberZ,
                     int material, int data1, int data2, int data3, int data4, int fade,
                     int smooth, int Invert, int raise, int SAlpha, int SSS, int SSScatter,
                     int SSBounce, int bump, float red2, float green2, float blue2,
                     float redFactor, float greenFactor, float blueFactor, int image1x,
                     int image1y, int image1width, int image1height, int image2x, int image2y,
                     int image2width, int image2height);
int DrawGLModelGame2Inv(int model, float r, float g, float b, float a, float x, float y, float z,
                        float rotY, float unit, int isLight, int isGlass, int isFauxLight,
                        int reflect, int shine, float memberY, float memberX, float memberZ,
                        int material, int data1, int data2, int data3, int data4, int fade,
                        int smooth, int Invert, int raise, int SAlpha, int SSS, int SSScatter,
                        int SSBounce, int bump, float red2, float green2, float blue2,
                        float redFactor, float greenFactor, float blueFactor, int image1x,
                        int image1y, int image1width, int image1height, int image2x,
                        int image2y, int image2width, int image2height);

// Shadows: black corners with the palette alpha x alpha; only set 1
// (untextured) and a zero normal are sent. Only model, alpha, isGlass and
// isFauxLight act.
int DrawGLModelShadow(int model, float alpha, float x, float y, float z, float rotY, float unit,
                      int isLight, int isGlass, int isFauxLight, int reflect, int shine,
                      float groundY, float extra1, float extra2);
int DrawGLModelShadow2(int model, float alpha, float x, float y, float z, float rotY, float unit,
                       int isLight, int isGlass, int isFauxLight, int reflect, int shine,
                       float memberY, float memberX, float memberZ, float groundY, float extra1,
                       float extra2);

// Writes the model's vertices moved along the wind by their bend weights
// (and swayed when the model's bendjitter is above 0) into AVertexes.
int BendVertex(int model, float windX, float windY, float windZ);

// ---- The batch behind every leaf drawer --------------------------------------

struct TLeafBatch {
  int model = -1;
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  TMaterialBlock material;
  bool shadow = false;  // black corners and the shadow's channels only
  Set7W set7w = Set7W::Packed;
  bool twoSided = false;
  bool glyph = false;   // glyphs never bend; they may take a bold twin
  int boldModel = -1;
  float mix = 0.0f;
  // Each face as its three edges (GL_LINES); the closing edge keeps the
  // third corner's colour. Only alphaOn blends an outline, not a.
  bool outline = false;
  // With a second frame, never bent: corner j of face k lies at
  // (1 - mix) x this model's + mix x the frame's face k corner j. Faces past
  // the frame's own keep this model's positions.
  int morphModel = -1;
};

int DrawLeafBatch(const TLeafBatch& batch);

// A mesh model's own batch: its material block, two-sided by its is2Sided
// (set 7 w smooth alone then, packed otherwise).
int DrawModelLeaf(int model, float r, float g, float b, float a);

// The group drawers' batch: the tint times the colour factors / 255, set 7
// w smooth alone.
TLeafBatch MemberBatch(int model, float r, float g, float b, float a, const TMaterialBlock& mat,
                       float redFactor, float greenFactor, float blueFactor);

struct TGroup;
// A group member's mesh, one-sided: the tint times the member's colour
// factors, its own material block, set 7 w smooth alone.
TLeafBatch MemberLeafBatch(const TGroup& member, float r, float g, float b, float a);
int DrawMemberLeaf(const TGroup& member, float r, float g, float b, float a, bool twoSided);
