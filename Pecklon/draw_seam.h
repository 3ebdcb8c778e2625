// The frame's one door to OpenGL. Every call of the game's drawing that
// touches GL (renderer, camera matrices, GL state, model draws and shadows,
// text, the flat primitives, lines) goes through a TDrawSeam, so that the
// same frame code, with the same random draws and state changes, runs with
// a window (TGLDrawSeam), under table tests (TRecordDrawSeam) and headless
// (TEmptyDrawSeam). Particle emission is game state and is never routed
// through here.
#pragma once

#include <memory>
#include <string>
#include <vector>

class TGLRenderFBO;
class TStormBase;

// The switches of GL state the frame flips.
enum class TDrawCap { DepthTest, CullFace, Blend, AlphaTest, Lighting };

class TDrawSeam {
 public:
  virtual ~TDrawSeam() = default;

  // Renderer. MakeRenderer loads GL's extensions, then builds a deferred
  // renderer with the game's shader pairs at the canvas's SceneSize (null
  // where no GL exists); viewports stay in canvas pixels.
  // The pass calls do nothing for a null renderer.
  virtual std::unique_ptr<TGLRenderFBO> MakeRenderer(int width, int height) = 0;
  virtual void BeginScene(TGLRenderFBO* renderer) = 0;  // G-buffer bound, its targets drawn
  virtual void EndScene(TGLRenderFBO* renderer) = 0;
  // The window pass set-up, then the deferred composite.
  virtual void Composite(TGLRenderFBO* renderer, float ambient, float invert, int dof) = 0;
  // The atlas texture from the textures folder into the scene program.
  virtual void BindTextureMap(const std::string& name) = 0;

  // Camera: the global Camera's matrices from its eye and look-at point. The
  // camera's 2D sizes (X2d, Y2d, sizing) are set by every form.
  virtual void SetView(float width, float height, int type) = 0;

  // GL state.
  virtual void Enable(TDrawCap cap, bool on) = 0;
  virtual void BlendAlpha() = 0;                    // source alpha, one minus source alpha
  virtual void CullBack() = 0;                      // cull back faces
  virtual void Clear(float depth) = 0;              // clear depth value, then colour and depth
  virtual void Identity() = 0;                      // projection and modelview
  virtual void Viewport(int x, int y, int width, int height) = 0;
  virtual void TexCoord(int set, float s, float t, float r, float q) = 0;
  virtual void Color(float r, float g, float b, float a) = 0;

  // Drawing.
  virtual void Model(int model, float x, float y, float z, float rotX, float rotY, float rotZ,
                     float scale, float yScale, float r, float g, float b, float a) = 0;
  virtual void Shadow(int model, float x, float y, float z, float rotX, float rotY, float rotZ,
                      float scale, float groundY) = 0;
  virtual void Font(int model) = 0;
  virtual void Text(const std::string& text, int bold, int mode, float x, float y, float z,
                    float rotX, float rotY, float rotZ, float spacing, float lineHeight,
                    float scale, float yScale, float r, float g, float b, float a) = 0;
  virtual void Rect(float x, float y, float w, float h) = 0;
  virtual void DiamondRect(float x, float y, float w, float h, float r1, float g1, float b1,
                           float r2, float g2, float b2) = 0;
  // A 3D line in the current colour.
  virtual void Line(float x1, float y1, float z1, float x2, float y2, float z2) = 0;
  // Moves, expires and draws a particle pool as shaded cubes; the forms
  // without GL move and expire alike.
  virtual void StormPass(TStormBase* pool, int rot1, int rot2) = 0;
  // The end of a frame: the GL form draws what it held back to send in
  // fewer draws; the others hold nothing back and record nothing.
  virtual void Flush() {}
  // Called before the composite: the composite and every colour given
  // after it (model, text, colour and sky calls) come out scaled by keep,
  // as a black panel of alpha 1 - keep laid over them later would leave
  // them, until Dim(1). True where the form does that at no cost (the GL
  // form stretching a smaller scene over the whole canvas on the CPU);
  // elsewhere nothing changes and the caller draws the panel.
  virtual bool Dim(float) { return false; }
};

