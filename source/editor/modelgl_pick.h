// Colour-id picking: what lies under the mouse in an editor canvas. A pick
// draws the scene once more with every pickable thing in a flat colour that
// carries its number, reads back the one pixel under the mouse and turns
// the colour back into the number. The picks overwrite what the view drew
// in the canvas and swap no buffers; an editor calls them from its mouse
// hooks, right after the view, with the same view arguments.
#pragma once

#include "source/models/modeldefine.h"

class TCanvas;

// Gizmo ids of the 3D pick: the x, y and z arrows (built-in models 3, 2, 1).
constexpr int kPickAxisX = 10, kPickAxisY = 11, kPickAxisZ = 12;
// The 3D pick's first face id; face FaceStart + k reads back as 32 + k.
constexpr int kPickFirstFace = 32;

// The model's faces in model space, each in a flat opaque colour. id >= 1
// counts: face k of the range gets id + k as bytes (red the low byte,
// green the next, blue the third). id <= 0 draws every face in red -id
// (low byte), green and blue 0. Changes no GL state but the current colour;
// an index that names no model draws nothing.
int DrawGLColModel(int model, int id);

// The id under (mouseX, mouseY) (pixels from the canvas's top left) of the
// model's faces drawn in the editor view's camera, and of the axis gizmo at
// position when axes is not 0: 32 + k for face FaceStart + k, 10, 11, 12
// for the gizmo's x, y, z arrow, 0 over the background (decided by depth,
// whatever its colour), outside the canvas, and for an index that names
// no model. The arguments from viewType on stand where DrawGL3dEdit has
// its own; those named unused are not read.
int DrawGL3dPick(int mouseX, int mouseY, int model, TCanvas* canvas, int viewType, int unused1,
                 int unused2, int unused3, int unused4, float zoom, const TVertex& unused5,
                 int axes, const TVertex& position);

// The axis of the gizmo over the group's selected member under the mouse,
// while a member transform is edited (CurrentGroupModifier not 0): 1 for
// the x arrow, 2 for y, 4 for z, else 0. The gizmo lies over everything
// and follows the zoom.
int DrawGLGroupPick(int mouseX, int mouseY, int model, TCanvas* canvas, int viewType, int unused1,
                    int unused2, int unused3, int unused4, float zoom);
