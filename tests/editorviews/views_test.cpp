// The flat views, their markers, the plot and the selection overlay, through
// the recording stand-in of the 2D layer.
#include <cmath>
#include <string>

#include "editorviews/views_fixture.h"
#include "source/draw2d/mimage.h"
#include "source/models/modeldefine_pose.h"
#include "source/particles/mglstorm3.h"

namespace {

// All nine coordinates differ, so a view that mixes up two axes gives a wrong number.
const Points kTri = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
const Triangles kOne = {{0, 1, 2}};

void ExpectLine(const DrawCall& c, float x0, float y0, float x1, float y1, const char* what) {
  EXPECT_NEAR(c.xy[0], x0, 1e-3) << what;
  EXPECT_NEAR(c.xy[1], y0, 1e-3) << what;
  EXPECT_NEAR(c.xy[2], x1, 1e-3) << what;
  EXPECT_NEAR(c.xy[3], y1, 1e-3) << what;
}

// Keeps the drawing order, which the tests compare as well as the words.
std::vector<std::string> Texts(const std::vector<DrawCall>& calls) {
  std::vector<std::string> out;
  for (const DrawCall& c : calls)
    if (c.kind == DrawCall::Text) out.push_back(c.text);
  return out;
}

TEST_F(Views, EachViewPlacesTheRotatedCopyAtItsOffset) {
  const int m = BuildMesh(kTri, kOne);
  Rotated(m, 10);  // (10x, -10y, 10z)
  const int v = Models[size_t(m)]->VertexStart;
  struct Case {
    int (*view)(int, int, int, int, int, float);
    float x, y;  // screen position of vertex (1, 2, 3)
  } cases[] = {{DrawModelFront, 110, 180}, {DrawModelLeft, 130, 180}, {DrawModelTop, 110, 170}};
  for (const Case& c : cases) {
    c.view(m, 100, 200, 0, 1, 10);
    EXPECT_FLOAT_EQ(AVertexes[v].x, c.x);
    EXPECT_FLOAT_EQ(AVertexes[v].y, c.y);
  }
  rec.calls.clear();
  // Numbers below and beyond the store must be ignored without a single drawing call.
  DrawModelFront(-1, 0, 0, 1, 0, 1);
  DrawModelFront(int(Models.size()) + 3, 0, 0, 1, 0, 1);
  EXPECT_TRUE(rec.calls.empty());
}

TEST_F(Views, VertexNumbersNeedTheSwitchAndTheCurrentFlag) {
  const int m = BuildMesh(kTri, kOne);
  Rotated(m, 10);
  // The second vertex is selected, so its number is expected twice: once in the run 0, 1, 2 and
  // once more at the end.
  Vertexes[Models[size_t(m)]->VertexStart + 1].sel = 1;
  DrawModelFront(m, 0, 0, 1, 1, 10);
  EXPECT_TRUE(Texts(rec.calls).empty()) << "switch off";
  ShowVertexNumbers = 1;
  DrawModelFront(m, 0, 0, 0, 1, 10);
  EXPECT_TRUE(Texts(rec.calls).empty()) << "not current";
  rec.calls.clear();
  // An unusual colour and alpha show whether the numbers are drawn in the caller's state or in one
  // set by the view.
  SetDrawColor(1, 2, 3);
  SetDrawAlpha(0.3f);
  DrawModelFront(m, 0, 0, 1, 1, 10);
  EXPECT_EQ(Texts(rec.calls), (std::vector<std::string>{"0", "1", "2", "1"}));
  const auto texts = rec.Of(DrawCall::Text);
  EXPECT_EQ(texts[0].r, 1) << "numbers in the caller's colour";
  EXPECT_FLOAT_EQ(texts[0].alpha, 0.3f);
  EXPECT_EQ(texts[3].g, 255) << "the selected one again in yellow";
  EXPECT_FLOAT_EQ(texts[3].alpha, 1.0f);
  EXPECT_EQ(rec.calls.back().kind, DrawCall::Text) << "over the model";
  // The vertex dots of the plot come with the numbers.
  EXPECT_EQ(InColour(205, 205, 205).size(), 3u);
}

TEST_F(Views, GroupMembersSkipTheHiddenAndOutlineTheSelectedInTheSideViews) {
  const int red = BuildMesh(kTri, kOne, MODEL_MESH, AddColor(255, 0, 0, 255));
  const int g = BuildMesh({}, {}, MODEL_GROUP);
  TModel& group = *Models[size_t(g)];
  for (int slot = 0; slot < 4; slot++) {
    group.GroupObjects[size_t(slot)] = std::make_unique<TGroup>();
    group.GroupObjects[size_t(slot)]->Model = red;
    group.GroupObjects[size_t(slot)]->Scale = {1, 1, 1};
  }
  // Of the six slots used or skipped here, only 0 and 3 can be drawn: 1 is deleted, 2 is hidden, 4
  // is empty and 5 names no model.
  group.GroupObjects[1]->Deleted = 1;
  group.GroupObjects[2]->Visible = 0;
  group.GroupObjects[5] = std::make_unique<TGroup>();
  group.GroupObjects[5]->Model = 9999;  // names no model
  group.GroupObjectSelect = 3;
  for (auto view : {DrawModelFront, DrawModelLeft, DrawModelTop}) {
    rec.calls.clear();
    view(g, 0, 0, 0, 1, 10);
    // Outlines of a face with 255 red come out at 225, and each triangle gives three lines, so the
    // counts tell how many members were drawn and in which way.
    const size_t yellow = InColour(255, 255, 0).size(), plain = InColour(225, 0, 0).size();
    // The front view draws the selected member like the others, two triangles or 6 lines; the left
    // and top views replace it with a yellow outline.
    if (view == DrawModelFront) {
      EXPECT_EQ(plain, 6u) << "members 0 and 3 as models";
      EXPECT_EQ(yellow, 0u);
    } else {
      EXPECT_EQ(plain, 3u) << "member 0 as a model";
      EXPECT_EQ(yellow, 3u) << "member 3 as an outline";
    }
  }
}

TEST_F(Views, TreePartsAndGlyphsDrawOneModelEach) {
  const int red = BuildMesh(kTri, kOne, MODEL_MESH, AddColor(255, 0, 0, 255));
  const int blue = BuildMesh(kTri, kOne, MODEL_MESH, AddColor(0, 0, 255, 255));
  const int t = BuildMesh({}, {}, MODEL_TREE);
  TTree& tree = *Models[size_t(t)]->TreeObject;
  for (int k = 0; k < 3; k++) tree.Part[size_t(k)] = std::make_unique<TTreePart>();
  tree.Part[0]->model = red;
  tree.Part[1]->model = blue;
  tree.Part[1]->visible = 0;
  // A part whose number names no model must be passed over, like the hidden one, leaving only the
  // three red lines of part 0.
  tree.Part[2]->model = -7;
  DrawModelTop(t, 0, 0, 1, 1, 10);
  EXPECT_EQ(InColour(225, 0, 0).size(), 3u);
  EXPECT_TRUE(InColour(0, 0, 225).empty());

  const int f = BuildMesh({}, {}, MODEL_FONT);
  auto font = std::make_unique<TFontDefine>();
  font->Init();
  // Glyphs are stored from the space character on, so 'A', code 65, is entry 33.
  font->model['A' - 32] = red;
  font->boldModel['A' - 32] = blue;
  font->model['B' - 32] = blue;  // not selected
  font->selection['A' - 32] = 1;
  Models[size_t(f)]->FontDefs = std::move(font);
  rec.calls.clear();
  DrawModelFront(f, 0, 0, 0, 1, 10);
  const auto lines = Lines();
  // Three lines for the regular glyph and three for the bold one; 'B' has a model but is not
  // selected and adds none.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].r, 225) << "regular glyph first";
  EXPECT_EQ(lines[5].b, 225) << "then the bold one";
}

TEST_F(Views, ImagePlaneDrawsTheReferenceFigureTintedAndMirroredByCornerOrder) {
  // Face A spans (0,0)-(2,-3); face B's corner 2 lies right of corner 1.
  const int m = BuildMesh({{0, 0, 0}, {2, 0, 0}, {2, -3, 0}, {0, 0, 1}, {0, 0, 2}, {0, -3, 1}},
                          {{0, 1, 2}, {3, 4, 5}}, MODEL_IMAGE);
  Rotated(m, 10);
  DrawModelFront(m, 100, 100, 0, 0, 10);
  auto images = rec.Of(DrawCall::Image);
  // The figure is read from a picture on disk, so without that file there are no image calls and
  // the test stops here.
  ASSERT_EQ(images.size(), 2u) << "is resources/ergo.png made?";
  EXPECT_EQ(images[0].src[0], 0);
  EXPECT_EQ(images[0].src[2], 1035);
  EXPECT_EQ(images[0].src[3], 1552);
  EXPECT_EQ(images[1].src[0], 1036);
  EXPECT_EQ(images[1].src[2], 421);
  for (const DrawCall& c : images) {
    EXPECT_EQ(c.r, 180);
    EXPECT_EQ(c.g, 205);
    EXPECT_EQ(c.b, 235);
    EXPECT_FLOAT_EQ(c.alpha, 0.75f);
  }
  // Front figure from a1 (100, 100) over 20 by 30; the side figure, in the
  // front view, placed by x only: B's corners lie at one x, so it is empty.
  EXPECT_FLOAT_EQ(images[0].xy[0], 100);
  // Corner 2 is (2, -3) at scale 10 with y turned over: 100 + 20 across and 100 + 30 down.
  EXPECT_FLOAT_EQ(images[0].xy[2], 120);
  EXPECT_FLOAT_EQ(images[0].xy[5], 130);
  rec.calls.clear();
  DrawModelLeft(m, 100, 100, 0, 0, 10);
  images = rec.Of(DrawCall::Image);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].src[0], 1036) << "side figure first in the left view";
  // b1 at z 10, b2 at z 20: drawn from b2.x back to b1.x, mirrored.
  EXPECT_FLOAT_EQ(images[0].xy[0], 120);
  // From 100 + 20 back to 100 + 10: a right edge smaller than the left one is what mirrors the
  // picture.
  EXPECT_FLOAT_EQ(images[0].xy[2], 110);
  rec.calls.clear();
  DrawModelTop(m, 100, 100, 0, 0, 10);
  EXPECT_TRUE(rec.Of(DrawCall::Image).empty());
  // An image plane of one face has no side figure to place: nothing.
  const int lone = BuildMesh({{0, 0, 0}, {2, 0, 0}, {2, -3, 0}}, kOne, MODEL_IMAGE);
  DrawModelFront(lone, 0, 0, 0, 0, 10);
  EXPECT_TRUE(rec.Of(DrawCall::Image).empty());
}

