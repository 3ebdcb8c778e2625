// OBJ load speed: loads each OBJ file through LoadModel and through
// tinyobjloader's LoadObj and prints what each saw and how fast; last the
// ratio of LoadModel's speed to the peer's over all files. Then times a full
// voxel file loaded twice.
//
//   bench_obj_load [file.obj ...]
//
// Without arguments it writes its own files: a grid of about a million
// triangles in the common v/vt/vn layout, and a few small ones.
#include <tiny_obj_loader.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/quiet.h"
#include "platform/system/stream.h"
#include "source/models/models.h"
#include "tests/models/foreign_files.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Quietly;
using bench::Seconds;

// What one loader reported for one file. If no run succeeds, the count and bounds stay zero, while
// seconds still holds the fastest attempt.
struct Seen {
  long triangles = 0;
  std::array<float, 3> lo{}, hi{};
  double seconds = 1e30;  // the fastest of the runs
};

// Widens the bounds by one point. The first point must replace them, because they start at zero
// and would otherwise take in the origin: a lone point (2, 3, 4) would give a low corner of (0, 0,
// 0).
void Grow(Seen& s, const float* p, bool first) {
  for (int k = 0; k < 3; k++) {
    s.lo[size_t(k)] = first ? p[k] : std::min(s.lo[size_t(k)], p[k]);
    s.hi[size_t(k)] = first ? p[k] : std::max(s.hi[size_t(k)], p[k]);
  }
}

// Times LoadModel and keeps the fastest run. Each run starts from an emptied store, and the reset,
// the flush and the walk over the vertices all lie outside the timed span.
Seen LoadOurs(const std::string& path, int runs) {
  Seen s;
  for (int r = 0; r < runs; r++) {
    ResetModelStore();
    ResetModelData();
    std::fflush(stdout);
    const auto start = Clock::now();
    const int m = ModelData.LoadModel(path);
    s.seconds = std::min(s.seconds, Seconds(start));
    const TModel* model = m > 0 ? ModelAt(m) : nullptr;
    if (!model) continue;
    // FaceEnd and VertexEnd are the last indexes used, not one past them, hence the + 1 here and
    // the <= below. Faces 10 to 21 count as 12.
    s.triangles = model->FaceEnd - model->FaceStart + 1;
    for (int v = model->VertexStart; v <= model->VertexEnd; v++) {
      const float p[3] = {Vertexes[v].x, Vertexes[v].y, Vertexes[v].z};
      Grow(s, p, v == model->VertexStart);
    }
  }
  return s;
}

// The same measurement for tinyobjloader. The containers are new in each run, and they are made
// before the clock starts and destroyed after it is read. LoadObj triangulates by default, so each
// entry of num_face_vertices stands for one triangle and the counts can be compared with LoadOurs.
Seen LoadPeer(const std::string& path, int runs) {
  Seen s;
  for (int r = 0; r < runs; r++) {
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn, err;
    const auto start = Clock::now();
    const bool ok = tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, path.c_str());
    s.seconds = std::min(s.seconds, Seconds(start));
    if (!ok) continue;
    // Cleared in each successful run because the loop below adds up shapes; without it, 20 runs
    // would report 20 times the count.
    s.triangles = 0;
    for (const auto& shape : shapes) s.triangles += long(shape.mesh.num_face_vertices.size());
    for (size_t v = 0; v + 2 < attrib.vertices.size(); v += 3) Grow(s, &attrib.vertices[v], v == 0);
  }
  return s;
}

// A wavy grid of n x n cells, two triangles a cell, each vertex with its
// texture coordinate and normal, as exporters write meshes.
std::string Grid(int n, ObjCorners corners) {
  std::string text = "# grid\no grid\n";
  char line[160];
  for (int z = 0; z <= n; z++) {
    for (int x = 0; x <= n; x++) {
      const double y = 5.0 * std::sin(x * 0.05) * std::cos(z * 0.07);
      // Cells are half a unit wide and the grid is centred on the origin: n = 100 spans -25 to 25
      // in x and z.
      std::snprintf(line, sizeof line, "v %.6f %.6f %.6f\n", x * 0.5 - n * 0.25, y, z * 0.5 - n * 0.25);
      text += line;
    }
  }
  // Texture coordinates and normals are written in the same order as the positions, so one index
  // serves for all three in a face. They are written for every corner layout, even those whose
  // faces do not refer to them. The division needs n above zero.
  for (int z = 0; z <= n; z++) {
    for (int x = 0; x <= n; x++) {
      std::snprintf(line, sizeof line, "vt %.6f %.6f\n", double(x) / n, double(z) / n);
      text += line;
    }
  }
  for (int z = 0; z <= n; z++) {
    for (int x = 0; x <= n; x++) {
      std::snprintf(line, sizeof line, "vn %.6f %.6f %.6f\n", 0.1 * std::sin(x * 0.05), 0.99,
                    0.1 * std::cos(z * 0.07));
      text += line;
    }
  }
  text += "usemtl ground\ns 1\n";
  // The layout chosen here must agree with the branches in face below, which pass nine, six or
  // three numbers to match it.
  const char* format = corners == ObjCorners::Full        ? "f %d/%d/%d %d/%d/%d %d/%d/%d\n"
                       : corners == ObjCorners::NoTexture ? "f %d//%d %d//%d %d//%d\n"
                                                          : "f %d %d %d\n";
  auto face = [&](int a, int b, int c) {
    if (corners == ObjCorners::Full) {
      std::snprintf(line, sizeof line, format, a, a, a, b, b, b, c, c, c);
    } else if (corners == ObjCorners::NoTexture) {
      std::snprintf(line, sizeof line, format, a, a, b, b, c, c);
    } else {
      std::snprintf(line, sizeof line, format, a, b, c);
    }
    text += line;
  };
  for (int z = 0; z < n; z++) {
    for (int x = 0; x < n; x++) {
      // OBJ indexes start at 1 and a row holds n + 1 vertices. With n = 2, the cell at x = 0, z =
      // 1 has a = 4, b = 5, c = 8 and d = 7, and its two triangles share the diagonal from a to c.
      const int a = z * (n + 1) + x + 1, b = a + 1, c = a + n + 2, d = a + n + 1;
      face(a, b, c);
      face(a, c, d);
    }
  }
  return text;
}

