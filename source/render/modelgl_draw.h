// The composite draws: one model placed in the current matrix and drawn by
// its model type (mesh, group, bone rig, tree) or, for an emitter model,
// turned into particles. Each call pushes the matrix once and pops it once.
#pragma once

class TCanvas;
class TBone;

// Draws the model at (x, y, z), turned about Y, then X, then Z (degrees),
// scaled by (scale, scale * yScale, scale) and tinted by (r, g, b, a), each
// capped at 1. A negative index, an index that names no model and a model
// outside the level of detail draw nothing and touch no GL state. canvas
// only travels on to the bone rig's part models.
int DrawGL3dModelGame2(int model, TCanvas* canvas, float x, float y, float z, float rotX,
                       float rotY, float rotZ, float scale, float yScale, float r, float g,
                       float b, float a);

// The flat shadow of a mesh or group: the model as placed and animated,
// squashed along its own Y (X and Z scaled by scale + 0.1) onto the plane
// y = groundY, black at 0.3 of each corner's alpha. y, canvas, extra1 and
// extra2 have no effect.
int DrawGL3dModelShadow(int model, TCanvas* canvas, float x, float y, float z, float rotX,
                        float rotY, float rotZ, float scale, float groundY, float extra1,
                        float extra2);

// Walks a bone rig from bone: a marker cross at every bone and each bone's
// part model through the composite draw. (px, py, pz) is the offset that the
// moves to the bone's nxtBone and nxtHub take back. A bone met again on its
// own path ends that branch, and a rig stops going deeper before the
// modelview stack is full.
int DrawGL3dRoot(const TBone* bone, TCanvas* canvas, float px, float py, float pz);

// The cross at a bone: diagonals of a cube of half-size 0.01 in white, or
// 0.02 in yellow for a selected bone.
void DrawBoneMarker(const TBone& bone);
// The scale a bone gives its part model.
void ScaleBonePart(const TBone& bone);
// The bone's part model inside a push: turned back by the bone's angles
// (y, x, z), scaled, and drawn through the composite draw.
void DrawBonePart(const TBone& bone, TCanvas* canvas);
