// A small scene for the editor's 3D views and picks: a box of six coloured
// sides at the origin, a group of two boxes whose first member is selected
// for editing, a wind and a light model, a particle emitter, a few voxels
// under the snap box, and the editor's programs and particle sheet from
// the build's resources.
#pragma once

#include <string>
#include <vector>


struct EditScene {
  int box = -1;    // faces +x, -x, +y, -y, +z, -z, two each
  int group = -1;  // member 0 selected, its gizmo being edited
  int wind = -1, light = -1, emitter = -1;
  std::vector<int> voxels;
};

// Builds the scene into a fresh store and sets the editor's state for it.
// The programs are named here and loaded by the first view that runs; the
// particle sheet is loaded now, so a GL context must be current.
EditScene BuildEditScene(const std::string& resourceDir);
// Drops the particle pools, textures and programs the scene's views made.
void DropEditScene();
