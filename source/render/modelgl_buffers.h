// Batched drawing of the models. A software renderer pays dearly for every
// draw call and every immediate-mode vertex, so while a TModelBuffers is in
// gModelBuffers the leaf batch does not draw at once: each model's faces
// are gathered once (again only when the model changes), and every leaf
// drawn appends them, already through its matrices and tinted, to a run
// that goes to GL in one draw per blend state. The editor, which changes
// models corner by corner, leaves gModelBuffers null and keeps the
// immediate path.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "source/render/modelgl_material.h"

struct TLeafBatch;
class TModel;

class TModelBuffers {
 public:
  TModelBuffers() = default;
  // Its program goes with it (its context current).
  ~TModelBuffers();
  TModelBuffers(const TModelBuffers&) = delete;
  TModelBuffers& operator=(const TModelBuffers&) = delete;

  // Adds the batch to the run in the current matrices; the GL state it
  // would change is kept aside and set when the run is drawn, so that every
  // face draws as the immediate path would have drawn it. A model wholly
  // outside the view adds nothing but changes that state alike. False,
  // having drawn the run so far and put everything away, for a batch the
  // immediate path must draw: outlined, morphed, bent by the wind, a glyph
  // part way to its bold twin, or while another program is in use.
  // Faces that GL would cull as back faces are left out of the run.
  bool Draw(const TLeafBatch& batch);
  // Draws the run, then leaves GL as the immediate path would have left it:
  // fixed function, no arrays, the last batch's channels current.
  void Finish();
  // The draws sent to GL so far.
  int Draws() const { return draws_; }

 private:
  // What a model's faces were made from: a change gathers them again.
  struct Shape {
    const TModel* model = nullptr;
    const TModel* bold = nullptr;
    int faceStart = 0, faceEnd = 0, vertexStart = 0, vertexEnd = 0;
    int faces = 0, vertexes = 0, colours = 0;
    unsigned generation = 0;  // of the model store
    bool operator==(const Shape&) const = default;
  };
  struct Corner {
    float x, y, z;    // model space
    float colour[4];  // the palette's
  };
  struct Entry {
    Shape shape;
    size_t first = 0, count = 0;  // in corners_
    float radius = 0.0f;          // of the corners about the model's origin
    bool opaque = false;          // every corner's alpha exactly 1
  };
  struct Vertex {
    float position[4];  // clip space
    float colour[4];    // tinted
  };
  // The state a leaf changes: blending and culling.
  struct Raster {
    bool blend = false, cull = false;
    GLint src = GL_ONE, dst = GL_ZERO, srcAlpha = GL_ONE, dstAlpha = GL_ZERO;
    GLint cullMode = GL_BACK;
    // The same drawing: the blend function counts only while blending.
    bool Draws(const Raster& o) const;
    // Blending on with source alpha, one minus source alpha: a fragment of
    // alpha exactly 1 comes out as with blending off, in every channel.
    bool AlphaBlends() const;
  };

  const Entry& EntryFor(int model, int bold, bool twoSided);
  // The entry's faces through the matrix, tinted, onto the end of the run;
  // cull > 0 drops counter-clockwise ones, < 0 clockwise ones, and faces
  // wholly outside the view go too. True when a face kept reaches past the
  // view.
  bool Transform(const Entry& e, const float (&mvp)[16], const float (&tint)[4], int cull);
  bool Begin();
  bool MakeProgram();
  void Send(const Raster& r);
  // Joins the batch of the state, the run's vertexes from `first` on, to
  // the run, drawing the run before it first where the two cannot share a
  // draw.
  void Join(const Raster& state, bool opaque, bool clipped, size_t first);
  // Draws the run's first `count` vertexes; those after them stay.
  void DrawRun(size_t count);

  std::unordered_map<uint64_t, Entry> entries_;
  std::vector<Corner> corners_;  // every entry's corners
  // The faces waiting to be drawn, the first runSize_ vertexes; the store
  // only grows, and GL reads it in place.
  std::vector<Vertex> run_;
  size_t runSize_ = 0;
  Raster runState_;         // what they are drawn with
  bool runOpaque_ = false;  // all opaque, all without blending
  // Faces reaching past the view: GL sends every face of a draw that has
  // one through its slow clipping path, so these go in draws of their own.
  bool runClipped_ = false;
  Raster sent_;   // what GL has
  Raster after_;  // what the last batch left
  GLint frontFace_ = GL_CCW;
  TMaterialBlock channels_;  // the last batch's
  bool shadowChannels_ = false;
  Set7W set7w_ = Set7W::Packed;
  GLuint program_ = 0;
  int draws_ = 0;
  bool failed_ = false;  // no program: the immediate path draws everything
  bool active_ = false;  // a run started since the last Finish
};

// The buffers the leaf batch draws through; null: immediate mode.
extern TModelBuffers* gModelBuffers;