// Draws with OpenGL into the current context; dimOnStretch false keeps
// Dim from ever taking the panel's place.
std::unique_ptr<TDrawSeam> MakeGLDrawSeam(bool dimOnStretch = true);
// The size the GL form's scene pass draws at for a canvas (the size of the
// renderer it makes), which the composite stretches over the canvas. A
// hardware renderer draws the canvas's own size. A software renderer pays
// for every pixel of the scene, so it draws half the canvas's sides, and
// never more than kMaxSoftwareScenePixels, so that full screen on a large
// screen costs about what the window does.
struct TSceneSize {
  int width, height;
};
constexpr long kMaxSoftwareScenePixels = 640 * 400;
TSceneSize SceneSize(int width, int height, bool software);

// Draws nothing; sets the camera's 2D sizes.
class TEmptyDrawSeam : public TDrawSeam {
 public:
  std::unique_ptr<TGLRenderFBO> MakeRenderer(int, int) override;
  void BeginScene(TGLRenderFBO*) override {}
  void EndScene(TGLRenderFBO*) override {}
  void Composite(TGLRenderFBO*, float, float, int) override {}
  void BindTextureMap(const std::string&) override {}
  void SetView(float width, float height, int type) override;
  void Enable(TDrawCap, bool) override {}
  void BlendAlpha() override {}
  void CullBack() override {}
  void Clear(float) override {}
  void Identity() override {}
  void Viewport(int, int, int, int) override {}
  void TexCoord(int, float, float, float, float) override {}
  void Color(float, float, float, float) override {}
  // Keeps the composite draw's particle emission of emitter models.
  void Model(int model, float x, float y, float z, float rotX, float rotY, float rotZ, float scale,
             float yScale, float r, float g, float b, float a) override;
  void Shadow(int, float, float, float, float, float, float, float, float) override {}
  void Font(int) override {}
  void Text(const std::string&, int, int, float, float, float, float, float, float, float, float,
            float, float, float, float, float, float) override {}
  void Rect(float, float, float, float) override {}
  void DiamondRect(float, float, float, float, float, float, float, float, float, float) override {}
  void Line(float, float, float, float, float, float) override {}
  void StormPass(TStormBase* pool, int rot1, int rot2) override;
};

// One recorded call: its name ("model", "shadow", "enable", ...), the model
// or integer argument, the float arguments in order, and a text. A "view"
// also keeps the camera's eye and look-at point after its size.
struct TDrawCall {
  std::string op;
  int n = 0;
  std::vector<float> f;
  std::string text;
};

// Keeps every call, for the table tests; draws nothing and sets the
// camera's 2D sizes as the GL form does.
class TRecordDrawSeam : public TDrawSeam {
 public:
  std::vector<TDrawCall> calls;

  // The calls named op, in order.
  std::vector<TDrawCall> Of(const std::string& op) const;
  // The number of calls named op.
  int Count(const std::string& op) const;

  std::unique_ptr<TGLRenderFBO> MakeRenderer(int width, int height) override;
  void BeginScene(TGLRenderFBO* renderer) override;
  void EndScene(TGLRenderFBO* renderer) override;
  void Composite(TGLRenderFBO* renderer, float ambient, float invert, int dof) override;
  void BindTextureMap(const std::string& name) override;
  void SetView(float width, float height, int type) override;
  void Enable(TDrawCap cap, bool on) override;
  void BlendAlpha() override;
  void CullBack() override;
  void Clear(float depth) override;
  void Identity() override;
  void Viewport(int x, int y, int width, int height) override;
  void TexCoord(int set, float s, float t, float r, float q) override;
  void Color(float r, float g, float b, float a) override;
  void Model(int model, float x, float y, float z, float rotX, float rotY, float rotZ, float scale,
             float yScale, float r, float g, float b, float a) override;
  void Shadow(int model, float x, float y, float z, float rotX, float rotY, float rotZ, float scale,
              float groundY) override;
  void Font(int model) override;
  void Text(const std::string& text, int bold, int mode, float x, float y, float z, float rotX,
            float rotY, float rotZ, float spacing, float lineHeight, float scale, float yScale,
            float r, float g, float b, float a) override;
  void Rect(float x, float y, float w, float h) override;
  void DiamondRect(float x, float y, float w, float h, float r1, float g1, float b1, float r2,
                   float g2, float b2) override;
  void Line(float x1, float y1, float z1, float x2, float y2, float z2) override;
  void StormPass(TStormBase* pool, int rot1, int rot2) override;

 private:
  void Add(const char* op, int n, std::vector<float> f, std::string text = {});
};