TEST_F(Views, PreviewProjections) {
  const int m = BuildMesh({{1, 2, 400}, {10, 20, 800}, {0, 0, 0}}, kOne);
  for (int v = 0; v < 3; v++) {
    const int i = Models[size_t(m)]->VertexStart + v;
    // The rotated copy is filled by hand, unscaled and with y up, because DrawModel3d projects
    // that copy and not the model's own vertices.
    RVertexes[i] = TVertex{Vertexes[i].x, Vertexes[i].y, Vertexes[i].z};
  }
  const int first = Models[size_t(m)]->VertexStart;
  CurrentViewType = 2;
  DrawModel3d(m, 50, 60);
  EXPECT_FLOAT_EQ(AVertexes[first].x, 50) << "Rz 400 lands on the offset";
  EXPECT_FLOAT_EQ(AVertexes[first].y, 60);
  // Type 2 scales by distance: the factor is 0 at z 400 and -1 at z 800, so x is 50 + 10 * -1 =
  // 40.
  EXPECT_FLOAT_EQ(AVertexes[first + 1].x, 40) << "beyond 400 mirrors";
  CurrentViewType = 1;
  DrawModel3d(m, 50, 60);
  // Type 1 simply adds the offset to x and y and ignores z.
  EXPECT_FLOAT_EQ(AVertexes[first].x, 51);
  EXPECT_FLOAT_EQ(AVertexes[first].y, 62);
  // The oblique view is tried after the other two because it changes z in the rotated copy;
  // drawing it twice needs the copy filled again.
  CurrentViewType = 0;
  DrawModel3d(m, 50, 60);
  EXPECT_FLOAT_EQ(AVertexes[first].x, 50 + 1 + 400);
  // Half of x, less half of z, plus y, taken upwards from the offset: 60 - (0.5 - 200 + 2) =
  // 257.5.
  EXPECT_FLOAT_EQ(AVertexes[first].y, 60 - (0.5f - 200 + 2));
  EXPECT_FLOAT_EQ(RVertexes[first].z, -400) << "oblique turns the copy's z over";
  CurrentViewType = 7;
  // A marked position shows that a view type the preview does not know leaves the placed vertices
  // as they were.
  AVertexes[first] = TVertex{5, 6, 0};
  DrawModel3d(m, 50, 60);
  EXPECT_FLOAT_EQ(AVertexes[first].x, 5);
}

