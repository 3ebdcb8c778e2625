// The model editor's operations on the model store: one-level undo, vertex
// selection and face hiding, deformers and colour tools. Each takes a model
// index; an index that names no model, or a model whose ranges leave the
// pools, makes the operation do nothing and return 0.
#pragma once

#include <memory>

#include "source/models/modeldefine.h"

// ---- Undo -------------------------------------------------------------------
int UndoStore(int index);
int Undo(int index);
int UndoColStore(int index);
int UndoCol(int index);
// Copies the positions into TVertexes: the base of the next deformation.
int VertexStoreTemp(int index);
// The face-colour copy's length of the pending colour undo (0 when none).
int UndoColCount();

// ---- Selection and face visibility -----------------------------------------
// Corner values are ten times model units.
int SelectFrontVertex(int index, float h1, float v1, float h2, float v2, int add, int remove);
int SelectSideVertex(int index, float h1, float v1, float h2, float v2, int add, int remove);
int SelectTopVertex(int index, float h1, float v1, float h2, float v2, int add, int remove);
int UpdateVertexes(int index, int add, int remove);
int CheckSelect(int index);
int VertexSelectOff(int index, int value);
int VertexSelectOff2(int index);
int HideFaces(int index);
int ShowFaces(int index);
int ShowAllFaces(int index);
int VertexSelected(int index);
int FaceSelected(int index);

// ---- Deformers ----------------------------------------------------------------
// Each rebuilds the weighted vertices from the base copy in TVertexes.
int VertexNoise(int index, float cx, float cy, float cz, float nx, float ny, float nz);
int VertexBend(int index, float cx, float cy, float cz, float bx, float by, float bz);
int VertexTwist(int index, float cx, float cy, float cz, float tx, float ty, float tz);
int VertexRotate(int index, float cx, float cy, float cz, float rx, float ry, float rz);
// The planar deformers work in the view of the edit view code (101 front,
// 102 top, 103 left).
int VertexPinch(int index, float cx, float cy, float cz, float px, float py, float pz, int view);
int VertexSheer(int index, float cx, float cy, float cz, float px, float py, float pz, int view);
int VertexLSquash(int index, float cx, float cy, float cz, float px, float py, float pz, int view);
int VertexRSquash(int index, float cx, float cy, float cz, float px, float py, float pz, int view);
int VertexScale(int index, float cx, float cy, float cz, float sx, float sy, float sz);
int VertexMove(int index, float mx, float my, float mz);
int AxisMove(int index, float ax, float ay, float az);

// ---- Colour tools -------------------------------------------------------------
int ColorModify(int color, int amount);
int ColorDesaturate(int color);
int VertexColorDesaturate(int index);
int VertexColorModify(int index, int amount);
int VertexColorRandom(int index, int amount);
int VertexColorAssign(int index, int red, int green, int blue, int alpha);
int VertexColorTint(int index, float red, float green, float blue, int amount);
int AssignBaseColor(int index, int red, int green, int blue);
// The blend of the selected corners' colours on the 0..255 scale.
std::unique_ptr<TRGBAColor> GetVertexColors(int index);
int RemoveUnusedColors();
float GetLength(float x, float y, float z);
