/*
 * Turns pairs of GLSL files into linked programs and sets their uniforms. LoadShaderPair builds
 * the paths, Load reads the files and passes the text to Compile, and link finishes the program.
 * Failures are not thrown but left in Error, ErrorShader, ErrorLine and ErrorMessage, which the
 * loaders test after each step and ErrorReport prints. ErrorShader is 0 for the vertex stage, 1
 * for the fragment stage, 2 for linking and 3 for a uniform. The calls that reach OpenGL need a
 * current context.
 */
#include "source/gl/mglshader.h"

#include <cstdlib>
#include <vector>

#include "platform/system/file_limits.h"
#include "platform/system/files.h"
#include "platform/system/readable.h"
#include "platform/system/runtime.h"

// Ends in a slash, since LoadShaderPair appends the file name directly. It is empty until
// StartMGLShader has run.
std::string ShaderDir;

// Only the first call does anything. The resource directory is preferred, and the folder beside
// the application is taken when that one is not a directory.
int StartMGLShader() {
  static bool started = false;
  if (started) return 0;
  started = true;
  ShaderDir = AppResourceDir() + "shaders/";
  if (FileType(ShaderDir) != FILETYPE_DIR) ShaderDir = AppDir() + "/resources/shaders/";
  return 0;
}

namespace {

// Reads the file into text: empty when it did, else why not.
std::string ReadShaderFile(const std::string& path, std::string& text) {
  if (std::string problem = ReadProblem(path, file_limit::kShader); !problem.empty()) return problem;
  const FileRead read = ReadRegularFile(path, file_limit::kShader, text);
  // errno is picked up right after the read, before another call can change it.
  return read == FileRead::Read ? std::string() : FileReadText(path, read, errno, file_limit::kShader);
}

// ProgramObject is a signed number so that -1 can stand for no program; this turns it back into a
// handle.
GLhandleARB Handle(int32_t program) { return GLhandleARB(program); }

// GLEW has to load the entry points before the first shader call, so its start-up is done here.
// glewExperimental is read by glewInit and must be set ahead of it.
GLhandleARB CreateProgram(const char* line) {
  Print(line);
  glewExperimental = GL_TRUE;
  glewInit();
  return glCreateProgramObjectARB();
}

}  // namespace

int ParseShaderLog(const std::string& log, std::string& message) {
  std::string text = log;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.rfind("ERROR: ", 0) != 0) {
    // Mesa's form, "0:12(5): error: ...": the position is part of what
    // the driver says, so the message is its log whole.
    message = text;
    // Steps over the source number before the colon and reads the digits after it: "0:12(5):
    // error" stops at the bracket and returns 12.
    size_t i = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') i++;
    if (i == 0 || i >= text.size() || text[i] != ':') return 0;
    int line = 0;
    // Stopping once the number passes 100000000 keeps the next multiplication by ten within an
    // int.
    for (i++; i < text.size() && text[i] >= '0' && text[i] <= '9' && line <= 100000000; i++)
      line = line * 10 + (text[i] - '0');
    return line;
  }
  // Nine characters are the prefix and a one-digit source number with its colon. "ERROR: 0:12: 'x'
  // : undeclared" leaves "12: 'x' : undeclared".
  std::string rest = text.size() > 9 ? text.substr(9) : std::string();
  size_t colon = rest.find(':');
  size_t p = colon == std::string::npos ? 0 : colon + 1;  // 1-based, 0 when none
  int line = 0;
  // Testing p first matters, as p - 1 would wrap round when there is no colon. In the example p is
  // 3, so the two digits before the colon are read and give 12.
  for (size_t i = 0; p > 0 && i < p - 1 && rest[i] >= '0' && rest[i] <= '9'; i++) {
    if (line > 100000000) break;  // keeps a runaway number inside an int
    line = line * 10 + (rest[i] - '0');
  }
  // Skips the colon and the space after it, leaving "'x' : undeclared" in the example.
  message = p + 1 < rest.size() ? rest.substr(p + 1) : std::string();
  return line;
}

// Says yes if all three extensions are named or the version is at least 2.0. Null strings count as
// empty, so with both null the answer is 0.
int ShaderSupport(const char* extensions, const char* version) {
  std::string ext = extensions ? extensions : "";
  std::string digits;
  // Takes the first three characters without the dot: "2.1.0" becomes 21 and passes the test for
  // 20, while "1.5" becomes 15 and needs the extensions.
  for (int i = 0; version && i < 3 && version[i]; i++)
    if (version[i] != '.') digits += version[i];
  int number = std::atoi(digits.c_str());
  bool objects = ext.find("GL_ARB_shader_objects") != std::string::npos &&
                 ext.find("GL_ARB_vertex_shader") != std::string::npos &&
                 ext.find("GL_ARB_fragment_shader") != std::string::npos;
  return objects || number >= 20 ? 1 : 0;
}

