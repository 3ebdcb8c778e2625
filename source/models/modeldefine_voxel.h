// Voxel cells: the voxel file reader makes one voxel model (type 12) per
// voxel, its first vertex at the voxel's coordinates times 0.1.
#pragma once

// Hides every shown, undeleted voxel model (indices 5 and up).
int HideAllVoxels();
// The whole 0.1-grid cell of a coordinate: whole hundredths, then a
// hundredths digit above 5 rounds up, 5 and below round down.
int CorrectVoxelPos(float v);
