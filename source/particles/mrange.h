// Numbered curve shapes: a range type 1..23 maps a position, normally 0..1,
// to a value. Particle definitions and behaviours store these type numbers.
#pragma once

// The unit shape u(pos); value is read by type 17 only. Unknown types give 0.
float GetRange01(float pos, int type, float value);
// 360 x u(pos), with a held top level of 359 for the step-like types.
float GetRange360(float pos, int type, float value);
// min + span x u(pos); unknown types give 0, not min.
float GetRange(float min, float span, float pos, int type, float value);
