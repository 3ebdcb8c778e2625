// Procedural trees: each part of a tree (0 trunk, 1 branches, 2 and 3 outer
// layers) is built on the CPU from its part model, the tree's age, the part
// settings and jitter from GLRand, and sent as one triangle batch in the
// current matrix. The jitter is drawn in a fixed order, so a tree depends
// only on where GLRand's cursor stands when it is drawn.
#pragma once

#include "source/render/modelgl_material.h"

struct TTreePart;
struct TTree;

// One part of a tree. Returns the part's height factor (for part 0, the
// trunk's: the scale of parts 1 to 3), 1.0 for a part index outside 0..3.
// x, y, z and spareScale have no effect; heading is subtracted from the
// wind direction.
float DrawGLPlantGame(int treeModel, float treeScale, int age, int partIndex,
                      const TTreePart* treePart, int partModel, float red, float green,
                      float blue, float alpha, float x, float y, float z, float heading,
                      float spareScale, int isLight, int isGlass, int isFauxLight, int reflect,
                      int shine, int material, int data1, int data2, int data3, int data4,
                      int fade, int smooth, int Invert, int raise, int SAlpha, int SSS,
                      int SSScatter, int SSBounce, int bump, float red2, float green2,
                      float blue2, int image1x, int image1y, int image1width, int image1height,
                      int image2x, int image2y, int image2width, int image2height);
// The two-sided twin: every face sent twice (the second with two corners
// swapped); branches and outer layers mirrored in z; the trunk's three
// turns in another order. Takes exactly as many values of GLRand.
float DrawGLPlantGameInv(int treeModel, float treeScale, int age, int partIndex,
                         const TTreePart* treePart, int partModel, float red, float green,
                         float blue, float alpha, float x, float y, float z, float heading,
                         float spareScale, int isLight, int isGlass, int isFauxLight,
                         int reflect, int shine, int material, int data1, int data2, int data3,
                         int data4, int fade, int smooth, int Invert, int raise, int SAlpha,
                         int SSS, int SSScatter, int SSBounce, int bump, float red2,
                         float green2, float blue2, int image1x, int image1y, int image1width,
                         int image1height, int image2x, int image2y, int image2width,
                         int image2height);

// Writes a tree part's computed instance (AVertexes) plus the wind offset,
// weighted per vertex and swayed when bendjitter is above 0, into TVertexes.
int BendTVertex(int model, float windX, float windY, float windZ);

// The arguments of a part drawer that act.
struct TPlantDraw {
  int treeModel = -1;
  float treeScale = 1.0f;
  int age = 0;
  int partIndex = 0;
  const TTreePart* treePart = nullptr;
  int partModel = -1;
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  float heading = 0.0f;
  TMaterialBlock material;
};

float DrawPlantPart(const TPlantDraw& draw, bool twoSided);

// The shown parts 0..3 of a tree at the current matrix, each tinted by its
// own colour factors; part 0 starts from trunkScale and its result scales
// parts 1 to 3. With levelOfDetail, parts whose model is outside
// gLevelOfDetail are passed over. Returns the trunk scale part 0 gave
// (trunkScale when part 0 is not drawn).
float DrawTreeParts(int treeModel, const TTree& tree, float trunkScale, float r, float g,
                    float b, float a, float heading, bool levelOfDetail);
