// Pictures of the flat views for a person to judge: the models of a
// contact sheet, its drawing, and the frame read back.
#pragma once

#include <vector>

#include "platform/image/pixmap.h"
#include "source/draw2d/mgraphics.h"

constexpr int kSheetW = 1200, kSheetH = 900, kCell = 300;

struct SheetModels {
  int mesh = -1;  // the game's chicken, with a selection and weights
  int group = -1, tree = -1, font = -1, image = -1, rig = -1, pose = -1;
  int light = -1, wind = -1, voxel = -1, storm = -1;
};

// Loads and builds the sheet's models into the store (the game's models
// from the build's resources where they serve).
SheetModels BuildSheetModels();
// Where a model's vertices fit a box of the given size centred on (cx, cy)
// in a view (1 front, 2 top, 3 left): the offsets and the scale. The model's
// rotated copy is filled at that scale.
struct Fit {
  int x, y;
  float scale;
};
Fit FitView(int model, int view, float cx, float cy, float size);
// One model in one view as the editor shows the model under edit: placed,
// drawn in the mode, its selection over it.
void DrawEdited(int model, int view, const Fit& fit, int mode);
// Draws the sheet, twelve cells, and returns the lit pixels of each.
std::vector<int> DrawSheet(const SheetModels& models);
// The frame buffer's back buffer, top row first.
TPixmap ReadFrame(int width, int height);
// Cuts the rigs' bone trees.
void CutSheetBones(const SheetModels& models);