TEST_F(Views, PlotVertexOfHalfSizeZeroIsOnePixel) {
  PlotVertex(7, 9, 0);
  for (const DrawCall& c : Lines()) ExpectLine(c, 7, 9, 7, 9, "point");
  rec.calls.clear();
  PlotVertex(10, 10, 2);
  const auto l = Lines();
  // A half size of 2 around (10, 10) gives a square from 8 to 12, drawn clockwise from its top
  // left corner.
  ASSERT_EQ(l.size(), 4u);
  ExpectLine(l[0], 8, 8, 12, 8, "top");
  ExpectLine(l[1], 12, 8, 12, 12, "right");
  ExpectLine(l[2], 12, 12, 8, 12, "bottom");
  ExpectLine(l[3], 8, 12, 8, 8, "left");
}

TEST_F(Views, LightSwatchFillsItsFrame) {
  const int m = BuildMesh({{1, 1, 0}, {3, 2, 0}}, {{0, 1, 1}}, MODEL_LIGHT, AddColor(10, 200, 30, 255));
  Rotated(m, 10);
  DrawModelFront(m, 100, 100, 0, 0, 10);  // the light at (110, 90)
  const auto rects = rec.Of(DrawCall::Rect);
  ASSERT_EQ(rects.size(), 1u);
  // The swatch starts 9 to the right of and 7 above the light, at (119, 83), and its right edge of
  // 131 is exclusive, so it is 12 pixels wide.
  EXPECT_FLOAT_EQ(rects[0].xy[0], 119);
  EXPECT_FLOAT_EQ(rects[0].xy[1], 83);
  EXPECT_FLOAT_EQ(rects[0].xy[4], 131);  // covers 119..130
  EXPECT_EQ(rects[0].g, 200);
  // The frame's inner edge is one pixel outside the swatch on every side.
  const auto frame = InColour(255, 255, 255);
  // The frame is drawn last among the white lines, so it is counted from the end: four lines, the
  // top one first.
  ExpectLine(frame[frame.size() - 4], 118, 82, 131, 82, "frame top");
  ExpectLine(frame[frame.size() - 3], 131, 82, 131, 95, "frame right");
  // The marker leaves the light's own colour in force at full alpha, and callers may notice.
  EXPECT_EQ(DrawState().green, 200);
  EXPECT_FLOAT_EQ(DrawState().alpha, 1.0f);
}

