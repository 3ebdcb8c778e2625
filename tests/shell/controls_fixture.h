// The control renderer on an application object, recorded at the 2D layer:
// controls are built by hand on page 0 and drawn through DrawControl.
#pragma once

#include <string>
#include <vector>

#include "draw2d/kit_fixture.h"
#include "source/shell/varnix2.h"

class ControlsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    app.Init();
    app.AddPage(0);
  }
  // A live, enabled, shown control on page 0 at (x, y, w, h).
  TMControl Make(int drawType, int x, int y, int w, int h, const std::string& text = "") {
    TMControl c;
    c.nDrawType = drawType;
    c.nX = x, c.nY = y, c.nWidth = w, c.nHeight = h;
    c.nX1 = x + w, c.nY1 = y + h, c.nXMid = x + w / 2, c.nYMid = y + h / 2;
    c.bEnabled = c.bShown = c.bLive = 1;
    c.strText = text;
    c.nArrayPos = 5;
    return c;
  }
  void Draw(TMControl& c) { app.DrawControl(&c, c.nDrawType); }
  // What was drawn, in short: R<grey> for a rectangle, I for an image,
  // T<text> for a text; lines are left out.
  std::string Summary() const {
    std::string s;
    for (const DrawCall& c : rec.calls) {
      if (c.kind == DrawCall::Line) continue;
      if (!s.empty()) s += " ";
      if (c.kind == DrawCall::Rect) s += "R" + std::to_string(c.r);
      if (c.kind == DrawCall::Image) s += "I";
      if (c.kind == DrawCall::Text) s += "T" + c.text;
    }
    return s;
  }
  TVarnix2 app;
};