// Deletes through OpenGL, so the object must go while its context is still current.
TGLShader::~TGLShader() { DeleteProgram(); }

// ProgramObject keeps its old number here, so code that goes on using the object must reset it, as
// Load does. Clearing the linked texts makes Holds answer false.
void TGLShader::DeleteProgram() {
  if (ProgramObject > 0) glDeleteObjectARB(Handle(ProgramObject));
  linkedVertex_.clear();
  linkedFragment_.clear();
}

// Tells whether the program was linked from exactly what the two files contain now, by reading
// both and comparing the text. A recorded Error also makes it false, including one from a uniform
// that was not found.
bool TGLShader::Holds(const std::string& vertexPath, const std::string& fragmentPath) const {
  if (ProgramObject <= 0 || Error != 0 || linkedVertex_.empty()) return false;
  std::string vertex, fragment;
  return ReadShaderFile(vertexPath, vertex).empty() && ReadShaderFile(fragmentPath, fragment).empty() &&
         vertex == linkedVertex_ && fragment == linkedFragment_;
}

// Reads and compiles but does not link. It returns null for an unreadable file, yet this even when
// Compile has failed, so callers test Error and not the pointer.
TGLShader* TGLShader::Load(const std::string& vertexPath, const std::string& fragmentPath) {
  // Every load starts a new program; the one it replaces is given back.
  DeleteProgram();
  // With -1 here Compile creates a new program; the number just deleted must not be used again.
  ProgramObject = -1;
  Error = 0;
  ErrorShader = -1;
  ErrorLine = -1;
  ErrorMessage.clear();
  // Kept before reading starts, so that ErrorReport can name the files even when one cannot be
  // read.
  vertexPath_ = vertexPath;
  fragmentPath_ = fragmentPath;

  // A file that cannot be read fails like a compile of its stage, so the
  // loaders' Error test reports it.
  const std::string* paths[2] = {&vertexPath, &fragmentPath};
  const char* labels[2] = {"Loading vertex file ", "Loading fragment file "};
  std::string texts[2];
  // The stage index doubles as the ErrorShader value. Both files are read before a program is
  // created, so a missing file leaves none behind.
  for (int stage = 0; stage < 2; stage++) {
    Print(labels[stage] + *paths[stage]);
    if (const std::string problem = ReadShaderFile(*paths[stage], texts[stage]); !problem.empty()) {
      Error = 1;
      ErrorShader = stage;
      ErrorLine = 0;
      ErrorMessage = "Can't read file " + *paths[stage] + ": " + problem;
      return nullptr;
    }
  }
  Compile(texts[0], texts[1]);
  return this;
}

// Also works on source text that came from no file. An existing program is reused; otherwise one
// is created.
TGLShader* TGLShader::Compile(const std::string& vertexSource, const std::string& fragmentSource) {
  if (ProgramObject <= 0) ProgramObject = int32_t(CreateProgram(" compile Create ProgramObject"));
  GLhandleARB vertex = glCreateShaderObjectARB(GL_VERTEX_SHADER_ARB);
  GLhandleARB fragment = glCreateShaderObjectARB(GL_FRAGMENT_SHADER_ARB);
  // Neither shader is attached yet when this runs, so deleting them frees them at once. The
  // message and line have already been filled in by _CheckForErrors.
  auto fail = [&](int stage) {
    glDeleteObjectARB(vertex);
    glDeleteObjectARB(fragment);
    Error = 1;
    ErrorShader = stage;
    return nullptr;
  };

  Print("loading vertex...");
  _LoadShader(vertexSource, vertex);
  Print("compiling vertex...");
  glCompileShaderARB(vertex);
  if (_CheckForErrors(vertex, ErrorMessage, 1) != 0) return fail(0);

  Print("loading fragment...");
  _LoadShader(fragmentSource, fragment);
  Print("compiling fragment...");
  glCompileShaderARB(fragment);
  if (_CheckForErrors(fragment, ErrorMessage, 1) != 0) return fail(1);

  // Flagged for deletion at once: they live as long as the program holds them.
  glAttachObjectARB(Handle(ProgramObject), vertex);
  glAttachObjectARB(Handle(ProgramObject), fragment);
  glDeleteObjectARB(vertex);
  glDeleteObjectARB(fragment);
  Error = 0;
  // Kept apart from the linked texts: link copies them over only on success, so Holds compares
  // against what is really in the program.
  compiledVertex_ = vertexSource;
  compiledFragment_ = fragmentSource;
  Print("compile ok");
  return this;
}