TEST_F(Views, VoxelWindAndEmitterMarkers) {
  const int vox = BuildMesh({{1, 1, 0}}, {{0, 0, 0}}, MODEL_VOXEL, AddColor(255, 0, 0, 255));
  Rotated(vox, 10);
  DrawModelFront(vox, 100, 100, 0, 0, 10);
  for (const DrawCall& c : Lines()) ExpectLine(c, 110, 89, 110, 89, "1 by 1 at scale 10");
  EXPECT_EQ(Lines()[0].r, 225);
  rec.calls.clear();
  // Called directly to reach the modes; at scale 30 the voxel is large enough for mode 2 to fill a
  // rectangle.
  DrawVoxel(vox, 1, 2, 100, 100, 30);
  ASSERT_EQ(rec.Of(DrawCall::Rect).size(), 1u);
  EXPECT_FLOAT_EQ(DrawState().alpha, 0.5f) << "mode 2 leaves alpha 0.5";
  rec.calls.clear();
  DrawVoxel(vox, 1, 4, 100, 100, 30);
  EXPECT_TRUE(rec.calls.empty()) << "mode 4: colour only";

  const int wind = BuildMesh({{0, 0, 0}, {0, 0, 0}}, {}, MODEL_WIND);
  Rotated(wind, 10);
  rec.calls.clear();
  DrawModelTop(wind, 50, 50, 0, 0, 10);
  EXPECT_EQ(Lines().size(), 9u);  // the link and two frames
  EXPECT_EQ(Lines()[0].g, 155);
  EXPECT_EQ(DrawState().red, 255);
  EXPECT_EQ(DrawState().blue, 255);

  const int e = BuildMesh({{0, 0, 0}}, {}, MODEL_STORM);
  Models[size_t(e)]->name = "sparks";
  Models[size_t(e)]->StormDefs->colARed = 2.0f;  // out of range: kept at 255
  // Colour parts run from 0 to 1 and are cut to that range before scaling: 2.0 gives 255, 0.5
  // gives 127 as the fraction is dropped, and -1.0 gives 0.
  Models[size_t(e)]->StormDefs->colAGreen = 0.5f;
  Models[size_t(e)]->StormDefs->colABlue = -1.0f;
  Rotated(e, 10);
  // Pool 1 with a live list that loops back on itself.
  Storm[1] = std::make_shared<TStorm>();
  Storm[1]->init(4);
  Storm[1]->Head = 2;
  // Particle 2 leads to 3 and 3 back to 2, so no -1 ends the list; the walk needs a bound of its
  // own, or this test would hang.
  Storm[1]->particle[2].nxt = 3;
  Storm[1]->particle[3].nxt = 2;
  rec.calls.clear();
  DrawModelLeft(e, 40, 40, 0, 0, 10);
  const auto frame = Lines();
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_EQ(frame[0].r, 255);
  EXPECT_EQ(frame[0].g, 127);
  EXPECT_EQ(frame[0].b, 0);
  EXPECT_EQ(Texts(rec.calls), std::vector<std::string>{"sparks"});
  EXPECT_EQ(Storm[1]->Locked, 0) << "unlocked after its walk";
  EXPECT_EQ(DrawState().green, 250);
  // Pools are global, so this one is dropped before another test draws an emitter.
  Storm[1].reset();
}

