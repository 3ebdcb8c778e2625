/*
 * Resets and copies bone poses, and works out which two keys of an animation timeline surround a
 * given time. Keys stay in their slots; Reform ranks them by frame into PlayRef, and GetPositions
 * walks that list, so Reform must run after frames change and before a lookup. SetScales before a
 * change of Time and ReScale after it keep the keys at the same fractions.
 */
#include "source/models/modeldefine_pose.h"

#include <algorithm>

#include "platform/system/runtime.h"

namespace {
constexpr int kNoFrame = 99999999;
}

int TPose::Init() {
  std::fill(std::begin(xrot), std::end(xrot), 0.0f);
  std::fill(std::begin(yrot), std::end(yrot), 0.0f);
  std::fill(std::begin(zrot), std::end(zrot), 0.0f);
  return 0;
}

int TPose::Copy(const TPose* src) {
  if (!src) return 0;
  rig = src->rig;
  std::copy(std::begin(src->xrot), std::end(src->xrot), xrot);
  std::copy(std::begin(src->yrot), std::end(src->yrot), yrot);
  std::copy(std::begin(src->zrot), std::end(src->zrot), zrot);
  return 0;
}

int TAnimTimeline::Init() {
  std::fill(std::begin(Frame), std::end(Frame), -1);
  std::fill(std::begin(Model), std::end(Model), -1);
  std::fill(std::begin(PlayRef), std::end(PlayRef), -1);
  return 0;
}

int TAnimTimeline::Copy(const TAnimTimeline* src) {
  if (!src) return 0;
  // The whole-object assignment below overwrites FirstRef too, so it is saved here and put back.
  const int keepFirstRef = FirstRef;
  *this = *src;
  FirstRef = keepFirstRef;
  return 0;
}

int TAnimTimeline::SetScales() {
  for (int i = 0; i < kTimelineKeys; i++) {
    PlayScale[i] = -1.0f;
    // A timeline of length 0 has no fractions: its keys keep their frames.
    if (Frame[i] > -1 && Time != 0) PlayScale[i] = float(Frame[i]) / float(Time);
  }
  return 0;
}

int TAnimTimeline::ReScale() {
  for (int i = 0; i < kTimelineKeys; i++) {
    // The test skips empty slots (-1) and also a key at fraction 0, whose frame is 0 at any
    // length. Frame 500 of 2000 was recorded as 0.25; with Time 1000 it moves to 250.
    if (PlayScale[i] > 0.0f) Frame[i] = Int(double(Time) * PlayScale[i]);
  }
  return Reform();
}

int TAnimTimeline::Reform() {
  int w[kTimelineKeys];
  for (int i = 0; i < kTimelineKeys; i++) {
    PlayRef[i] = -1;
    w[i] = Frame[i];
  }
  for (int p = 0; p < kTimelineKeys; p++) {
    int best = -1;
    for (int i = 0; i < kTimelineKeys; i++) {
      // The strict comparison lists the lower slot first when two keys share a frame. Picked keys
      // are struck out in w, so Frame itself is untouched.
      if (w[i] >= 0 && w[i] < kNoFrame && (best < 0 || w[i] < w[best])) best = i;
    }
    if (best < 0) break;
    PlayRef[p] = best;
    w[best] = -1;
  }
  FirstPos = kNoFrame;
  LastPos = -1;
  for (int p = 0; p < kTimelineKeys && PlayRef[p] != -1; p++) {
    const int key = PlayRef[p];
    const int f = Frame[key];
    if (f < FirstPos) {
      FirstPos = f;
      FirstRef = key;
    }
    if (f > LastPos) {
      LastPos = f;
      LastRef = key;
    }
  }
  return 0;
}

int TAnimTimeline::GetPositions(float t) {
  ARef = BRef = -1;
  ABMix = 0.0f;
  int posA = 0, posB = Time;
  int at = -1;
  for (int p = 0; p < kTimelineKeys && PlayRef[p] != -1; p++) {
    const int key = PlayRef[p];
    if (t >= float(Frame[key])) {
      ARef = key;
      posA = Frame[key];
      at = p;
    }
  }
  if (at < kTimelineKeys - 1 && PlayRef[at + 1] != -1) {
    BRef = PlayRef[at + 1];
    posB = Frame[BRef];
  }
  // A and B on one position have no span between them: the mix stays 0.
  if (posB != posA) ABMix = (t - float(posA)) / float(posB - posA);
  if (loop != 0) {
    // The wrap span runs from the last key over the end of the timeline to the first key. With
    // Time 2000 and keys from 200 to 1800 it is 400: t = 1900 gives a mix of 0.25 and t = 100
    // gives 0.75.
    const int wrap = FirstPos + (Time - LastPos);
    if (t < float(FirstPos) || t > float(LastPos)) {
      ABMix = 0.0f;
      if (wrap != 0) {
        ABMix = t < float(FirstPos) ? (t + float(Time - LastPos)) / float(wrap)
                                    : (t - float(LastPos)) / float(wrap);
      }
      ARef = LastRef;
      BRef = FirstRef;
    }
  }
  return 0;
}