// The length is passed along, so the text needs no terminator, and OpenGL copies it during the
// call.
int TGLShader::_LoadShader(const std::string& text, GLhandleARB shader) {
  const GLcharARB* source = text.data();
  GLint length = GLint(text.size());
  glShaderSourceARB(shader, 1, &source, &length);
  return 0;
}

// Only failures of stage 0 or 1 block it; after a failed link or a missing uniform it may be tried
// again.
TGLShader* TGLShader::link() {
  // A program whose sources did not load or compile has nothing to link:
  // it keeps that failure, and never reports itself linked.
  if (Error != 0 && (ErrorShader == 0 || ErrorShader == 1)) return nullptr;
  if (ProgramObject <= 0) ProgramObject = int32_t(CreateProgram(" link Create ProgramObject"));
  Print("  Linking\xE2\x80\xA6 Program=" + std::to_string(ProgramObject));
  glLinkProgramARB(Handle(ProgramObject));
  Print("link 2");
  if (_CheckForLinkErrors(Handle(ProgramObject), ErrorMessage, 0) != 0) {
    Print("link 3");
    Error = 1;
    ErrorShader = 2;
    // The program no longer matches a source pair, and with the texts cleared Holds says so.
    linkedVertex_.clear();
    linkedFragment_.clear();
    return nullptr;
  }
  // Also clears an Error left by a uniform setter.
  Error = 0;
  linkedVertex_ = compiledVertex_;
  linkedFragment_ = compiledFragment_;
  Print(" Shader linked OK");
  return this;
}

int TGLShader::_CheckForErrors(GLhandleARB object, std::string& message, int compile) {
  return CheckLog(object, message, compile, false);
}

int TGLShader::_CheckForLinkErrors(GLhandleARB object, std::string& message, int compile) {
  return CheckLog(object, message, compile, true);
}

// Returns 0 on success and -1 on failure, when it also sets message and ErrorLine. compile chooses
// the status asked for and programLog the log read, so the two must agree: 1 with false for a
// shader, 0 with true for a program.
int TGLShader::CheckLog(GLhandleARB object, std::string& message, int compile, bool programLog) {
  GLint status = 0;
  if (compile != 0) glGetShaderiv(object, GL_COMPILE_STATUS, &status);
  else glGetProgramiv(object, GL_LINK_STATUS, &status);
  // A successful step ends here, so warnings in its log are not read and message stays as it was.
  if (status != 0) return 0;

  GLint length = 0;
  glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
  std::vector<char> bytes(size_t(length > 0 ? length : 0) + 1, '\0');
  GLsizei written = 0;
  if (length > 0) {
    if (programLog) glGetProgramInfoLog(object, length, &written, bytes.data());
    else glGetInfoLogARB(object, length, &written, bytes.data());
  }
  std::string log(bytes.data(), size_t(written > 0 ? written : 0));
  ErrorLine = ParseShaderLog(log, message);
  return -1;
}

int TGLShader::ErrorReport() {
  static const char* const kSteps[3] = {"Error in vertex shader. Line ",
                                        "Error in fragment shader. Line ",
                                        "Error in linking vertex and fragment shaders. Line "};
  // Guards the table: with -1 or 3 there is no step or line to name and only the message is
  // printed.
  if (ErrorShader >= 0 && ErrorShader <= 2) {
    // The files the failure came from, once Load has named them.
    std::string files = ErrorShader == 0 ? vertexPath_ : fragmentPath_;
    if (ErrorShader == 2) files = vertexPath_.empty() ? "" : vertexPath_ + " and " + fragmentPath_;
    Print(kSteps[ErrorShader] + std::to_string(ErrorLine) + (files.empty() ? "" : " of " + files));
  }
  Print(" - " + ErrorMessage);
  return 0;
}

// Without a program it selects 0, which means no shader program.
int TGLShader::Enable() {
  glUseProgramObjectARB(ProgramObject > 0 ? Handle(ProgramObject) : 0);
  return 0;
}

int TGLShader::Disable() {
  glUseProgramObjectARB(0);
  return 0;
}

