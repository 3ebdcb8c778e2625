// Colour and opacity ramps over a particle's life: up to nine colour stops
// and nine opacity stops, spread into tables of 101 entries (one a percent).
#pragma once

class TGradient {
 public:
  static constexpr int kEntries = 101;
  static constexpr int kStops = 9;

  float red[kEntries] = {};
  float green[kEntries] = {};
  float blue[kEntries] = {};
  float alpha[kEntries] = {};
  // Stop values as 0..255; a negative value is an unset component.
  int redEdit[kStops];
  int greenEdit[kStops];
  int blueEdit[kStops];
  int alphaEdit[kStops];

  // Yellow to green to magenta, fading in to full opacity at 50 and out at 100.
  TGradient();
  virtual ~TGradient() = default;

  virtual int CalculateSpread();
  virtual int CalculateRGBSpread();
  virtual int CalculateAlphaSpread();
  // Write the stop's own table entry at once; the spread waits for
  // CalculateSpread. Stops outside 0..8 are held at the nearest end.
  virtual int SetEditCol(int stop, float r, float g, float b);
  virtual int SetEditAlpha(int stop, float a);
  // The current GL colour (and secondary colour) from the entry at Int(pos);
  // positions past either end take the end entry.
  virtual int SetGLColor(float pos);
  virtual int SetGLRGB(float pos);

  // Table position of a stop: 0, 12, 25, 37, 50, 62, 75, 87, 100.
  static int StopEntry(int stop);
};
