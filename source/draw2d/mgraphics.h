// The 2D drawing kit: its global state (gradient colour pair, alpha
// multiplier, theme colours, fonts), the colour and alpha setters, a few
// numeric helpers and every shape.
//
// Two colour states live side by side: the drawing layer's colour and alpha
// (lines, filled rectangles, text) and the gradient pair below, which only
// the immediate-mode gradient shapes read.
#pragma once

#include <string>

#include "platform/draw/draw2d.h"
#include "source/draw2d/mcolor.h"

class TMImages;

// ---- Globals ----------------------------------------------------------------

extern TMImages* Images;  // the image cache, made by its first lookup
extern ImageFontPtr ImageFont;   // the interface font
extern ImageFontPtr ImageFont2;  // the same at twice the size
extern int AppFontSize;          // font type loaded last

extern float g_fAlpha;  // global alpha multiplier
extern int g_bRed, g_bGreen, g_bBlue, g_bAlpha;      // first gradient colour
extern int g_bRed2, g_bGreen2, g_bBlue2, g_bAlpha2;  // second gradient colour

extern int AppBG;  // page background switch
extern int AppBGRed, AppBGGreen, AppBGBlue;
extern TMColor AppBGCol, AppBGCol1, AppBGCol2, AppBGCol3, AppBGCol4;  // theme backgrounds, lightest first
extern TMColor AppHL, AppHL2;  // highlight of selected and live controls; of hovered ones
extern TMColor AppCol;         // work colour picked by the interface colour index
extern int AppFileImage, AppBigFileImage, AppMonoFileImage;
extern int AppShowCtrlHighlight;
extern int AppControlFlash;
extern int AppFlashTime;
extern int AppFlashX, AppFlashY;

constexpr int kFXUnitsShown = 8;
extern int FXDecal[kFXUnitsShown], FXDecalColor[kFXUnitsShown], FXColor[kFXUnitsShown], FXBase[kFXUnitsShown];
extern std::string FXName[kFXUnitsShown];

// Unit start-up (runs once): starts the colour unit and selects the OpenGL
// drawing device. Returns 0.
int StartMGraphics();

// ---- Colour and alpha -------------------------------------------------------

// Drawing alpha and g_fAlpha.
int MAlpha(float a);
int MSetAlpha(float a);
// Both gradient alphas, unscaled.
int MAlpha2(float a1, float a2);
int MSetAlpha2(float a1, float a2);
// Gradient colours; their alphas are scaled by g_fAlpha now, not at draw time.
int MSetCol(int r, int g, int b, int a);
int MSetCol2(int r, int g, int b, int a);
int MSetCols(int r, int g, int b, int a, int r2, int g2, int b2, int a2);
// First colour col, second colour col less 80 (floored at 0).
int MSetColsCol(const TMColor& col, int a);
int MSetColsMod2(int r, int g, int b, int a, int r2, int g2, int b2, int a2, int d);
int MModCols(int d);

// ---- Numbers ----------------------------------------------------------------

float clamp(float v, float lo, float hi);
// v with `digits` decimals, truncated ("3.14", "0.05", "7.", "-.5").
std::string FloatToFixedPoint(float v, int digits);
int GetHFaderFromMouse(int mx, int x0, int x1, float min, float max);
int GetHFaderPos(int x0, int x1, int min, int max, int value);

// ---- Shapes -----------------------------------------------------------------
// Gradient and round shapes are sent straight to GL (not moved by the
// layer's origin, scale or rotation); the others go through the layer.

int MRoundRect(int x, int y, int w, int h, int rTL, int rTR, int rBR, int rBL);
int MRoundFrame(int x, int y, int w, int h, int rTL, int rTR, int rBR, int rBL);
int MRectH(int x, int y, int w, int h);
int MRectFade(int x, int y, int w, int h);
int MRectHFade(int x, int y, int w, int h);
int MFadeRect(float x, float y, float w, float h);
int MFadeHRect(float x, float y, float w, float h);
int MPie(int x, int y, int r, int a0, int a1);
int MFilledCircle(int x, int y, int r);
int MCircle(int x, int y, int r, int a0, int a1);
int MAngleLine(int x, int y, int len, int angle);
int MFrame(float x, float y, float w, float h);
int MFrame3d(int x, int y, int w, int h, int sunken);
int MNullBox(float x, float y, float w, float h);
int MColorBox(float x, float y, float w, float h, float cell, int r, int g, int b, int a);
int MAlphaGrid(float x, float y, float w, float h, float cell);
int MUpArrow(int x, int y, const std::string& text);
int MRightArrow(int x, int y, const std::string& text);
int MRectUp(int x, int y, int w, int h, int px);
int MDrawDiamond(int x, int y, int r, int filled);
int MDrawDiamondIn(int x, int y, int r);
int MDrawDiamondOut(int x, int y, int r);
int FillHex(int x, int y, float z, float sx, float sy);
int DrawHex(int x, int y, float sx, float sy);
// Four vertices of a square; the caller opens and closes the GL quads.
int DrawQuad(int x, int y, int size);
