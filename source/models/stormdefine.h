// The particle definition that a storm model (nType 10) carries in
// `TModel.StormDefs`. The model store and its files only hold these values;
// the particle pools and the model renderer give them their meaning.
#pragma once

struct TStormDefine {
  int Emit = 1;          // 0: emit on every draw, else once `emitrate` ms have passed
  int EmitRandom = 0;    // spread (ms) of the next emission time
  int emitrate = 1000;   // emission interval (ms)
  int LastEmit = 0;      // time of the last emission plus its spread
  int FlatFacing = 0;    // pool 0..3 of `Storm` that takes the particles
  int ParticleA = 0;     // first texture cell
  int ParticleB = 1;     // second texture cell
  int ABMix = 2;         // A/B mix channel
  float ABTime = 1.0f;
  float ABStart = 0.0f;
  float ABRotStart = 0.0f;
  float ABEnd = 1.0f;
  float ABWidth = 1.0f;
  float ABRandom = 0.0f;
  int life = 1000;       // particle life (ms)
  int lifeRandom = 0;
  float gravity = 0.0f;
  float windfx = 0.0f;
  int scalekind = 2;     // scale channel
  float scaleTime = 1.0f;
  float scaleStart = 0.0f;
  float scaleRotStart = 0.0f;
  float scaleEnd = 1.0f;
  float scaleWidth = 1.0f;
  float ScaleRandom = 0.0f;
  int alphakind = 2;     // alpha channel
  float alphaTime = 1.0f;
  float alphaStart = 0.0f;
  float alphaRotStart = 0.0f;
  float alphaEnd = 1.0f;
  float alphaWidth = 1.0f;
  float alphaRandom = 0.0f;
  int rotatekind = 2;    // rotation channel
  float rotateTime = 1.0f;
  float rotateStart = 0.0f;
  float rotateRotStart = 0.0f;
  float rotateEnd = 1.0f;
  float rotateWidth = 1.0f;
  float rotateRandom = 0.0f;
  int Additive = 0;      // non-zero: additive blending
  float xmov = 0.0f;     // start velocity
  float ymov = 0.0f;
  float zmov = 0.0f;
  float xmovrand = 0.0f;  // random spread of the start velocity
  float ymovrand = 0.0f;
  float zmovrand = 0.0f;
  float colMiddle = 0.25f;   // colour ramp: age fraction that reaches colour B
  float colMiddle2 = 0.75f;  // length of the ramp's second segment
  float colARed = 1.0f;
  float colAGreen = 0.0f;
  float colABlue = 0.0f;
  float colARandom = 0.0f;
  float colArDiff = -1.0f;
  float colAgDiff = 1.0f;
  float colAbDiff = 0.0f;
  float colBRed = 0.0f;
  float colBGreen = 1.0f;
  float colBBlue = 0.0f;
  float colBRandom = 0.0f;
  float colBrDiff = 0.0f;
  float colBgDiff = -1.0f;
  float colBbDiff = 1.0f;
  float colCRed = 0.0f;
  float colCGreen = 0.0f;
  float colCBlue = 1.0f;
  float colCRandom = 0.0f;

  // Takes every field of source; null changes nothing.
  int copy(const TStormDefine* source) {
    if (source) *this = *source;
    return 0;
  }
};
