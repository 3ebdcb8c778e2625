// Anim channels: a periodic movement of a model or group member, worked
// out from the channel's numbers and the animation time alone. A channel
// turns, moves or stretches the current matrix, or multiplies the tint.
#pragma once

#include <array>
#include <memory>

#include "source/models/modeldefine.h"

// Milliseconds since the renderer started (the clock minus GlobalTime).
double AnimationTime();

// The channel's value at animation time t; false when the channel is off
// (send 0 or below), in which case no phase is formed.
bool AnimChannelValue(const TAnim& channel, double t, double& value);

// What a member's translation channels (sends 3, 4, 5) add up to; the
// editor starts its member emitters there. z grows by +v although send 5
// moves by -v.
struct TMoveSums {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

// Evaluates the channel and applies its value to its send target: one
// glRotatef, glTranslatef or glScalef, or r, g, b multiplied (send 11).
// With sums, a translation also adds its value there.
void ApplyAnimChannel(const TAnim& channel, double t, float& r, float& g, float& b,
                      TMoveSums* sums = nullptr);

// Channels 0..last of a model or member, in order; empty entries and
// entries past the fifth are passed over.
void ApplyAnimChannels(const TAnimChannels& channels,
                       int last, double t, float& r, float& g, float& b,
                       TMoveSums* sums = nullptr);
