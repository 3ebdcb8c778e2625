// The editor's drawing of models: the editor's composite draw, which shows
// every model kind of the store in the editor's 3D views; the draws of a run
// of group members, of outlines, of one member, of a morph of two members
// and of a timeline's current frame; and the leaf drawers that only the
// editor uses (voxel cubes, two-sided glyphs, bones and poses, outlines,
// frame morphs and the plain drawers of the axis gizmo). Nothing in the
// game calls them.
#pragma once

class TCanvas;
class TBone;

// Draws the model in the current matrix turned about Y, X and Z (degrees)
// and scaled by (scale, scale * yScale, scale); x, y, z do not move it
// (they offset a storm model's emission point). The tint is capped at 1;
// every leaf drawer gets alpha 1. An index that names no model draws
// nothing. canvas is only handed on.
int DrawGL3dModelGame2Edit(int model, TCanvas* canvas, float x, float y, float z, float rotX,
                           float rotY, float rotZ, float scale, float yScale, float r, float g,
                           float b);
// DrawGL3dModelGame2Edit(model, canvas, x, -y, -z, 0, rotY, 0, ...).
int DrawGL3dModelGame(int model, TCanvas* canvas, float x, float y, float z, float rotY,
                      float scale, float yScale, float r, float g, float b);

// ---- Composite draws of members and frames ----------------------------------
// Each places the model at (x, y, z), turned about Y, X and Z (degrees) and
// scaled by (scale, scale * yScale, scale), caps the tint at 1 and leaves
// the matrix stack as it found it. A model index that names no model, a
// member or key slot outside the tables and a member or frame naming no
// model draw nothing.

// The members in slots firstSlot..lastSlot of a group model (type 1) within
// the level of detail, with their channels, at alpha 1. Anything else, or
// a group outside the level of detail, makes no GL call.
int DrawGL3dModelGroup(int model, int firstSlot, int lastSlot, float x, float y, float z,
                       float rotX, float rotY, float rotZ, float scale, float yScale, float r,
                       float g, float b);
// A mesh or group model as outlines, with channels; other kinds draw
// nothing inside one push. canvas is not used.
int DrawGL3dModelGame2Wire(int model, TCanvas* canvas, float x, float y, float z, float rotX,
                           float rotY, float rotZ, float scale, float yScale, float r, float g,
                           float b);
// One member of a group, one-sided, without its channels, shown or not.
int DrawGL3dModelFrame(int model, int member, float x, float y, float z, float rotX, float rotY,
                       float rotZ, float scale, float yScale, float r, float g, float b, float a);
// memberA placed, tinted and lit as itself, its mesh morphed toward
// memberB's by mix.
int DrawGL3dModelSmoothGroup(int model, int memberA, int memberB, float mix, float x, float y,
                             float z, float rotX, float rotY, float rotZ, float scale,
                             float yScale, float r, float g, float b, float a);
// The current frame of a timeline model (type 14): the key's frame model
// through the game's composite draw when the timeline stands on one key,
// else the morph of the two keys' frame models by ABMix with the first's
// material. A deleted timeline or one without keys makes no GL call.
int DrawGL3dModelAnimMove(int model, float x, float y, float z, float rotX, float rotY,
                          float rotZ, float scale, float yScale, float r, float g, float b,
                          float a);

// ---- Outlines and morphs -------------------------------------------------------

// The face range as GL lines, three edges a face, the closing edge in the
// third corner's colour and texture coordinate. Only the model's alphaOn
// blends; a bent model is bent by the wind first.
int DrawGLModelGameWire(int model, float r, float g, float b, float a, float x, float y, float z,
                        float rotY, float unit, int isLight, int isGlass, int isFauxLight,
                        int reflect, int shine, int material, int data1, int data2, int data3,
                        int data4, int fade, int smooth, int Invert, int raise, int SAlpha,
                        int SSS, int SSScatter, int SSBounce, int bump, float red2,
                        float green2, float blue2, int image1x, int image1y, int image1width,
                        int image1height, int image2x, int image2y, int image2width,
                        int image2height);
// The same in group order: the tint times the colour factors / 255, set 7 w
// smooth alone; the three angles have no effect.
int DrawGLModelGame2Wire(int model, float r, float g, float b, float a, float x, float y, float z,
                         float rotY, float unit, int isLight, int isGlass, int isFauxLight,
                         int reflect, int shine, float memberY, float memberX, float memberZ,
                         int material, int data1, int data2, int data3, int data4, int fade,
                         int smooth, int Invert, int raise, int SAlpha, int SSS, int SSScatter,
                         int SSBounce, int bump, float red2, float green2, float blue2,
                         float redFactor, float greenFactor, float blueFactor, int image1x,
                         int image1y, int image1width, int image1height, int image2x,
                         int image2y, int image2width, int image2height);
