#include "source/render/modelgl_buffers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/system/runtime.h"
#include "source/models/modeldefine.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_faces.h"
#include "source/render/modelgl_font.h"
#include "source/render/modelgl_leaf.h"
#include "source/render/modelgl_material.h"

TModelBuffers* gModelBuffers = nullptr;

namespace {

// What fixed-function drawing does with lighting, fog and texturing off
// (as the game draws its models); the corners come already through their
// matrices and tinted.
const char* const kVertexSource = R"(#version 120
void main() {
  gl_Position = gl_Vertex;
  gl_FrontColor = gl_Color;
}
)";

const char* const kFragmentSource = R"(#version 120
void main() { gl_FragColor = gl_Color; }
)";

GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// The current projection times the modelview, column-major: element (row r,
// column c) at [c * 4 + r].
void ModelViewProjection(float (&m)[16]) {
  float mv[16], p[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, mv);
  glGetFloatv(GL_PROJECTION_MATRIX, p);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      m[c * 4 + r] = p[r] * mv[c * 4] + p[4 + r] * mv[c * 4 + 1] + p[8 + r] * mv[c * 4 + 2] +
                     p[12 + r] * mv[c * 4 + 3];
}

// True when a sphere of the radius about the origin of model space lies
// wholly outside the view: behind one of the six planes of the matrix, the
// distance measured in model space.
bool OutsideView(const float (&m)[16], float radius) {
  for (int row = 0; row < 3; ++row) {
    for (float side : {1.0f, -1.0f}) {
      float plane[4];
      for (int c = 0; c < 4; ++c) plane[c] = m[c * 4 + 3] + side * m[c * 4 + row];
      const float n = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
      if (plane[3] < -radius * n) return true;
    }
  }
  return false;
}

template <class C>
struct TGatherSink {
  std::vector<C>& out;
  void Corner(double, double, const TCornerColor& c, const TPos& p) {
    out.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a});
  }
  void Vertex(const TPos& p) {
    C last = out.back();
    last.x = p.x, last.y = p.y, last.z = p.z;
    out.push_back(last);
  }
};

}  // namespace

TModelBuffers::~TModelBuffers() {
  if (program_) glDeleteProgram(program_);
}

bool TModelBuffers::MakeProgram() {
  const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexSource);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentSource);
  if (vs && fs) {
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
      glDeleteProgram(program_);
      program_ = 0;
    }
  }
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  return program_ != 0;
}

bool TModelBuffers::Begin() {
  if (active_) return true;
  if (failed_) return false;
  if (!program_ && !MakeProgram()) {
    failed_ = true;
    return false;
  }
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  if (current != 0) return false;  // someone else's shading: theirs to keep
  Raster& s = sent_;
  s.blend = glIsEnabled(GL_BLEND);
  s.cull = glIsEnabled(GL_CULL_FACE);
  glGetIntegerv(GL_BLEND_SRC_RGB, &s.src);
  glGetIntegerv(GL_BLEND_DST_RGB, &s.dst);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &s.srcAlpha);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &s.dstAlpha);
  glGetIntegerv(GL_CULL_FACE_MODE, &s.cullMode);
  glGetIntegerv(GL_FRONT_FACE, &frontFace_);
  after_ = sent_;
  glEnable(GL_NORMALIZE);
  active_ = true;
  return true;
}

bool TModelBuffers::Raster::Draws(const Raster& o) const {
  if (blend != o.blend || cull != o.cull || cullMode != o.cullMode) return false;
  return !blend ||
         (src == o.src && dst == o.dst && srcAlpha == o.srcAlpha && dstAlpha == o.dstAlpha);
}

bool TModelBuffers::Raster::AlphaBlends() const {
  return blend && src == GL_SRC_ALPHA && dst == GL_ONE_MINUS_SRC_ALPHA &&
         srcAlpha == GL_SRC_ALPHA && dstAlpha == GL_ONE_MINUS_SRC_ALPHA;
}

