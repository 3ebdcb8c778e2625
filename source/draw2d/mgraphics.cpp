/*
 * Holds the drawing kit's shared state and the setters for it, with a few number and fader
 * helpers. MAlpha stores the multiplier g_fAlpha, and MSetCol and MSetCol2 work it into the
 * gradient pair as they store a colour, so MAlpha must come before the colours it is meant to dim.
 * StartMGraphics fills the colour table and selects the drawing driver, and repeated calls do
 * nothing.
 */
#include "source/draw2d/mgraphics.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/driver.h"
#include "platform/system/runtime.h"

TMImages* Images = nullptr;
ImageFontPtr ImageFont;
ImageFontPtr ImageFont2;
int AppFontSize = 0;

float g_fAlpha = 1.0f;
int g_bRed = 255, g_bGreen = 255, g_bBlue = 255, g_bAlpha = 255;
int g_bRed2 = 255, g_bGreen2 = 255, g_bBlue2 = 255, g_bAlpha2 = 255;

int AppBG = 0;
int AppBGRed = 70, AppBGGreen = 70, AppBGBlue = 70;
TMColor AppBGCol(70, 70, 70);
TMColor AppBGCol1(67, 67, 67);
TMColor AppBGCol2(61, 61, 61);
TMColor AppBGCol3(51, 51, 51);
TMColor AppBGCol4(41, 41, 41);
TMColor AppHL(13, 121, 111);
TMColor AppHL2(53, 171, 161);
TMColor AppCol;
int AppFileImage = -1, AppBigFileImage = -1, AppMonoFileImage = -1;
int AppShowCtrlHighlight = 1;
int AppControlFlash = 0;
int AppFlashTime = -1;
int AppFlashX = -1, AppFlashY = -1;

int FXDecal[kFXUnitsShown], FXDecalColor[kFXUnitsShown], FXColor[kFXUnitsShown], FXBase[kFXUnitsShown];
std::string FXName[kFXUnitsShown];

namespace {

// Alphas are scaled in single precision and truncated (255 x 0.3 gives 76).
int Scaled(int a) { return Int(a * g_fAlpha); }

// Adds in 64 bits, so a huge d cannot wrap before the clamp: 200 + 80 gives 255.
int ClampSum(int v, int d) { return int(std::clamp<long long>((long long)v + d, 0, 255)); }

}  // namespace

int StartMGraphics() {
  static bool started = false;
  if (started) return 0;
  started = true;
  StartMColor();
  SetDrawDriver(GLDrawDriver());
  return 0;
}

int MAlpha(float a) {
  SetDrawAlpha(a);
  g_fAlpha = a;
  return 0;
}

int MSetAlpha(float a) { return MAlpha(a); }

// Replaces both gradient alphas directly, leaving the colours, g_fAlpha and the layer alpha alone.
// A later MSetCol or MSetCol2 overwrites its alpha again.
int MAlpha2(float a1, float a2) {
  g_bAlpha = Int(a1);
  g_bAlpha2 = Int(a2);
  return 0;
}

int MSetAlpha2(float a1, float a2) { return MAlpha2(a1, a2); }

int MSetCol(int r, int g, int b, int a) {
  g_bRed = r;
  g_bGreen = g;
  g_bBlue = b;
  g_bAlpha = Scaled(a);
  return 0;
}

int MSetCol2(int r, int g, int b, int a) {
  g_bRed2 = r;
  g_bGreen2 = g;
  g_bBlue2 = b;
  g_bAlpha2 = Scaled(a);
  return 0;
}

int MSetCols(int r, int g, int b, int a, int r2, int g2, int b2, int a2) {
  MSetCol(r, g, b, a);
  return MSetCol2(r2, g2, b2, a2);
}

int MSetColsCol(const TMColor& col, int a) {
  int r = col.GetRed(), g = col.GetGreen(), b = col.GetBlue();
  return MSetCols(r, g, b, a, std::max(r - 80, 0), std::max(g - 80, 0), std::max(b - 80, 0), a);
}

// Only the second colour is shifted by d; the first colour and both alphas pass through MSetCols
// as given.
int MSetColsMod2(int r, int g, int b, int a, int r2, int g2, int b2, int a2, int d) {
  return MSetCols(r, g, b, a, ClampSum(r2, d), ClampSum(g2, d), ClampSum(b2, d), a2);
}

// Changes the pair in place and leaves the alphas alone. Components that reach 0 or 255 do not
// come back with the opposite shift.
int MModCols(int d) {
  for (int* c : {&g_bRed, &g_bGreen, &g_bBlue, &g_bRed2, &g_bGreen2, &g_bBlue2}) *c = ClampSum(*c, d);
  return 0;
}

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

std::string FloatToFixedPoint(float v, int digits) {
  digits = std::clamp(digits, 0, 18);  // 10^digits must stay a finite 64-bit scale
  double scaled = double(v) * std::pow(10.0, digits);
  // Truncated toward zero; out-of-range values saturate instead of overflowing.
  long long n = std::isnan(scaled) ? 0
                : scaled >= 9.2e18  ? INT64_MAX
                : scaled <= -9.2e18 ? INT64_MIN
                                    : (long long)scaled;
  std::string s = std::to_string(n);
  size_t length = s.size();
  // The point goes in front of the last digits characters: 3.14159 with 2 digits is scaled to 314
  // and gives "3.14". A shorter number is padded with zeros below, so 0.05 becomes 5 and then
  // "0.05".
  if (length > size_t(digits)) return s.substr(0, length - digits) + "." + s.substr(length - digits);
  return "0." + std::string(digits - length, '0') + s;
}

int GetHFaderFromMouse(int mx, int x0, int x1, float min, float max) {
  float range = max - min;
  float t = clamp(mx * range / float(x1 - x0), 0, range);
  return Int(clamp(min + t, min, max));
}

int GetHFaderPos(int x0, int x1, int min, int max, int value) {
  // std::clamp needs its lower bound first, so the bounds are sorted here and again for x0 and x1,
  // which lets either range run backwards. With x 10 to 110, range 0 to 10 and value 3, the result
  // is 40.
  double v = std::clamp(value, std::min(min, max), std::max(min, max));
  double p = x0 + (v - min) * (x1 - x0) / double(max - min);
  return Int(std::clamp(p, double(std::min(x0, x1)), double(std::max(x0, x1))));
}