// Frame A's faces, colours and texture coordinates at (1 - mix) x A's
// corner + mix x the same corner of frame B's face of the same place; faces
// past B's last keep A's positions. Never bent; mix is not clamped.
int DrawGLModelSmoothFrame(int frameA, int frameB, float mix, float r, float g, float b, float a,
                           float x, float y, float z, float rotY, float unit, int isLight,
                           int isGlass, int isFauxLight, int reflect, int shine, float memberY,
                           float memberX, float memberZ, int material, int data1, int data2,
                           int data3, int data4, int fade, int smooth, int Invert, int raise,
                           int SAlpha, int SSS, int SSScatter, int SSBounce, int bump,
                           float red2, float green2, float blue2, float redFactor,
                           float greenFactor, float blueFactor, int image1x, int image1y,
                           int image1width, int image1height, int image2x, int image2y,
                           int image2width, int image2height);

struct vector3d;
// Copies in to out.
int XYZRotateGame(vector3d& out, const vector3d& in);

// ---- Voxels ----------------------------------------------------------------

// The lowest model index from 6 up of a voxel model (type 12) whose first
// vertex lies in the 0.1-grid cell of (x, y, z), hidden and deleted ones
// included; -1 when there is none.
int CheckVoxelExists(float x, float y, float z);

// One cube of edge 0.1 at the first corner of the model's first face, in
// that corner's colour times the tint. A model without a face draws nothing.
int DrawGLModelVoxel(int model, float r, float g, float b, float a, float x, float y, float z,
                     float rotY, float unit, int isLight, int isGlass, int isFauxLight,
                     int reflect, int shine, int material, int data1, int data2, int data3,
                     int data4, int fade, int smooth, int Invert, int raise, int SAlpha, int SSS,
                     int SSScatter, int SSBounce, int bump, float red2, float green2,
                     float blue2, int image1x, int image1y, int image1width, int image1height,
                     int image2x, int image2y, int image2width, int image2height);

// ---- Glyphs ----------------------------------------------------------------

// The two-sided glyph drawer: every face as corners 2, 1, 3 then 1, 2, 3,
// set 7 w smooth alone. It draws the plain glyph; boldGlyph and mix are
// not used.
int DrawGLModelFontInv(int glyph, int boldGlyph, float mix, float r, float g, float b, float a,
                       float x, float y, float z, float rotY, float unit, int isLight,
                       int isGlass, int isFauxLight, int reflect, int shine, int material,
                       int data1, int data2, int data3, int data4, int fade, int smooth,
                       int Invert, int raise, int SAlpha, int SSS, int SSScatter, int SSBounce,
                       int bump, float red2, float green2, float blue2, int image1x,
                       int image1y, int image1width, int image1height, int image2x,
                       int image2y, int image2width, int image2height);

// ---- Bones and poses ---------------------------------------------------------

// A bone rig walked with each bone's offset applied inside its own push; every
// link hangs in the matrix of the bone it comes from. The three floats have
// no effect.
int DrawGL3dBone(const TBone* bone, TCanvas* canvas, float x, float y, float z);
// As DrawGL3dBone, with each bone turned by the pose's angles for its
// refNumber (0 outside 1..50) and its part drawn with its own angles.
int DrawGL3dPose(int poseModel, const TBone* bone, TCanvas* canvas, float x, float y, float z);

// ---- Plain drawers (the axis gizmo and the editor's overlays) ----------------
// Corners in stored order at (x, y, -z) plus the offset, palette colours,
// nothing else sent.

// Solid, one batch; selected faces pulled toward yellow; palette alpha x
// alpha; blending on while drawing and off afterwards.
int DrawGLModel(int model, float alpha);
// Face outlines, each edge in its first corner's colour with alpha.
int DrawGLModelWire(int model, float alpha);
// Face outlines in opaque yellow.
int DrawGLModelWire2(int model);
// DrawGLModelWire shifted by the offset.
int DrawGLModelWire3(int model, float alpha, float offsetX, float offsetY, float offsetZ);
// All outlines in one batch, opaque light grey.
int DrawGLModelEdge(int model);
// Solid faces, one batch each, in corner 1's opaque colour, shifted.
int DrawGLColModel3(int model, float offsetX, float offsetY, float offsetZ);
