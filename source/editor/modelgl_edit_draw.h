// The editor composite draw's working state, shared by its branches.
#pragma once

#include "source/models/modeldefine.h"

class TCanvas;

struct TEditDraw {
  int model;
  TCanvas* canvas;
  float x, y, z, rotX, rotY, rotZ, scale, yScale;
  float r, g, b;
  double t;
};

// Set 5 from the draw's current angles.
void SendEditRotation(const TEditDraw& d);
// A model's own channels 0..AnimCount; a count above the five slots runs none.
void ApplyModelChannels(const TModel& m, TEditDraw& d);

void DrawEditGroup(const TModel& group, TEditDraw& d);

// The model's first vertex as stored; the origin for a model without one.
TVertex FirstVertexOf(const TModel& m);
