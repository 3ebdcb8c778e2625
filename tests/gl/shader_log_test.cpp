/*
 * Checks how a driver's compile log is split into a line number and a message, and which extension
 * lists and version strings count as shader support. Both functions work on strings alone, so
 * these are plain table tests with no GL fixture.
 */
#include <gtest/gtest.h>

#include "source/gl/mglshader.h"

namespace {

struct LogCase {
  const char* log;
  int line;
  const char* message;
};

TEST(ShaderLog, LineAndMessageOfTheFirstEntry) {
  const LogCase cases[] = {
      {"ERROR: 0:12: 'x' : undeclared\nERROR: 0:14: y", 12, "'x' : undeclared\nERROR: 0:14: y"},
      {"ERROR: 0:3: a", 3, "a"},
      // No colon after the prefix: no line, and the message loses one character.
      {"ERROR: 0:no colon here", 0, "o colon here"},
      // Not a number before the colon.
      {"ERROR: 0:abc: text", 0, "text"},
      {"ERROR: 0:7:", 7, ""},
      {"ERROR: 0:3: a\n", 3, "a"},
      // Mesa's form: the driver's text whole, position included.
      {"0:12(5): error: `x' undeclared\n", 12, "0:12(5): error: `x' undeclared"},
      {"0:2(1): error: a\n0:4(1): error: b\n", 2, "0:2(1): error: a\n0:4(1): error: b"},
      {"error: unresolved reference to function `helper'\n", 0,
       "error: unresolved reference to function `helper'"},
      {"0:x: odd", 0, "0:x: odd"},
      {"short", 0, "short"},
      {"", 0, ""},
  };
  for (const LogCase& c : cases) {
    // Filled beforehand, so the empty log proves that the message is overwritten and not just left
    // alone.
    std::string message = "unchanged";
    EXPECT_EQ(ParseShaderLog(c.log, message), c.line) << c.log;
    EXPECT_EQ(message, c.message) << c.log;
  }
}

TEST(ShaderLog, RunawayLineNumberStaysInRange) {
  std::string message;
  // The number is past the range of a 64-bit integer, so the test asks only for a positive line,
  // while the message must still be cut exactly.
  int line = ParseShaderLog("ERROR: 0:99999999999999999999: m", message);
  EXPECT_GT(line, 0);
  EXPECT_EQ(message, "m");
}

TEST(ShaderSupport, ExtensionsOrVersionTwo) {
  // Below 2.0 all three names are needed: two of them at 1.4 give 0.
  const std::string all = "GL_ARB_shader_objects GL_ARB_vertex_shader GL_ARB_fragment_shader";
  struct {
    const char* extensions;
    const char* version;
    int supported;
  } cases[] = {
      {"", "2.0 Mesa", 1},
      {"", "2.1", 1},
      {"", "4.5 (Compatibility Profile) Mesa 22.3.6", 1},
      {"", "1.5", 0},
      {all.c_str(), "1.4", 1},
      {"GL_ARB_shader_objects GL_ARB_vertex_shader", "1.4", 0},
      {nullptr, nullptr, 0},
  };
  // Streaming a null char pointer is undefined, so the text "null" takes its place.
  for (const auto& c : cases)
    EXPECT_EQ(ShaderSupport(c.extensions, c.version), c.supported)
        << (c.extensions ? c.extensions : "null") << " / " << (c.version ? c.version : "null");
}

}  // namespace