TEST_F(Views, PlotStylesAndBendWeightColours) {
  // Two triangles sharing the edge from vertex 1 to 2. Those two vertices belong to both faces and
  // 0 and 3 to one, which gives the counts in uses below.
  const int m = BuildMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {1, 3, 2}},
                          MODEL_MESH, AddColor(255, 255, 255, 255));
  Rotated(m, 10);
  // Places the vertices on the screen first; DrawModel on its own draws them where the last view
  // put them.
  DrawModelFront(m, 0, 0, 0, 0, 10);
  const int first = Models[size_t(m)]->VertexStart;
  const float weights[4] = {0.25f, 0.5f, 0.75f, 1.0f};
  // Red rises to full at weight 0.5, then green joins it up to yellow at 1: 0.25 gives (128, 0, 0)
  // and 0.75 gives (255, 128, 0).
  const int red[4] = {128, 255, 255, 255}, green[4] = {0, 0, 128, 255};
  for (int k = 0; k < 4; k++) {
    // Only one vertex has a weight in each round, so every box in the colour belongs to it.
    for (int v = 0; v < 4; v++) BendVertexes[size_t(first + v)] = v == k ? weights[k] : 0.0f;
    rec.calls.clear();
    DrawModel(m, 0, 0);
    // Two nested boxes per face using the vertex.
    const size_t uses = k == 0 ? 1 : k == 3 ? 1 : 2;
    EXPECT_EQ(InColour(red[k], green[k], 0).size(), 8 * uses) << "weight " << weights[k];
  }
  // Style 0: edges at alpha 0.4, then markers at alpha 1.
  EXPECT_FLOAT_EQ(Lines()[0].alpha, 0.4f);
  EXPECT_EQ(Lines()[0].r, 225);
  EXPECT_FLOAT_EQ(DrawState().alpha, 1.0f);
  SetDrawAlpha(0.3f);
  rec.calls.clear();
  DrawModel(m, 1, 1);
  // Two faces of three edges and no markers; unlike style 0, style 1 leaves the caller's alpha
  // alone.
  EXPECT_EQ(Lines().size(), 6u) << "outlines only";
  EXPECT_FLOAT_EQ(DrawState().alpha, 0.3f);
  // A hidden face gives nothing; every vertex still gets its dot.
  ShowVertexNumbers = 1;
  FaceVisible[size_t(Models[size_t(m)]->FaceStart)] = 0;
  rec.calls.clear();
  DrawModel(m, 1, 9);
  EXPECT_TRUE(Lines().empty());
  // Dots are counted by vertex and not by face: four, though two of the vertices are shared.
  EXPECT_EQ(rec.Of(DrawCall::Rect).size(), 4u) << "dots";
}

