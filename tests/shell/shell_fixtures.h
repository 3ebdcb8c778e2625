// Helpers for the application-object suites: an application that logs its
// hooks, and a drawing device that records what the page draws.
#pragma once

#include <string>
#include <vector>

#include "platform/draw/driver.h"
#include "platform/video/events.h"
#include "source/shell/varnix2.h"

// Records the calls of the 2D drawing layer instead of drawing.
class RecordingDriver : public TDrawDriver {
 public:
  // Holds plain copies of the coordinates and the draw colour at the moment of the call, so later
  // changes to the draw state leave recorded entries as they were.
  struct Segment {
    float x0, y0, x1, y1;
    int r, g, b;
  };
  struct Clear {
    int r, g, b;
  };
  // The object installs itself as the current driver for its lifetime. Its destructor leaves no
  // driver installed rather than putting an earlier one back, so two recorders should not overlap.
  RecordingDriver() { SetDrawDriver(this); }
  ~RecordingDriver() override { SetDrawDriver(nullptr); }

  // Nothing to apply: the recording calls read DrawState() themselves each time they run.
  void ApplyState(unsigned) override {}
  void Cls() override {
    // A clear takes its colour from the clsRed, clsGreen and clsBlue fields, not from the red,
    // green and blue that lines and quads use.
    const TDrawState& s = DrawState();
    clears.push_back({s.clsRed, s.clsGreen, s.clsBlue});
  }
  void Line(float x0, float y0, float x1, float y1) override {
    const TDrawState& s = DrawState();
    lines.push_back({x0, y0, x1, y1, s.red, s.green, s.blue});
  }
  void Quad(const float xy[8]) override {
    const TDrawState& s = DrawState();
    // xy holds four corners as x, y pairs, and indexes 4 and 5 are the third. {10,20, 50,20,
    // 50,40, 10,40} is recorded as (10,20) to (50,40). The second and fourth corners are dropped,
    // so a slanted quad cannot be told from an upright one.
    quads.push_back({xy[0], xy[1], xy[4], xy[5], s.red, s.green, s.blue});
  }
  void ImageQuad(TDrawImage&, const float*, float, float, float, float) override {}
  void Text(TImageFont&, std::string_view, float, float) override {}

  // Three separate lists: order is kept within each, but not between a clear, a line and a quad.
  // They grow until the test empties them.
  std::vector<Clear> clears;
  std::vector<Segment> lines;
  std::vector<Segment> quads;  // corners (x0, y0) and (x2, y2)
};

// Logs every input, timer and menu hook as one line: the hook's name, its
// arguments, and the control as "#index" or "-".
class RecordingApp : public TVarnix2 {
 public:
  std::vector<std::string> log;
  // Off by default, so MPreDraw entries appear only in tests that ask for them.
  bool logPreDraw = false;

  static std::string C(const TMControl* c) { return c ? "#" + std::to_string(c->nArrayPos) : "-"; }
  template <typename... A>
  void Log(const char* name, A... args) {
    // Arguments go through std::to_string, so they must be numbers. Log("MTimer", 3) gives "MTimer
    // 3", and a call with no arguments gives the name alone.
    std::string line = name;
    ((line += " " + std::to_string(args)), ...);
    log.push_back(line);
  }
  // A page of plain live controls (type 1) at the given grid rectangles on
  // an 80 x 40 grid, laid out on 1024 x 640 pixels.
  void AddControls(const std::vector<std::vector<float>>& rects, int type = 1) {
    // Every rectangle needs at least four values, as the indexes are not checked. The first two go
    // with the 80 columns and the last two with the 40 rows.
    for (const auto& r : rects)
      AddControl(type, type, 0, 0, 0, 80, r[0], r[1], 40, r[2], r[3], 0, 0, 1, 1, 1, 0, "", "", 0, 100, 0, 0, 0, "");
  }

