#include "source/render/modelgl_buffers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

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
// (as the game draws its models), with the batch's tint applied to the
// buffer's palette colours.
const char* const kVertexSource = R"(#version 120
uniform vec4 Tint;
void main() {
  gl_Position = ftransform();
  gl_FrontColor = gl_Color * Tint;
  gl_TexCoord[0] = gl_MultiTexCoord0;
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

// True when a sphere of the radius about the origin of the current model
// space lies wholly outside the view: behind one of the six planes of the
// projection times the modelview, the distance measured in model space.
bool OutsideView(float radius) {
  float mv[16], p[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, mv);
  glGetFloatv(GL_PROJECTION_MATRIX, p);
  float m[16];  // column-major, element (row r, column c) at [c * 4 + r]
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      m[c * 4 + r] = p[r] * mv[c * 4] + p[4 + r] * mv[c * 4 + 1] + p[8 + r] * mv[c * 4 + 2] +
                     p[12 + r] * mv[c * 4 + 3];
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

template <class V>
struct TBufferSink {
  std::vector<V>& out;
  V last{};
  void Corner(double tx, double ty, const TCornerColor& c, const TPos& p) {
    last = {p.x, p.y, p.z, float(tx), float(ty), c.r, c.g, c.b, c.a};
    out.push_back(last);
  }
  void Vertex(const TPos& p) {
    last.x = p.x, last.y = p.y, last.z = p.z;
    out.push_back(last);
  }
};

}  // namespace

TModelBuffers::~TModelBuffers() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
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
  if (!program_) return false;
  tint_ = glGetUniformLocation(program_, "Tint");
  glGenBuffers(1, &buffer_);
  return buffer_ != 0;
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
  glUseProgram(program_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glClientActiveTexture(GL_TEXTURE0);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glColorPointer(4, GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
  active_ = true;
  return true;
}

void TModelBuffers::Finish() {
  if (!active_) return;
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  active_ = false;
}

const TModelBuffers::Entry& TModelBuffers::EntryFor(int model, int bold, bool twoSided) {
  const TModel& m = *ModelAt(model);
  const Shape shape{&m,          ModelAt(bold),    m.FaceStart,      m.FaceEnd,
                    m.VertexStart, m.VertexEnd,     FaceVerts.Size(), Vertexes.Size(),
                    Colors.Size()};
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
  e.first = GLint(data_.size());
  TBufferSink<Vertex> sink{data_};
  if (bold != -1) {
    BoldVertex(model, bold, 1.0f);
    EmitFaces(m, TPoolPositions<decltype(AVertexes)>{AVertexes}, plain, sink);
  } else {
    EmitFaces(m, TPoolPositions<decltype(Vertexes)>{Vertexes}, plain, sink);
  }
  e.count = GLsizei(data_.size() - size_t(e.first));
  e.radius = 0.0f;
  for (size_t i = size_t(e.first); i < data_.size(); ++i) {
    const Vertex& v = data_[i];
    e.radius = std::max(e.radius, std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
  }
  return e;
}

bool TModelBuffers::Draw(const TLeafBatch& lb) {
  const TModel* m = ModelAt(lb.model);
  const bool bold = lb.glyph && lb.mix != 0.0f && lb.boldModel != -1;
  const bool immediate = !m || lb.outline || lb.morphModel >= 0 || (bold && lb.mix != 1.0f) ||
                         (!lb.glyph && m->bend > 0.0f);
  if (immediate || !Begin()) {
    Finish();  // the immediate path draws with fixed function
    return false;
  }

  const Entry& e = EntryFor(lb.model, bold ? lb.boldModel : -1, lb.twoSided);
  if (uploaded_ < data_.size()) {
    const GLsizeiptr bytes = GLsizeiptr(data_.size() * sizeof(Vertex));
    if (data_.size() > capacity_) {
      capacity_ = std::max(data_.size(), capacity_ * 2);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(Vertex)), nullptr,
                   GL_STATIC_DRAW);
      glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data_.data());
    } else {
      const GLintptr from = GLintptr(uploaded_ * sizeof(Vertex));
      glBufferSubData(GL_ARRAY_BUFFER, from, bytes - from, data_.data() + uploaded_);
    }
    uploaded_ = data_.size();
  }

  glEnable(GL_NORMALIZE);
  ApplyBlendRules(m->alphaOn, lb.a, lb.material.isFauxLight, lb.material.isGlass);
  if (lb.shadow) {
    SendShadowChannels();
  } else {
    SendMaterialChannels(lb.material, lb.set7w);
  }
  glUniform4f(tint_, lb.r, lb.g, lb.b, lb.a);
  if (e.count > 0 && !OutsideView(e.radius)) glDrawArrays(GL_TRIANGLES, e.first, e.count);
  EndLeafState();
  return true;
}
