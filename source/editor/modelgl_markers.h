// The editor view's overlays of what is selected: markers on the selected
// corners of a model and the voxel snap box. Each draws one batch of GL
// lines in the current matrix, sets no state but the current colour and
// returns 0.
#pragma once

// In pick modes 0 to 2 a cross (the four diagonals of a cube of half-size
// 0.005 / scale) on every face corner whose vertex is selected, whose face
// flags it, or whose vertex carries a weight; a weighted corner is drawn on
// the weight ramp (black to red to yellow), the rest in yellow. Modes 1 and
// 3 add every face edge between two selected vertices, mode 2 the outline of
// every face with all three corners flagged. A scale of 0 counts as 1; an
// index that names no model makes no GL call. flag is not read.
int DrawGLModelSelect(int model, float scale, int flag);

// The wire box around the voxel cells between the snap corners gSnapX/Y/Z
// and gSnapX1/Y1/Z1 on the 0.1 grid, in translucent yellow. At least one
// cell on each axis; y runs downward from gSnapY, z takes the stored cells
// negated.
int DrawGLVoxelWire();
