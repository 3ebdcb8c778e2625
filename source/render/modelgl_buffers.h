// Vertex buffers of the models. A software renderer pays for every
// immediate-mode call, so while a TModelBuffers is in gModelBuffers the
// leaf batch sends each model's faces to GL once, into a buffer, and draws
// it with one call; the tint goes to a small program as a uniform, the
// material channels stay current attributes. The editor, which changes
// models corner by corner, leaves gModelBuffers null and keeps the
// immediate path.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

struct TLeafBatch;
class TModel;

class TModelBuffers {
 public:
  TModelBuffers() = default;
  // Its buffer and program go with it (their context current).
  ~TModelBuffers();
  TModelBuffers(const TModelBuffers&) = delete;
  TModelBuffers& operator=(const TModelBuffers&) = delete;

  // Draws the batch from the buffer, its faces sent first when the model is
  // new or its face range changed; GL state changes as the immediate path
  // changes it, but a model wholly outside the view is not sent down the
  // pipeline (its bounds are tested in the current matrices, so rows,
  // entities, group members and shadows alike). False, having drawn
  // nothing and put the program away, for a batch
  // the immediate path must draw: outlined, morphed, bent by the wind, a
  // glyph part way to its bold twin, or while another program is in use.
  bool Draw(const TLeafBatch& batch);
  // Back to fixed-function drawing: the program, the buffer and the arrays
  // that Draw left in use are put away.
  void Finish();

 private:
  // What a model's faces were made from: a change sends them again.
  struct Shape {
    const TModel* model = nullptr;
    const TModel* bold = nullptr;
    int faceStart = 0, faceEnd = 0, vertexStart = 0, vertexEnd = 0;
    int faces = 0, vertexes = 0, colours = 0;
    bool operator==(const Shape&) const = default;
  };
  struct Entry {
    Shape shape;
    GLint first = 0;
    GLsizei count = 0;
    float radius = 0.0f;  // of the corners about the model's origin
  };
  struct Vertex {
    float x, y, z, u, v, r, g, b, a;
  };

  const Entry& EntryFor(int model, int bold, bool twoSided);
  bool Begin();
  bool MakeProgram();

  std::unordered_map<uint64_t, Entry> entries_;
  std::vector<Vertex> data_;  // every entry's corners, as in the buffer
  size_t uploaded_ = 0, capacity_ = 0;
  GLuint buffer_ = 0, program_ = 0;
  GLint tint_ = -1;
  bool failed_ = false;  // no program: the immediate path draws everything
  bool active_ = false;  // program and arrays in use since the last Finish
};

// The buffers the leaf batch draws from; null: immediate mode.
extern TModelBuffers* gModelBuffers;
