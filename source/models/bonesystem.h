// The records of a bone rig. A bone-rig model holds its root bone in
// TModel::BoneSystem; child and nxtHub hang from the bone's position,
// nxtBone from it (kind 1, a chain) or from the bone's own hanging point
// (any other kind, siblings). The forward links own the tree; parent points
// back into it.
#pragma once

#include <array>
#include <memory>
#include <string>

class TBone {
 public:
  std::string name;
  int kind = 0;
  int refNumber = 0;  // a pose keeps this bone's angles at refNumber - 1
  int isMoving = 0;
  int selected = 0;
  TBone* parent = nullptr;
  std::shared_ptr<TBone> child;
  std::shared_ptr<TBone> nxtHub;
  std::shared_ptr<TBone> nxtBone;
  int red = 0, green = 0, blue = 0;
  int screenx = 0, screeny = 0, screenwidth = 0, screenheight = 0;
  int Part = -1;  // model drawn at the bone; -1 none
  float scalex = 0.5f, scaley = 1.0f, scalez = 1.0f;
  float movex = 0.0f, movey = 0.0f, movez = 0.0f;
  float rotx = 0.0f, roty = 0.0f, rotz = 0.0f;
  float keyx = 90.0f, keyxmin = 0.0f, keyxmax = 0.0f;
  float keyy = -90.0f, keyymin = 0.0f, keyymax = 0.0f;
  float keyz = 90.0f, keyzmin = 0.0f, keyzmax = 0.0f;
};

struct TBoneFrame {
  float rotx = 0.0f, roty = 0.0f, rotz = 0.0f;
};

struct TKeyFrame {
  std::array<std::shared_ptr<TBoneFrame>, 48> key;
};

struct TBoneEdit {
  int edit = 0, currentbone = 0, downx = 0, downy = 0;
};
