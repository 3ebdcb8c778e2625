// Animation of whole models: a pose holds one rotation per bone of a rig
// (model type 13), a timeline up to 12 keys, each a model shown at a frame
// position (model type 14), and finds the two keys around a time.
#pragma once

constexpr int kPoseBones = 50;
constexpr int kTimelineKeys = 12;

class TPose {
 public:
  int rig = -1;  // model index of the bone rig (type 4)
  // Degrees about x, y and z per bone, at the bone's refNumber - 1.
  float xrot[kPoseBones] = {};
  float yrot[kPoseBones] = {};
  float zrot[kPoseBones] = {};

  int Init();
  // Copies the rig and the angles; a null src changes nothing.
  int Copy(const TPose* src);
};

class TAnimTimeline {
 public:
  int Time = 2000;  // length, in frame units
  int Frame[kTimelineKeys] = {};  // frame of each key; -1 no key
  int Model[kTimelineKeys] = {};  // model shown at each key
  int PlayRef[kTimelineKeys] = {};  // keys by rising frame; the first -1 ends the list
  float PlayScale[kTimelineKeys] = {};  // frame as a fraction of Time; -1 no key
  int loop = 0;  // not 0: after the last key the timeline blends back into the first
  int FirstPos = 0, FirstRef = 0;
  int LastPos = 0, LastRef = 0;
  // GetPositions' results: the keys at or before and after the time, -1
  // none, and how far between them the time lies (0 at A, 1 at B).
  int ARef = -1, BRef = -1;
  float ABMix = 0.0f;

  // Every slot without a key.
  int Init();
  // Copies everything but FirstRef; a null src changes nothing.
  int Copy(const TAnimTimeline* src);
  // Records each key's frame as a fraction of Time (none when Time is 0).
  int SetScales();
  // Moves each key to its recorded fraction of Time, then Reform.
  int ReScale();
  // Sorts the keys into PlayRef and finds the first and the last.
  int Reform();
  int GetPositions(float t);
};
