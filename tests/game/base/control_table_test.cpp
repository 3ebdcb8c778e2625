// The compiled-in control table and its reader.
#include <gtest/gtest.h>

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/varnixdata.h"
#include "platform/draw/draw2d.h"
#include "tests/shell/shell_fixtures.h"

namespace {

// ControlCount holds the index of the last control rather than a count, so 0 here means one
// control, just as PageStart[0] and PageEnd[0] both name index 0.
TEST(ControlTable, MakesTheOneGLCanvasOnPageZero) {
  TVarnixData app;
  app.SetGrid(80, 40);
  EXPECT_EQ(app.ReadControls(), 0);
  ASSERT_EQ(app.ControlCount, 0);
  const TMControl& c = *app.Control(0);
  EXPECT_EQ(c.bPage, 0);
  EXPECT_EQ(c.nArrayPos, 0);
  EXPECT_EQ(c.nDrawType, 48);
  EXPECT_EQ(c.nType, 48);
  EXPECT_EQ(c.nID, 99);
  EXPECT_EQ(c.bStyle, 0);
  EXPECT_EQ(c.bAlign, 0);
  EXPECT_EQ(c.bXGrid, 0) << "no graphics yet";
  EXPECT_EQ(c.bYGrid, 0);
  EXPECT_EQ(c.bXPos, 0);
  EXPECT_EQ(c.bXCount, 80);
  EXPECT_EQ(c.bYPos, 0);
  EXPECT_EQ(c.bYCount, 40);
  EXPECT_EQ(c.bIndent, 0);
  EXPECT_EQ(c.bSelected, 0);
  EXPECT_EQ(c.bEnabled, 1);
  EXPECT_EQ(c.bShown, 1);
  EXPECT_EQ(c.bLive, 1);
  EXPECT_EQ(c.bTextStyle, 0);
  EXPECT_EQ(c.strText, "P1");
  EXPECT_EQ(c.strTipText, "");
  EXPECT_EQ(c.strText2, "");
  EXPECT_EQ(c.nMin, 0);
  EXPECT_EQ(c.nMax, 0);
  EXPECT_EQ(c.nPos, 0);
  EXPECT_EQ(c.nThumbX, 25);
  EXPECT_EQ(c.nThumbY, 25);
  EXPECT_EQ(app.PageLayer[0], 1);
  EXPECT_EQ(app.PageStart[0], 0);
  EXPECT_EQ(app.PageEnd[0], 0);
  EXPECT_EQ(app.GotTips, 0);
  // The read position stops just past the terminator's type.
  EXPECT_EQ(ControlTableData().Position(), 10);

  // c refers to the stored control, so it shows the new place without being fetched again. The
  // canvas fills all 1024 pixels, not the 960 that 80 columns of 12 whole pixels would give.
  app.ResetControlPositions(1024, 640, 0);
  EXPECT_EQ(c.nX, 0);
  EXPECT_EQ(c.nY, 0);
  EXPECT_EQ(c.nWidth, 1024);
  EXPECT_EQ(c.nHeight, 640);
}

TEST(ControlTable, ASecondReadAddsASecondCanvas) {
  TVarnixData app;
  app.SetGrid(80, 40);
  app.ReadControls();
  // Each read takes the table from its start again but appends to the controls already there, and
  // PageStart[0] moves on to the newer canvas.
  app.ReadControls();
  ASSERT_EQ(app.ControlCount, 1);
  EXPECT_EQ(app.Control(1)->nDrawType, 48);
  EXPECT_EQ(app.Control(1)->strText, "P1");
  EXPECT_EQ(app.PageStart[0], 1);
}

TEST(ControlTable, GridArgumentsFollowTheGraphicsSize) {
  RecordingDriver driver;  // a 1024 x 640 surface without GL
  // The size must be set before ReadControls, which takes the cell size from it: 1024 / 80 = 12.8
  // is cut to 12, and 640 / 40 gives 16.
  SetDrawGraphics(1024, 640);
  TVarnixData app;
  app.SetGrid(80, 40);
  app.ReadControls();
  EXPECT_EQ(app.Control(0)->bXGrid, 12);
  EXPECT_EQ(app.Control(0)->bYGrid, 16);
  // The graphics size outlives the test, and the first test expects a cell size of 0, so it is put
  // back.
  SetDrawGraphics(0, 0);
}

TEST(DataReader, ConvertsEachValueToTheKindAskedFor) {
  const TDataValue values[] = {
      {TDataValue::Int, 80, nullptr},       {TDataValue::Float, -2.75, nullptr}, {TDataValue::String, 0, "12.5"},
      {TDataValue::Int, -7, nullptr},       {TDataValue::Double, 0.5, nullptr},  {TDataValue::String, 0, "x"},
      {TDataValue::Float, 2.9, nullptr},
  };
  // The values are taken strictly in order, whatever kind is asked for, so each read below depends
  // on those before it.
  TDataReader r(values, 7);
  EXPECT_EQ(r.ReadFloat(), 80.0f);
  EXPECT_EQ(r.ReadInt(), -2) << "truncated toward zero";
  EXPECT_EQ(r.ReadFloat(), 12.5f);
  EXPECT_EQ(r.ReadString(), "-7");
  EXPECT_EQ(r.ReadString(), "0.500000000");
  EXPECT_EQ(r.ReadInt(), 0) << "a string that is no number";
  EXPECT_EQ(r.ReadInt(), 2);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.ReadInt(), 0) << "nothing past the end";
  r.Restore();
  EXPECT_EQ(r.ReadInt(), 80);
}

}  // namespace
