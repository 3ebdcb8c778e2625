/*
 * Sets a fixed view and reads back what the fixed-function pipeline was given, without looking at
 * pixels. Capture runs a draw in feedback mode and turns the recorded window coordinates back into
 * eye units, which is right only while the view from StandardView is in force. The remaining
 * functions query the values the last draw left current.
 */
#include "gl_capture.h"

#include <GL/glew.h>

void StandardView() {
  glViewport(0, 0, 64, 64);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-8, 8, -8, 8, -50, 50);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

namespace {

// Undoes StandardView: window x 40 gives (40 / 64 * 2 - 1) * 8 = 2. Depth is negated because
// glOrtho maps larger z to smaller depth, so 0.47 gives z 3.
TCorner ReadCorner(const float* f) {
  TCorner c;
  c.x = (f[0] / 64.0f * 2.0f - 1.0f) * 8.0f;
  c.y = (f[1] / 64.0f * 2.0f - 1.0f) * 8.0f;
  c.z = -(f[2] * 2.0f - 1.0f) * 50.0f;
  c.r = f[3];
  c.g = f[4];
  c.b = f[5];
  c.a = f[6];
  c.s = f[7];
  c.t = f[8];
  return c;
}

}  // namespace

std::vector<TPrimitive> Capture(const std::function<void()>& draw) {
  constexpr int kVertexFloats = 11;  // x, y, z, rgba, strq
  static std::vector<float> buffer(1 << 20);
  glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  // Returns the number of floats written, or a negative value on overflow, in which case the loop
  // is skipped and the result is empty.
  const int n = glRenderMode(GL_RENDER);
  std::vector<TPrimitive> out;
  for (int i = 0; i < n;) {
    const int token = int(buffer[size_t(i++)]);
    TPrimitive p{};
    if (token == GL_POLYGON_TOKEN) {
      const int count = int(buffer[size_t(i++)]);
      p.corners = count;
      for (int k = 0; k < count; k++) {
        // Clipping can add corners; those past the third are stepped over but still counted in
        // corners.
        if (k < 3) p.c[k] = ReadCorner(&buffer[size_t(i)]);
        i += kVertexFloats;
      }
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      p.corners = 2;
      for (int k = 0; k < 2; k++, i += kVertexFloats) p.c[k] = ReadCorner(&buffer[size_t(i)]);
    } else if (token == GL_POINT_TOKEN) {
      p.corners = 1;
      p.c[0] = ReadCorner(&buffer[size_t(i)]);
      i += kVertexFloats;
    } else if (token == GL_PASS_THROUGH_TOKEN) {
      i++;
      continue;
    } else {
      break;  // no other token is made by the drawers under test
    }
    out.push_back(p);
  }
  return out;
}

TQuad4 CurrentTexCoord(int set) {
  TQuad4 q{};
  glActiveTexture(GLenum(GL_TEXTURE0 + set));
  glGetFloatv(GL_CURRENT_TEXTURE_COORDS, &q.x);
  // Selects unit 0 again, whichever unit was active before.
  glActiveTexture(GL_TEXTURE0);
  return q;
}

float CurrentFogCoord() {
  float f = 0;
  glGetFloatv(GL_CURRENT_FOG_COORD, &f);
  return f;
}

TQuad4 CurrentNormal() {
  TQuad4 q{};
  // GL writes three floats here, so w keeps its 0.
  glGetFloatv(GL_CURRENT_NORMAL, &q.x);
  return q;
}

TQuad4 CurrentColor() {
  TQuad4 q{};
  glGetFloatv(GL_CURRENT_COLOR, &q.x);
  return q;
}

int ModelviewDepth() {
  int depth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  return depth;
}