TEST_F(Views, TexturedStyleFallsBackToTheFillWithoutAnAtlas) {
  const int m = BuildMesh(kTri, kOne);
  TextureImageName = "no-such-atlas.png";
  DrawModel(m, 0, 3);
  EXPECT_EQ(TextureMapImage, nullptr);
  // The name is remembered even though loading failed, so both names are cleared below to keep
  // them from the next test.
  EXPECT_EQ(TextureMapFilename, "no-such-atlas.png");
  EXPECT_TRUE(rec.calls.empty()) << "filled with GL, not the layer";
  TextureImageName.clear();
  TextureMapFilename.clear();
}

// The selection overlay per pick mode, with the bounds it leaves.
TEST_F(Views, SelectionOverlayByPickMode) {
  const int m = BuildMesh({{0, 5, 1}, {3, 2, 1}, {9, 9, 9}}, kOne);
  Rotated(m, 10);
  DrawModelFront(m, 0, 0, 0, 1, 10);
  const int first = Models[size_t(m)]->VertexStart;
  // Only two of the triangle's three corners are selected, so pick 2, which needs a whole face,
  // draws nothing in the table below.
  Vertexes[first].sel = Vertexes[first + 1].sel = 1;
  struct Case {
    int pick;
    // Two marked vertices make 8 lines; pick 1 adds the edge between them and pick 3 the three
    // sides of the face. An unknown pick such as 7 draws none.
    size_t yellowLines;  // markers are 4 lines each
  } cases[] = {{0, 8}, {4, 8}, {1, 8 + 1}, {2, 0}, {3, 8 + 3}, {7, 0}};
  for (const Case& c : cases) {
    CurrentPick = c.pick;
    rec.calls.clear();
    ShowSelection(m);
    EXPECT_EQ(InColour(255, 255, 0).size(), c.yellowLines) << "pick " << c.pick;
  }
  // Run again in vertex pick, as the loop ended on a pick that marks nothing.
  CurrentPick = 0;
  ShowSelection(m);
  EXPECT_EQ(VertexSelect, 1);
  EXPECT_EQ(VertexMin.x, 0);
  EXPECT_EQ(VertexMin.y, 2);
  EXPECT_EQ(VertexMax.x, 3);
  EXPECT_EQ(VertexMax.y, 5);
  EXPECT_EQ(VertexMid.x, 1.5f);
  EXPECT_EQ(VertexMid.y, 3.5f);
  EXPECT_EQ(VertexMid.z, 1.0f);
  EXPECT_EQ(RVertexMin.x, 0) << "x from the first point";
  // The rotated bounds follow the vertices that set the model's bounds. The least model y is 2,
  // which turns into -20, although -50 from the first vertex is the smaller rotated value.
  EXPECT_EQ(RVertexMin.y, -20) << "y from the second";
  EXPECT_EQ(RVertexMax.z, 10) << "a tie keeps the first";
  // Face pick: the seed's middle goes to GLVertexMid.
  CurrentPick = 2;
  Vertexes[first + 2].sel = 1;
  rec.calls.clear();
  ShowSelection(m);
  // With all three corners selected the face is outlined by three lines, without vertex markers.
  EXPECT_EQ(InColour(255, 255, 0).size(), 3u);
  EXPECT_EQ(GLVertexMid.x, 0);
  // This is the first vertex's own position; the mean of the three corners would be (4, 5.33).
  EXPECT_EQ(GLVertexMid.y, 5);
  // Weighted vertices: squares in the weight colour (factor 511); only a
  // weight above 0.9 enters the bounds.
  CurrentPick = 0;
  const float weights[4] = {0.25f, 0.5f, 0.75f, 1.0f};
  const int red[4] = {127, 255, 255, 255}, green[4] = {0, 0, 127, 255};
  for (int k = 0; k < 4; k++) {
    // Clears the selection each round, so that VertexSelect can be set only by the weight.
    VertexSelectOff(m, 0);
    Vertexes[first].weight = weights[k];
    rec.calls.clear();
    ShowSelection(m);
    const auto rects = rec.Of(DrawCall::Rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].r, red[k]);
    EXPECT_EQ(rects[0].g, green[k]);
    EXPECT_FLOAT_EQ(rects[0].xy[0], -2);
    EXPECT_EQ(VertexSelect, k == 3 ? 1 : 0) << weights[k];
  }
  // No vertex: the bounds stay and VertexSelect clears; -1 changes nothing.
  const int empty = BuildMesh({}, {});
  // Set by hand so that the clearing can be seen. The bounds still hold the first vertex, at x 0,
  // from the last round above.
  VertexSelect = 1;
  ResetMinMax(empty);
  EXPECT_EQ(VertexSelect, 0);
  EXPECT_EQ(VertexMax.x, 0);
  VertexSelect = 1;
  ResetMinMax(-1);
  EXPECT_EQ(VertexSelect, 1);
  EXPECT_EQ(SelectVertex(empty), 0);
}

TEST_F(Views, FlaggedCornersAreMarkedEvenOnHiddenFaces) {
  const int m = BuildMesh(kTri, kOne);
  Rotated(m, 10);
  DrawModelFront(m, 0, 0, 0, 1, 10);
  const int f = Models[size_t(m)]->FaceStart;
  // The flag sits on the face's second corner, vertex (4, 5, 6), while no vertex itself is
  // selected; hence the least x of 4 below.
  FaceSelect[f].v2 = 1;
  FaceVisible[size_t(f)] = 0;
  SetDrawColor(9, 9, 9);
  EXPECT_EQ(SelectVertex(m), 1);
  // One marker of four lines, in the odd colour set above, which nothing else uses.
  EXPECT_EQ(InColour(9, 9, 9).size(), 4u) << "in the colour in force";
  EXPECT_EQ(VertexSelect, 1);
  EXPECT_EQ(VertexMin.x, 4);
}

}  // namespace
