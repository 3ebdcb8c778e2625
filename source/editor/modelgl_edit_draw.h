// The editor composite draw's working state, shared by its branches.
#pragma once

#include "source/models/modeldefine.h"
#include "source/render/modelgl_anim.h"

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
// Channels 0..count of a model or member by the editor's rule: empty slots
// are passed over and a count above the five slots runs none.
void ApplyEditChannels(const TAnimChannels& channels,
                       int count, double t, float& r, float& g, float& b,
                       TMoveSums* sums = nullptr);
// A model's own channels.
void ApplyModelChannels(const TModel& m, TEditDraw& d);

void DrawEditGroup(const TModel& group, TEditDraw& d);

// The model's first vertex as stored; the origin for a model without one.
TVertex FirstVertexOf(const TModel& m);
