// Editor operation speed on a grid mesh of about 100,000 vertices and
// 200,000 faces, each beside a plain copy of the vertex pool as the limit.
//
//   bench_editor_ops [side]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "source/editor/editops.h"
#include "source/models/models.h"

namespace {

using Clock = std::chrono::steady_clock;

// Returns the mean, not the best, over back-to-back calls with no untimed warm-up; what one call
// changes in the model is still there for the next.
template <class F>
double MillisPerCall(int calls, F f) {
  const auto start = Clock::now();
  for (int i = 0; i < calls; i++) f();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / calls;
}

// Lays the vertices out row by row, so vertex (x, y) is number y * side + x, and returns the
// model's index. The default side of 317 gives 317 * 317 = 100,489 vertices and 2 * 316 * 316 =
// 199,712 faces.
int BuildGrid(int side) {
  const int m = ModelData.BeginNextModel("grid", MODEL_MESH);
  ModelData.ReservePools(side * side, 2 * (side - 1) * (side - 1));
  const int colour = ModelData.AddColori(180, 120, 60, 255);
  ModelData.VertexBegin();
  for (int y = 0; y < side; y++) {
    for (int x = 0; x < side; x++) {
      ModelData.AddVertex(ModelData.VertexPos, float(x) * 0.1f, float(y) * 0.1f, 0.0f);
      ModelData.IncVertex();
    }
  }
  ModelData.VertexEnd();
  ModelData.FaceBegin();
  for (int y = 0; y + 1 < side; y++) {
    for (int x = 0; x + 1 < side; x++) {
      // Corners of one cell: with side 317, the cell at x = 0, y = 1 has a = 317, b = 318, c =
      // 634, d = 635. A float holds whole numbers exactly up to 16,777,216, far above these.
      const float a = float(y * side + x), b = a + 1, c = a + float(side), d = c + 1;
      // Both triangles share the diagonal a-d and wind the same way, so the whole grid faces one
      // side.
      ModelData.AddFace(ModelData.FacePos, ModelData.VertexPtr, a, b, d, colour, colour, colour);
      ModelData.IncFace();
      ModelData.AddFace(ModelData.FacePos, ModelData.VertexPtr, a, d, c, colour, colour, colour);
      ModelData.IncFace();
    }
  }
  ModelData.FaceEnd();
  ModelData.EndNextModel();
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const int side = argc > 1 ? std::atoi(argv[1]) : 317;
  InitModels();
  const int m = BuildGrid(side);
  const TModel& model = *Models[size_t(m)];
  // VertexEnd and FaceEnd are inclusive, hence the + 1.
  const int vertices = model.VertexEnd - model.VertexStart + 1;
  const int faces = model.FaceEnd - model.FaceStart + 1;
  std::printf("grid: %d vertices, %d faces\n", vertices, faces);

  std::vector<TVertexSel> raw(static_cast<size_t>(vertices));
  const double copy = MillisPerCall(20, [&] {
    std::memcpy(raw.data(), &Vertexes[model.VertexStart], raw.size() * sizeof(TVertexSel));
  });
  // Divides by copy, so the pool copy has to be timed before the first row.
  auto row = [&](const char* name, double ms) {
    std::printf("%-34s %9.3f ms   (%5.1f x the pool copy)\n", name, ms, ms / copy);
  };
  std::printf("%-34s %9.3f ms\n", "plain copy of the vertex pool", copy);

  const float half = float(side) * 0.5f;  // corners in ten times model units: half the grid
  row("rectangle selection + CheckSelect",
      MillisPerCall(10, [&] { SelectFrontVertex(m, 0, 0, half, float(side), 1, 0); }));
  // CurrentPick is a global mode that SelectFrontVertex takes no argument for, so it is put back
  // to 0 after this row.
  CurrentPick = 4;
  row("connected pick", MillisPerCall(3, [&] { SelectFrontVertex(m, 0, 0, 0, 0, 0, 0); }));
  CurrentPick = 0;
  for (int i = model.VertexStart; i <= model.VertexEnd; i++) Vertexes[i].weight = 1.0f;
  VertexStoreTemp(m);
  row("bend of every vertex", MillisPerCall(10, [&] { VertexBend(m, 0, 0, 0, 0, 0, 3); }));
  row("scale of every vertex", MillisPerCall(10, [&] { VertexScale(m, 0, 0, 0, 1, 1, 1); }));
  VertexSelectOff(m, 1);
  row("tint of every corner", MillisPerCall(3, [&] { VertexColorTint(m, 10, 200, 30, 40); }));
  // Runs until the table holds 2000 entries, whatever it held before; red and green together count
  // i, so i = 300 gives (44, 1) and no colour repeats here.
  for (int i = 0; ColorCount < 2000; i++) AddColor(i % 256, (i / 256) % 256, 7, 255);
  row("RemoveUnusedColors, 2000 entries", MillisPerCall(3, [] { RemoveUnusedColors(); }));
  row("undo store + restore",
      MillisPerCall(10, [&] {
        UndoStore(m);
        Undo(m);
      }));
  return 0;
}
