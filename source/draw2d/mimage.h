// The image cache: PNG images known by name, each loaded once into one of
// 256 slots for the rest of the run, drawn whole, cut into frames (a strip
// of frames, or a grid of frames in lines) or in horizontal bands; and the
// images-by-name functions that keep a control's slot for it.
//
// A slot number a caller keeps: -1 not looked up yet, -2 looked up and
// missing (never searched again), 0..255 a slot.
#pragma once

#include <string>

#include "platform/draw/draw2d.h"

class TMImages {
 public:
  static constexpr int kSlots = 256;

  int MaxImages = kSlots - 1;
  int nCount = -1;  // last filled slot
  int nFWidth[kSlots] = {};
  int nFHeight[kSlots] = {};
  int nImageRef[kSlots] = {};  // 1 loaded, -1 free (after Init)
  std::string strFile[kSlots];      // the name asked for
  std::string strTrueFile[kSlots];  // the path that loaded
  DrawImagePtr Image[kSlots];
  int time[kSlots] = {};  // clock of the last stamping draw

  int Init();
  // Pixel size of the slot's image; 0 for a slot without one.
  int GetWidth(int slot) const;
  int GetHeight(int slot) const;
  int SetFrameWidth(int slot, int width);
  int SetFrameHeight(int slot, int height);
  // Loads the PNG for name into the next slot: the slot, or -1.
  int SetImage(const std::string& name);
  // The slot holding name, loading it when needed (frame width frameWidth,
  // or the image's height for -1); -1 when it cannot be loaded.
  int GetImage(const std::string& name, int frameWidth);

  int draw(int x, int y, int w, int h, int n);
  int drawCenter(int x, int y, int w, int h, int n);
  int drawFramePart(int x, int y, int w, int h, int n, int frame, float from, float to);
  int drawFrame(int x, int y, int w, int h, int n, int frame);
  int drawFrameLine(int x, int y, int w, int h, int n, int frame, int line);
  int drawFrameLinePart(int x, int y, int w, int h, int n, int frame, int line, float part);
  int drawFrame2(int x, int y, int w, int h, int n, int frame, int line);
  // The source rectangle of an image into the destination with a handle;
  // the layer's origin is not added. Images have frame 0 only.
  int MDrawSubImageRect(TDrawImage* image, float x, float y, float w, float h, float sx, float sy, float sw,
                        float sh, float hx, float hy, int frame);
  int drawCustomFramePart(int x, int y, int w, int h, int a, int b, int n, int frame, float from, float to);
  int drawCustomFrame(int x, int y, int w, int h, int a, int b, int n, int frame);
  int drawCustom(int x, int y, int w, int h, int n);
  int drawFrameCenter(int x, int y, int w, int h, int n, int frame);

 private:
  TDrawImage* Drawable(int n) const;
  void Stamp(int n);
};

// The cache's lookup, making the cache on first use; tries "../" + name
// after name. -1 when neither loads.
int MGetImage(const std::string& name, int frameWidth);
int MSetFrameWidth(int slot, int width);
// The pixel height of the slot's image; with slot -1 the name (without its
// extension) is looked up first. -2 when there is no slot to read.
int MGetImageHeight(const std::string& name, int slot);

// Drawing by name (looked up on every call) or by slot, into (x, y, w, h)
// in the colour and alpha in force. Frame sizes a member sets stay set in
// the slot. Nothing is drawn or set for a name that is missing or a slot
// below 0. Each returns 0.
int MDrawImage(int x, int y, int w, int h, const std::string& name);
int MDrawImageFrame(int x, int y, int w, int h, const std::string& name, int frame);
int MDrawImageFrameWidth(int x, int y, int w, int h, const std::string& name, int frame, int frameWidth);
int MDrawImageFrameWidthHeight(int x, int y, int w, int h, const std::string& name, int frame, int frameWidth,
                               int frameHeight);
// Cell (column, row) of the image cut into columns x rows; nothing for
// fewer than one column or row.
int MDrawImageFrameXCYC(int x, int y, int w, int h, const std::string& name, int column, int row, int columns,
                        int rows);
int MDrawImageNumFrame(int x, int y, int w, int h, int slot, int frame);
int MDrawImageNumFrameWidthHeight(int x, int y, int w, int h, int slot, int frame, int frameWidth, int frameHeight);
int MDrawImageNumFrameLineWidthHeight(int x, int y, int w, int h, int slot, int column, int row, int frameWidth,
                                      int frameHeight);
int MDrawImageNumFrameLineWidthHeightPart(int x, int y, int w, int h, int slot, int column, int row,
                                          int frameWidth, int frameHeight, float part);
// The band from..to (fractions of the height) of a frame, into the same
// band of the rectangle.
int MDrawImageNumFramePart(int x, int y, int w, int h, int slot, int frame, float from, float to);
// The frame centred on (x, y).
int MDrawCImageNumFrame(int x, int y, int w, int h, int slot, int frame);
int MDrawImageNum(int x, int y, int w, int h, int slot);
int MDrawCustomImageNum(int x, int y, int w, int h, int slot);
int MDrawCustomImageNumFrame(int x, int y, int w, int h, int a, int b, int slot, int frame);
int MDrawCustomImageNumFramePart(int x, int y, int w, int h, int a, int b, int slot, int frame, float from,
                                 float to);

// Images by name: each returns the slot for the caller to keep.
int MDrawImageControl(int x, int y, int w, int h, int slot, const std::string& name, int icon, int narrow);
int MImage(int x, int y, int w, int h, int slot, const std::string& name);
int MDrawImageControlFrame(int x, int y, int w, int h, int slot, const std::string& name, int frameWidth,
                           int frame);
int MDrawImageControlFrameCol(int x, int y, int w, int h, int slot, const std::string& name, int frameWidth,
                              int frame);
int MImageFramePart(int x, int y, int w, int h, int slot, const std::string& name, int frameWidth, int frame,
                    float from, float to);
int MImageFrame(int x, int y, int w, int h, int slot, const std::string& name, int frameWidth, int frame);
int MImageFrameCol(int x, int y, int w, int h, int slot, const std::string& name, int frameWidth, int frame);
