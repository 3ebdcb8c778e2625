/*
 * Turns the canvas's pixels into a table of ids and searches such tables. ReadIds needs a current
 * GL context and reads the back buffer, so it belongs after the draw and before a flip; SpotOf and
 * CountIds then work on that copy alone.
 */
#include "editor3d/pick_image.h"

#include <GL/glew.h>

IdImage ReadIds(int width, int height, bool byDepth) {
  std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
  std::vector<float> depth(size_t(width) * size_t(height));
  glReadBuffer(GL_BACK);
  // Rows must be unpadded, as rgb holds exactly width * 3 bytes each: at width 321, an alignment
  // of 4 would write 964 bytes for 963.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  IdImage out(size_t(height), std::vector<int>(size_t(width), 0));
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      // GL's row 0 is the bottom one: at height 240, y 0 reads row 239.
      const size_t i = size_t(height - 1 - y) * size_t(width) + size_t(x);
      const unsigned char* c = &rgb[i * 3];
      out[size_t(y)][size_t(x)] = byDepth && depth[i] == 1.0f ? 0 : c[0] + 256 * c[1] + 65536 * c[2];
    }
  return out;
}

std::pair<int, int> SpotOf(const IdImage& img, int id) {
  long sx = 0, sy = 0, n = 0;
  for (size_t y = 0; y < img.size(); y++)
    for (size_t x = 0; x < img[y].size(); x++)
      if (img[y][x] == id) sx += long(x), sy += long(y), n++;
  if (n == 0) return {-1, -1};
  const long cx = sx / n, cy = sy / n;
  std::pair<int, int> best{-1, -1};
  long bestD = -1;
  for (size_t y = 0; y < img.size(); y++)
    for (size_t x = 0; x < img[y].size(); x++) {
      const long d = (long(x) - cx) * (long(x) - cx) + (long(y) - cy) * (long(y) - cy);
      // Strict comparison: the first of equally near pixels stays.
      if (img[y][x] == id && (bestD < 0 || d < bestD)) best = {int(x), int(y)}, bestD = d;
    }
  return best;
}

int CountIds(const IdImage& img, int first) {
  int n = 0;
  for (const auto& row : img)
    for (int id : row) n += id >= first ? 1 : 0;
  return n;
}