std::string Bounds(const Seen& s) {
  char text[160];
  std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)..(%.3f, %.3f, %.3f)", double(s.lo[0]),
                double(s.lo[1]), double(s.lo[2]), double(s.hi[0]), double(s.hi[1]), double(s.hi[2]));
  return text;
}

// Writes a completely filled block of 131072 voxels and loads it twice. The store is emptied only
// before the first load, so the second one runs with the first model still in place.
void TimeVoxels(const fs::path& dir) {
  std::vector<Voxel> voxels;
  for (int z = 0; z < 128; z++) {
    for (int y = 0; y < 32; y++) {
      // The colour index starts at 1 because 0 means an empty voxel in this format. The largest
      // sum, 31 + 31 + 127 = 189, gives 190.
      for (int x = 0; x < 32; x++) voxels.push_back({uint8_t(x), uint8_t(y), uint8_t(z), uint8_t(1 + (x + y + z) % 255)});
    }
  }
  const Bytes file = VoxModel(32, 32, 128, voxels);
  const std::string path = (dir / "full.vox").string();
  // The stream is a temporary, so the file is flushed and closed by the end of this statement,
  // before LoadModel opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data.data()),
                                              std::streamsize(file.data.size()));
  ResetModelStore();
  ResetModelData();
  double first = 0, second = 0;
  Quietly([&] {
    auto start = Clock::now();
    ModelData.LoadModel(path);
    first = Seconds(start);
    start = Clock::now();
    ModelData.LoadModel(path);
    second = Seconds(start);
  });
  std::printf("voxels 32 x 32 x 128 (%zu): first load %.1f ms, second load %.1f ms, %d models\n",
              voxels.size(), first * 1e3, second * 1e3, ModelData.ModelPtr - 7);
}

}  // namespace

int main(int argc, char** argv) {
  InitModels();
  // The process id in the name keeps runs at the same time from sharing a folder, which matters
  // because the whole folder is deleted at the end.
  const fs::path dir = fs::temp_directory_path() / ("pecklon-bench-obj-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::vector<std::string> paths;
  for (int i = 1; i < argc; i++) paths.push_back(argv[i]);
  if (paths.empty()) {
    // Two triangles a cell: 708 x 708 cells give 1002528 triangles and 100 x 100 give 20000.
    const std::pair<const char*, std::string> made[] = {
        {"grid-1m.obj", Grid(708, ObjCorners::Full)},
        {"grid-20k.obj", Grid(100, ObjCorners::NoTexture)},
        {"sphere.obj", ObjText(ObjSphere(10, 6, 5, {0, 0, 0}), ObjCorners::Bare, false)},
        {"box.obj", SampleObj()},
    };
    for (const auto& [name, text] : made) {
      paths.push_back((dir / name).string());
      std::ofstream(paths.back(), std::ios::binary) << text;
    }
  }

  double bytes = 0, ours = 0, peer = 0;
  for (const std::string& path : paths) {
    const double size = double(fs::file_size(path));
    // Files above 10 MB get three runs, smaller ones twenty, as a short load needs more tries for
    // a steady best time.
    const int runs = size > 1e7 ? 3 : 20;
    Seen a, b;
    // Only the loading is silenced; the results are printed after Quietly has restored standard
    // output.
    Quietly([&] {
      a = LoadOurs(path, runs);
      b = LoadPeer(path, runs);
    });
    const double mb = size / (1024.0 * 1024.0);
    std::printf("%s  %.0f bytes\n  LoadModel: %ld triangles  %s  %.1f MB/s\n"
                "  LoadObj:   %ld triangles  %s  %.1f MB/s\n",
                fs::path(path).filename().c_str(), size, a.triangles, Bounds(a).c_str(),
                mb / a.seconds, b.triangles, Bounds(b).c_str(), mb / b.seconds);
    bytes += size;
    ours += a.seconds;
    peer += b.seconds;
  }
  TimeVoxels(dir);
  // Both sides load the same bytes, so the ratio of summed best times is the ratio of speeds. With
  // 3 s for the peer and 1.5 s for LoadModel it prints 2.00. Large files weigh most, and the voxel
  // times are not part of it.
  std::printf("ratio %.2f\n", peer / ours);
  fs::remove_all(dir);
  return 0;
}