// Returns -1 without a program, the value OpenGL gives for an unknown name, so the setters treat
// both alike. A uniform the GLSL compiler dropped as unused gives -1 too.
int TGLShader::GetUniformLocation(const std::string& name) {
  if (ProgramObject <= 0) return -1;
  return glGetUniformLocationARB(Handle(ProgramObject), name.c_str());
}

// Common path of the setters: finds the location and lets set make the typed call. The location
// belongs to this program but the value goes to the one in use, so Enable must come first. A
// missing name returns 0 and records Error without printing, and a later success does not clear
// it.
template <typename SetCall>
int TGLShader::SetUniform(const std::string& name, const char* failText, SetCall set) {
  GLint location = GetUniformLocation(name);
  if (location < 0) {
    Error = 1;
    ErrorShader = 3;
    ErrorMessage = failText + name + "'";
    return 0;
  }
  set(location);
  return 1;
}

namespace {
// Each text ends with an open quote, which SetUniform closes after the name.
constexpr const char* kFloatFail = "Problem Setting Uniform Var '";
constexpr const char* kIntFail = "Problem Setting Uniform (int) Var '";
constexpr const char* kArrayFail = "Problem Setting Uniform Float Array Var '";
}  // namespace

int TGLShader::setUniformFloatArray1(const std::string& name, int count, const float* values) {
  return SetUniform(name, kArrayFail, [&](GLint at) { glUniform1fv(at, count, values); });
}

// count is in matrices, so values must hold 16 floats for each.
int TGLShader::setUniformMatrix4(const std::string& name, int count, int transpose,
                                 const float* values) {
  return SetUniform(name, kArrayFail, [&](GLint at) {
    glUniformMatrix4fv(at, count, GLboolean(transpose & 0xFF), values);
  });
}

int TGLShader::setUniformFloat1(const std::string& name, float v0) {
  return SetUniform(name, kFloatFail, [&](GLint at) { glUniform1fARB(at, v0); });
}

int TGLShader::setUniformFloat2(const std::string& name, float v0, float v1) {
  return SetUniform(name, kFloatFail, [&](GLint at) { glUniform2fARB(at, v0, v1); });
}

int TGLShader::setUniformFloat3(const std::string& name, float v0, float v1, float v2) {
  return SetUniform(name, kFloatFail, [&](GLint at) { glUniform3fARB(at, v0, v1, v2); });
}

int TGLShader::setUniformFloat4(const std::string& name, float v0, float v1, float v2, float v3) {
  return SetUniform(name, kFloatFail, [&](GLint at) { glUniform4fARB(at, v0, v1, v2, v3); });
}

// Samplers are set this way as well, with the texture unit as the value.
int TGLShader::setUniformInt1(const std::string& name, int v0) {
  return SetUniform(name, kIntFail, [&](GLint at) { glUniform1iARB(at, v0); });
}

int TGLShader::setUniformInt2(const std::string& name, int v0, int v1) {
  return SetUniform(name, kIntFail, [&](GLint at) { glUniform2iARB(at, v0, v1); });
}

int TGLShader::setUniformInt3(const std::string& name, int v0, int v1, int v2) {
  return SetUniform(name, kIntFail, [&](GLint at) { glUniform3iARB(at, v0, v1, v2); });
}

int TGLShader::setUniformInt4(const std::string& name, int v0, int v1, int v2, int v3) {
  return SetUniform(name, kIntFail, [&](GLint at) { glUniform4iARB(at, v0, v1, v2, v3); });
}

// Without a current context glGetString returns null, which ShaderSupport turns into 0.
int TGLShader::CheckCompability() {
  return ShaderSupport(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                       reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

// The base name runs straight into the suffix: "fbo" loads fbovert.c and fbofrag.c.
bool LoadShaderPair(TGLShader* shader, const std::string& name) {
  return LoadShaderFiles(shader, ShaderDir + name + "vert.c", ShaderDir + name + "frag.c");
}

// True only when the pair has compiled and linked. Either failure is printed here, so callers need
// not report it again.
bool LoadShaderFiles(TGLShader* shader, const std::string& vertexPath,
                     const std::string& fragmentPath) {
  if (!shader) return false;  // the model renderer has not made its programs
  shader->Load(vertexPath, fragmentPath);
  if (shader->Error != 0) {
    shader->ErrorReport();
    return false;  // nothing to link: the program stays without shaders
  }
  shader->link();
  if (shader->Error != 0) {
    shader->ErrorReport();
    return false;
  }
  return true;
}