void TModelBuffers::Join(const Raster& state, bool opaque, bool clipped, size_t first) {
  // Opaque batches drawn without blending may share a draw with alpha
  // blended ones (the floors with the shadows on them): the run takes the
  // blending.
  const bool plain = opaque && !state.blend;
  if (first > 0 && clipped != runClipped_) {
    DrawRun(first);
    first = 0;
  }
  runClipped_ = clipped;
  if (first > 0) {
    if (runState_.Draws(state)) {
      runOpaque_ = runOpaque_ && plain;
      return;
    }
    const bool sameCull = runState_.cull == state.cull && runState_.cullMode == state.cullMode;
    if (sameCull && runOpaque_ && state.AlphaBlends()) {
      runState_ = state;
      runOpaque_ = false;
      return;
    }
    if (sameCull && plain && runState_.AlphaBlends()) return;
    DrawRun(first);
  }
  runState_ = state;
  runOpaque_ = plain;
}

void TModelBuffers::Send(const Raster& r) {
  if (r.blend != sent_.blend) r.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
  if (r.cull != sent_.cull) r.cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
  if (r.src != sent_.src || r.dst != sent_.dst || r.srcAlpha != sent_.srcAlpha ||
      r.dstAlpha != sent_.dstAlpha) {
    glBlendFuncSeparate(GLenum(r.src), GLenum(r.dst), GLenum(r.srcAlpha), GLenum(r.dstAlpha));
  }
  if (r.cullMode != sent_.cullMode) glCullFace(GLenum(r.cullMode));
  sent_ = r;
}

void TModelBuffers::DrawRun(size_t count) {
  if (count == 0) return;
  Send(runState_);
  glUseProgram(program_);
  // Straight from the run's memory: a software renderer reads it where it
  // lies, where a buffer object would cost a copy of every vertex.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(4, GL_FLOAT, sizeof(Vertex), run_[0].position);
  glColorPointer(4, GL_FLOAT, sizeof(Vertex), run_[0].colour);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(count));
  ++draws_;
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glUseProgram(0);
  // What followed (a batch that could not join) starts the next run.
  std::copy(run_.begin() + ptrdiff_t(count), run_.begin() + ptrdiff_t(runSize_), run_.begin());
  runSize_ -= count;
}

void TModelBuffers::Finish() {
  if (!active_) return;
  DrawRun(runSize_);
  Send(after_);
  if (shadowChannels_) {
    SendShadowChannels();
  } else {
    SendMaterialChannels(channels_, set7w_);
  }
  active_ = false;
}

const TModelBuffers::Entry& TModelBuffers::EntryFor(int model, int bold, bool twoSided) {
  const TModel& m = *ModelAt(model);
  const Shape shape{&m,          ModelAt(bold),    m.FaceStart,      m.FaceEnd,
                    m.VertexStart, m.VertexEnd,     FaceVerts.Size(), Vertexes.Size(),
                    Colors.Size(), ModelStoreGeneration};
  const uint64_t key = uint64_t(uint32_t(model)) << 32 | uint64_t(uint32_t(bold + 1)) << 1 |
                       (twoSided ? 1u : 0u);
  Entry& e = entries_[key];
  if (e.count > 0 && e.shape == shape) return e;
  // A new or changed model: its corners go after the others (the old ones
  // stay unused; the game loads its models once).
  TLeafBatch plain;
  plain.model = model;
  plain.twoSided = twoSided;
  e.shape = shape;
  e.first = corners_.size();
  TGatherSink<Corner> sink{corners_};
  if (bold != -1) {
    BoldVertex(model, bold, 1.0f);
    EmitFaces(m, TPoolPositions<decltype(AVertexes)>{AVertexes}, plain, sink);
  } else {
    EmitFaces(m, TPoolPositions<decltype(Vertexes)>{Vertexes}, plain, sink);
  }
  e.count = corners_.size() - e.first;
  e.radius = 0.0f;
  e.opaque = true;
  for (size_t i = e.first; i < corners_.size(); ++i) {
    const Corner& c = corners_[i];
    e.radius = std::max(e.radius, std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z));
    e.opaque = e.opaque && c.colour[3] == 1.0f;
  }
  return e;
}

