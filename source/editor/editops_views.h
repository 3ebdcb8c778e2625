// The model editor's flat views: a model drawn in the front, left and top
// projections with the 2D drawing layer, the markers of lights, winds,
// voxels and emitters, bone rigs and poses as 2D skeletons, the model plot
// in its four styles and the selection overlay with its bounds.
//
// Screen positions are pixels, x right and y down. A view writes each
// vertex's screen position into the x and y of its AVertexes entry from its
// rotated copy in RVertexes (the caller fills that copy for meshes, image
// planes and markers; the views fill it for group members, tree parts and
// glyphs), and the drawers below read those positions. Colour and alpha of
// the 2D layer are left as the last drawer set them.
//
// View codes: 1 front (x, y), 2 top (x, -z), 3 left (z, y). Draw modes:
// 0 outlines with vertex boxes, 1 outlines, 2 filled, 3 textured.
//
// An index that names no model, and faces, colours or bones that lead
// outside the pools, are passed over: nothing reads or writes outside them.
#pragma once

#include "source/models/bonesystem.h"
#include "source/models/modeldefine.h"

// ---- Views --------------------------------------------------------------------

// current marks the model under edit: its vertices get their numbers and
// dots while ShowVertexNumbers is set. scale places group members, tree parts
// and glyphs, and sizes the markers.
int DrawModelFront(int model, int x, int y, int current, int mode, float scale);
int DrawModelLeft(int model, int x, int y, int current, int mode, float scale);
int DrawModelTop(int model, int x, int y, int current, int mode, float scale);
// A filled preview in the projection CurrentViewType (0 oblique, 1 flat,
// 2 perspective; any other keeps the screen positions as they are).
int DrawModel3d(int model, int x, int y);
// Filled faces with edges a little darker than the palette.
int DrawModelfilled(int model);
// Face outlines in one colour; red -1 is yellow.
int DrawModelLine(int model, int red, int green, int blue);
// A square outline of half-size h around (x, y).
int PlotVertex(int x, int y, int h);

// ---- Markers --------------------------------------------------------------------

int DrawWind(int model, int view, int mode, int x, int y, float scale);
int DrawLight(int model, int view, int mode, int x, int y, float scale);
int DrawVoxel(int model, int view, int mode, int x, int y, float scale);
// The emitter's frame and name, with the live particles of pools 0 and 1
// as crosses around it.
int DrawStorm(int model, int view, int mode, int x, int y, float scale);

// ---- The model plot ---------------------------------------------------------------

// The model's shown faces from their screen positions, in draw mode style;
// style 3 loads the atlas TextureImageName once per name into
// TextureMapImage. points asks for a dot at every vertex while
// ShowVertexNumbers is set.
int DrawModel(int model, int points, int style);

// ---- Selection overlay and bounds ---------------------------------------------

// Seeds the bounds with the model's first vertex (VertexMin/Max/Mid from
// Vertexes, RVertexMin/Max/Mid from RVertexes) and clears VertexSelect.
int ResetMinMax(int model);
// Enters one point: (x, y, z) is compared, (cx, cy, cz) carried.
int SetVertexMinMax(float x, float y, float z, float cx, float cy, float cz);
int SetVertexMid();
// Marks the selected corners and vertices and the weighted vertices, and
// widens the bounds over them; 1 when the model has a vertex or a flagged
// corner, else 0.
int SelectVertex(int model);
// The selection in the way of CurrentPick, with the bounds worked out.
int ShowSelection(int model);

// ---- Bones and poses -------------------------------------------------------------

// A bone rig: its root marker and reference glyph from its first two
// vertices, then every bone of its tree.
int DrawRoot(int model, int view, int mode, int x, int y, float scale);
// One bone and everything hanging from it; (px, py) is where its link line
// starts, (ox, oy, oz) the point it hangs from in bone space.
int DrawBone(TBone* bone, int model, int view, int mode, float px, float py, int x, int y,
             float scale, float ox, float oy, float oz);

// A pose model's rig, turned by the pose's angles.
int DrawPoseRoot(int model, int view, int mode, int x, int y, float scale);
// (px, py) is the parent point; ax, ay, az the angles handed down.
int DrawPoseBone(TBone* bone, int model, int view, int mode, int x, int y, float scale, float px,
                 float py, float ax, float ay, float az);
// The part model flattened at the bone point (sx, sy).
int DrawPoseModel(TBone* bone, int part, int rig, int view, int mode, int sx, int sy, int kx,
                  int ky, int kz, float rx, float ry, float rz);
// Prints the screen position of the rig's current bone; code is 101, 102 or
// 103; the four ints are only printed.
int SetAlignPoseBone(TBone* bone, int model, int code, int i1, int i2, int i3, int i4,
                     float scale, float px, float py, float ax, float ay, float az);
