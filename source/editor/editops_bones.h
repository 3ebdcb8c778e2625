// Editing a bone rig in the flat views: moving the current bone's joint to
// the pointer, turning its key angle and setting the key's limits.
//
// The edit view code is the view code plus 100: 101 front (x right, y up),
// 102 top (x right, -z up), 103 left (-z right, y up). (px, py) is the
// pointer in model units from the view centre, right and up positive; (x, y)
// is the pointer in screen pixels. A walk starts at the rig's root when the
// start bone is null, from the rig origin (V1.x, V1.y, -V1.z) of the rig's
// first two vertices V0 and V1, the origin the drawing uses, so the moved
// joint lands under the pointer in every view. A rig with fewer than two
// vertices, or an index that names no model, is left alone.
#pragma once

#include "source/models/bonesystem.h"

// lockA keeps the horizontal axis, lockB the vertical one. spare is not read.
int MoveBone(int model, int view, float spare, float px, float py, int lockA, int lockB, float ox,
             float oy, float oz, TBone* start);
// As MoveBone, and the bones hanging from the current bone keep their joints.
int AmmendBone(int model, int view, float spare, float px, float py, int lockA, int lockB,
               float ox, float oy, float oz, TBone* start);
// The key angle (or a limit) of the view from the pointer's direction around
// the view's anchor, which the drawing set. a and b are not read.
int AlignBone(int model, int view, float spare, float x, float y, int a, int b, TBone* start);
int AlignBoneMin(int model, int view, float spare, float x, float y, int a, int b, TBone* start);
int AlignBoneMax(int model, int view, float spare, float x, float y, int a, int b, TBone* start);
// Places the pose's rig's first two vertices in the view at (xp, yp) and
// prints where the second landed.
int AlignBonePose(int model, int view, int unused, int ix, int iy, float xp, float yp);