namespace {

// Four floats, x y z w or r g b a, in one register.
using F4 = float __attribute__((vector_size(16)));

// Four floats from memory, wherever they lie.
F4 Load4(const float* p) {
  F4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Four lanes of comparison: -1 true, 0 false.
using I4 = int32_t __attribute__((vector_size(16)));

// Whether any of the first three lanes is set.
bool AnyOfXYZ(const I4& lanes) { return (lanes[0] | lanes[1] | lanes[2]) != 0; }

}  // namespace

bool TModelBuffers::Transform(const Entry& e, const float (&m)[16], const float (&t)[4], int cull) {
  // Twice the area in normalized device coordinates below which a face's
  // side is left for GL to judge: GL snaps the corners first.
  constexpr float kSliver = 1e-6f;
  const F4 c0 = Load4(m), c1 = Load4(m + 4), c2 = Load4(m + 8), c3 = Load4(m + 12);
  const F4 tint = Load4(t);
  const size_t faces = e.count / 3;
  if (run_.size() < runSize_ + faces * 3)
    run_.resize(std::max(runSize_ + faces * 3, run_.size() * 2));
  Vertex* out = run_.data() + runSize_;
  bool clipped = false;
  const Corner* c = corners_.data() + e.first;
  // Every face is written; only a face kept moves the end on, so that
  // culling costs no unpredictable branch.
  for (size_t f = 0; f < faces; ++f, c += 3) {
    F4 v[3];
    // Per plane of the view: every corner beyond it, any corner beyond it.
    I4 allBelow = ~I4{}, allAbove = ~I4{}, anyBeyond = {};
    for (int k = 0; k < 3; ++k) {
      v[k] = c0 * c[k].x + c1 * c[k].y + c2 * c[k].z + c3;
      const F4 w = __builtin_shuffle(v[k], I4{3, 3, 3, 3});
      const I4 below = v[k] < -w;
      const I4 above = v[k] > w;
      allBelow &= below;
      allAbove &= above;
      anyBeyond |= below | above;
      const F4 colour = Load4(c[k].colour) * tint;
      std::memcpy(out[k].position, &v[k], sizeof v[k]);
      std::memcpy(out[k].colour, &colour, sizeof colour);
    }
    // Wholly beyond one plane: GL would draw nothing of it.
    bool keep = !AnyOfXYZ(allBelow | allAbove);
    if (cull != 0) {
      // The area in device coordinates times w0 w1 w2: no divisions.
      const float area = v[0][0] * (v[1][1] * v[2][3] - v[2][1] * v[1][3]) -
                         v[0][1] * (v[1][0] * v[2][3] - v[2][0] * v[1][3]) +
                         v[0][3] * (v[1][0] * v[2][1] - v[2][0] * v[1][1]);
      const bool ahead = (v[0][3] > 0) & (v[1][3] > 0) & (v[2][3] > 0);
      keep &= !(ahead & (area * float(cull) > kSliver * v[0][3] * v[1][3] * v[2][3]));
    }
    clipped |= keep & AnyOfXYZ(anyBeyond);
    out += keep ? 3 : 0;
  }
  runSize_ = size_t(out - run_.data());
  return clipped;
}

bool TModelBuffers::Draw(const TLeafBatch& lb) {
  const TModel* m = ModelAt(lb.model);
  const bool bold = lb.glyph && lb.mix != 0.0f && lb.boldModel != -1;
  const bool immediate = !m || lb.outline || lb.morphModel >= 0 || (bold && lb.mix != 1.0f) ||
                         (!lb.glyph && m->bend > 0.0f);
  if (immediate || !Begin()) {
    Finish();  // the run so far goes first; the immediate path draws with fixed function
    return false;
  }

  Raster state = after_;
  const TBlendRule rule =
      BlendRuleOf(m->alphaOn, lb.a, lb.material.isFauxLight, lb.material.isGlass);
  if (rule.blend) {
    state.blend = true;
    state.src = state.srcAlpha = GLint(rule.src);
    state.dst = state.dstAlpha = GLint(rule.dst);
  }
  if (rule.noCull) state.cull = false;

  const Entry& e = EntryFor(lb.model, bold ? lb.boldModel : -1, lb.twoSided);
  float mvp[16];
  ModelViewProjection(mvp);
  if (e.count > 0 && !OutsideView(mvp, e.radius)) {
    int cull = 0;
    if (state.cull && state.cullMode != GL_FRONT_AND_BACK)
      cull = (state.cullMode == GL_BACK) == (frontFace_ == GL_CCW) ? -1 : 1;
    const size_t first = runSize_;
    const bool clipped = Transform(e, mvp, {lb.r, lb.g, lb.b, lb.a}, cull);
    if (runSize_ > first) Join(state, e.opaque && lb.a == 1.0f, clipped, first);
  }
  // As the immediate path leaves it after each batch.
  after_ = state;
  after_.blend = false;
  after_.cull = true;
  after_.cullMode = GL_BACK;
  channels_ = lb.material;
  shadowChannels_ = lb.shadow;
  set7w_ = lb.set7w;
  return true;
}
