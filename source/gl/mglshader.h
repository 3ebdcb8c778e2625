// GLSL programs: one vertex and one fragment shader read from two text files.
// Nothing here stops the program: every step records whether it failed, which
// step it was, the source line and the driver's message, and ErrorReport
// prints that record when a loader asks for it.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <string>

// Folder of every shader file, ending in a slash.
extern std::string ShaderDir;

// Unit start-up: fixes ShaderDir (once). Returns 0.
int StartMGLShader();

class TGLShader {
 public:
  TGLShader() = default;
  ~TGLShader();  // deletes the program object
  TGLShader(const TGLShader&) = delete;
  TGLShader& operator=(const TGLShader&) = delete;

  int32_t ProgramObject = 0;  // 0 constructed, -1 loaded but no program made yet
  int Error = 0;              // 1 when the last compile, link or uniform step failed
  int ErrorShader = 0;        // 0 vertex, 1 fragment, 2 link, 3 uniform
  int ErrorLine = 0;
  std::string ErrorMessage;

  // Reads both files and compiles them into a new program (not linked).
  // Null when a file cannot be read (missing, empty, not a plain file),
  // recorded as its stage's failure; a compile failure shows only in Error.
  TGLShader* Load(const std::string& vertexPath, const std::string& fragmentPath);
  // Null when a stage fails to compile.
  TGLShader* Compile(const std::string& vertexSource, const std::string& fragmentSource);
  // Null when linking fails, or when the last load or compile failed (that
  // failure stays recorded and nothing is linked).
  TGLShader* link();
  // True when the program is linked from exactly the text the two files
  // hold now, so that loading them again would make the same program.
  bool Holds(const std::string& vertexPath, const std::string& fragmentPath) const;
  int ErrorReport();
  int Enable();
  int Disable();
  int GetUniformLocation(const std::string& name);

  // Each setter looks the name up in this program and sets it on the current
  // program: 1 when set, 0 (and a recorded failure) when there is no location.
  int setUniformFloatArray1(const std::string& name, int count, const float* values);
  int setUniformMatrix4(const std::string& name, int count, int transpose, const float* values);
  int setUniformFloat1(const std::string& name, float v0);
  int setUniformFloat2(const std::string& name, float v0, float v1);
  int setUniformFloat3(const std::string& name, float v0, float v1, float v2);
  int setUniformFloat4(const std::string& name, float v0, float v1, float v2, float v3);
  int setUniformInt1(const std::string& name, int v0);
  int setUniformInt2(const std::string& name, int v0, int v1);
  int setUniformInt3(const std::string& name, int v0, int v1, int v2);
  int setUniformInt4(const std::string& name, int v0, int v1, int v2, int v3);

  static int _LoadShader(const std::string& text, GLhandleARB shader);
  // 0 when the object compiled (compile != 0) or linked; else -1 with
  // ErrorLine and message taken from its info log.
  int _CheckForErrors(GLhandleARB object, std::string& message, int compile);
  int _CheckForLinkErrors(GLhandleARB object, std::string& message, int compile);
  // 1 when the driver runs GLSL programs.
  static int CheckCompability();

 private:
  int CheckLog(GLhandleARB object, std::string& message, int compile, bool programLog);
  template <typename SetCall>
  int SetUniform(const std::string& name, const char* failText, SetCall set);
  void DeleteProgram();
  // The files of the last Load, named in its failure's report.
  std::string vertexPath_, fragmentPath_;
  // The texts of the last compile, and of the program as linked (empty
  // while none is).
  std::string compiledVertex_, compiledFragment_, linkedVertex_, linkedFragment_;
};

// The driver's info log as the loader reads it. A log in the form
// "ERROR: 0:12: text": after the 9-character prefix, the line number up to
// the first colon, then the message (one separator character skipped).
// Any other log (Mesa's "0:12(5): error: text") is the message whole, with
// the line number after the first colon. Returns the line, 0 when none is
// found; a trailing line end is dropped.
int ParseShaderLog(const std::string& log, std::string& message);

// The rule of CheckCompability on the driver's two strings.
int ShaderSupport(const char* extensions, const char* version);

// Loads the pair ShaderDir + name + "vert.c" / "frag.c" into the program and
// links it when both compiled, reporting the failure that stops it; false
// when any step failed or there is no program.
bool LoadShaderPair(TGLShader* shader, const std::string& name);
// The same from two full paths.
bool LoadShaderFiles(TGLShader* shader, const std::string& vertexPath,
                     const std::string& fragmentPath);