  int MMouseClicked(int x, int y, int ctrl, int cmd, int shift, TMControl* c) override {
    // Log must run first: it pushes the entry that log.back() then extends with the control,
    // giving for example "MMouseClicked 10 20 0 0 1 #3". The base class's hook is not called.
    Log("MMouseClicked", x, y, ctrl, cmd, shift), log.back() += " " + C(c);
    return 0;
  }
  int MMouseDragClicked(int x, int y, int ctrl, int cmd, int shift, TMControl* c) override {
    Log("MMouseDragClicked", x, y, ctrl, cmd, shift), log.back() += " " + C(c);
    return 0;
  }
  int MMouseDown(int x, int y, int ctrl, int cmd, int shift, TMControl* c) override {
    Log("MMouseDown", x, y, ctrl, cmd, shift), log.back() += " " + C(c);
    return 0;
  }
  int MMouseUp(int x, int y, int ctrl, int cmd, int shift, TMControl* c) override {
    Log("MMouseUp", x, y, ctrl, cmd, shift), log.back() += " " + C(c);
    return 0;
  }
  int MDoubleClick(int x, int y, int ctrl, int cmd, int shift, TMControl* c) override {
    Log("MDoubleClick", x, y, ctrl, cmd, shift), log.back() += " " + C(c);
    return 0;
  }
  int MMouseMove(int x, int y, int ctrl, int cmd, int shift, int down, TMControl* c) override {
    Log("MMouseMove", x, y, ctrl, cmd, shift, down), log.back() += " " + C(c);
    return 0;
  }
  int MMouseCursor(int x, int y, int ctrl, int cmd, int shift, int down, TMControl* c) override {
    Log("MMouseCursor", x, y, ctrl, cmd, shift, down), log.back() += " " + C(c);
    return 0;
  }
  int MMouseWheel(int direction, int x, int y, int total, TMControl* c) override {
    Log("MMouseWheel", direction, x, y, total), log.back() += " " + C(c);
    return 0;
  }
  int MKeyUp(int x, int y, int key, int ctrl, int cmd, int shift, TMControl* c) override {
    Log("MKeyUp", x, y, key, ctrl, cmd, shift), log.back() += " " + C(c);
    return 0;
  }
  int MKeyPlusMinus(int x, int y, int ctrl, int cmd, int shift, int flag, TMControl* c) override {
    Log("MKeyPlusMinus", x, y, ctrl, cmd, shift, flag), log.back() += " " + C(c);
    return 0;
  }
  int MKeyDown(int x, int y, int key, int ctrl, int cmd, int shift, int repeat, TMControl* c) override {
    Log("MKeyDown", x, y, key, ctrl, cmd, shift, repeat), log.back() += " " + C(c);
    // Shows KeyState as it stands while the hook runs. The range check keeps the index within 0 to
    // 255; for a key such as 300 the entry ends at the control.
    if (key >= 0 && key < 256) log.back() += " held=" + std::to_string(KeyState[key]);
    return 0;
  }
  int MEditChanged(TMControl* c) override {
    log.push_back("MEditChanged " + C(c));
    return 0;
  }
  int MReturnDown(int x, int y, int ctrl, int cmd, int shift, TMControl* c) override {
    Log("MReturnDown", x, y, ctrl, cmd, shift), log.back() += " " + C(c);
    return 0;
  }
  int MMenu(int eventId, int itemId, void*) override {
    // The pointer is left out, since std::to_string takes no pointer and an address would differ
    // between runs.
    Log("MMenu", eventId, itemId);
    return 0;
  }
  int MSongTimer() override {
    Log("MSongTimer");
    return 0;
  }
  int MStopSongTimer() override {
    Log("MStopSongTimer");
    return 0;
  }
  int MTimer(int timer) override {
    Log("MTimer", timer);
    return 0;
  }
  int MResize() override {
    Log("MResize");
    return 0;
  }
  int MFullScreen() override {
    Log("MFullScreen");
    return 0;
  }
  int MFullSwipe(int dx, TMControl* c) override {
    Log("MFullSwipe", dx), log.back() += " " + C(c);
    return 0;
  }
  int MSwipe(int direction, int dx, TMControl* c) override {
    Log("MSwipe", direction, dx), log.back() += " " + C(c);
    return 0;
  }
  int MRotate(int direction, TMControl* c) override {
    Log("MRotate", direction), log.back() += " " + C(c);
    return 0;
  }
  int MMagnify(int direction, int ctrl, int cmd, int shift, TMControl* c) override {
    Log("MMagnify", direction, ctrl, cmd, shift), log.back() += " " + C(c);
    return 0;
  }
  int MTrueMagnify(float, TMControl* c) override {
    // The float amount is not logged, so expected entries do not depend on its formatting.
    Log("MTrueMagnify"), log.back() += " " + C(c);
    return 0;
  }
  int MGestureStart(TMControl* c) override {
    Log("MGestureStart"), log.back() += " " + C(c);
    return 0;
  }
  int MPreDraw(TMControl* c) override {
    // The condition covers both halves of the comma expression. Appending without the Log would
    // alter the previous hook's entry, or touch an empty log.
    if (logPreDraw) Log("MPreDraw"), log.back() += " " + C(c);
    return 0;
  }
  int MCustomDraw(TMControl* c, int live) override {
    Log("MCustomDraw", live), log.back() += " " + C(c);
    return 0;
  }
};

// A position needs data and mods spelled out before it, as in Event(id, 0, 0, 30, 40).
inline TEvent Event(int id, int data = 0, int mods = 0, int x = 0, int y = 0, void* source = nullptr) {
  TEvent e;
  e.id = id;
  e.data = data;
  e.mods = mods;
  e.x = x;
  e.y = y;
  e.source = source;
  return e;
}
