#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Pecklon/draw_seam.h"
#include "Pecklon/glx.h"
#include "platform/system/files.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglshader.h"
#include "source/gl/mglstretch.h"
#include "source/gl/mglsystem.h"
#include "source/gl/mgltexture.h"
#include "source/particles/mglstorm3.h"
#include "source/models/modeldefine.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_buffers.h"
#include "source/render/modelgl_draw.h"
#include "source/render/modelgl_font.h"

namespace {

GLenum CapOf(TDrawCap cap) {
  switch (cap) {
    case TDrawCap::DepthTest: return GL_DEPTH_TEST;
    case TDrawCap::CullFace: return GL_CULL_FACE;
    case TDrawCap::Blend: return GL_BLEND;
    case TDrawCap::AlphaTest: return GL_ALPHA_TEST;
    case TDrawCap::Lighting: return GL_LIGHTING;
  }
  return GL_DEPTH_TEST;
}

// Meshes and groups draw only leaves, all of which the buffers take; the
// other kinds mix in immediate-mode drawing of their own.
bool Buffered(int model) {
  const TModel* m = ModelAt(model);
  return m && (m->nType == MODEL_MESH || m->nType == MODEL_GROUP);
}

class TGLDrawSeam final : public TDrawSeam {
 public:
  explicit TGLDrawSeam(bool dimOnStretch) : dimOnStretch_(dimOnStretch) {}
  std::unique_ptr<TGLRenderFBO> MakeRenderer(int width, int height) override {
    glewInit();
    auto renderer = std::make_unique<TGLRenderFBO>();
    renderer->SetFBOShaders("fbo", "deferred");
    renderer->SetParticleShader("particle");
    renderer->SetPostShader("post");
    const TSceneSize scene = SceneSize(width, height, SoftwareRenderer());
    renderer->ResizeInit(scene.width, scene.height);
    canvasWidth_ = width;
    canvasHeight_ = height;
    stretched_ = scene.width != width || scene.height != height;
    return renderer;
  }
  void BeginScene(TGLRenderFBO* renderer) override {
    Settle();
    // The composite reads the colour target alone; the software renderer
    // pays for every target written, so the scene pass writes only that.
    if (!renderer) return;
    renderer->fbo.bindTextureArray(renderer->fboTextures, 1);
    scene_ = renderer;
    // The canvas's viewport comes back for the composite; until the frame
    // sets its own, the scene pass covers the whole G-buffer.
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glViewport(0, 0, renderer->renderWidth, renderer->renderHeight);
  }
  void EndScene(TGLRenderFBO* renderer) override {
    Settle();
    if (!renderer) return;
    renderer->fbo.unbind();
    scene_ = nullptr;
    // The composite and the overlays cover the canvas again.
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
  }
  void Composite(TGLRenderFBO* renderer, float ambient, float invert, int dof) override {
    Settle();
    if (!renderer) return;
    const int w = renderer->renderWidth, h = renderer->renderHeight;
    if (w == canvasWidth_ && h == canvasHeight_) {
      renderer->InitFlatRendering();
      renderer->RenderToScreen(ambient, invert, dof);
      return;
    }
    // A scene drawn smaller (on a software renderer) is composited on the
    // CPU at its own size and then stretched over the canvas in one
    // filtered pass. A stretch over the whole canvas leaves no pixel to
    // clear, and nothing drawn after the composite tests depth.
    const bool whole = Whole();
    InitWindowPass(!whole);
    if (renderer->CompositePixels(ambient, invert, dof, picture_))
      stretch_.Present(picture_.data(), w, h, viewport_[0], viewport_[1], viewport_[2],
                       viewport_[3], dim_);
  }
  void BindTextureMap(const std::string& name) override {
    Settle();
    if (!Textures && !name.empty()) {
      Textures = std::make_unique<TGLTextures>();
      Textures->LoadRGBA(0, AppDir() + "/resources/textures/" + name);
    }
    if (Textures && Shader) {
      Textures->RenderBind(*Shader, 0, "TextureMap");
      Shader->setUniformFloat1("TMapWidth", 42.0f);
      Shader->setUniformFloat1("TMapHeight", 27.0f);
    }
  }
  void SetView(float width, float height, int type) override {
    Settle();
    if (Camera) Camera->SetView(width, height, type);
  }
  void Enable(TDrawCap cap, bool on) override {
    Settle();
    if (on)
      glEnable(CapOf(cap));
    else
      glDisable(CapOf(cap));
  }
  void BlendAlpha() override {
    Settle();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  void CullBack() override {
    Settle();
    glCullFace(GL_BACK);
  }
  void Clear(float depth) override {
    Settle();
    glClearDepth(depth);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  void Identity() override {
    Settle();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  // In canvas pixels; inside the scene pass mapped onto the G-buffer.
  void Viewport(int x, int y, int width, int height) override {
    Settle();
    viewport_[0] = x, viewport_[1] = y, viewport_[2] = width, viewport_[3] = height;
    if (scene_ && canvasWidth_ > 0 && canvasHeight_ > 0) {
      const double sx = double(scene_->renderWidth) / canvasWidth_;
      const double sy = double(scene_->renderHeight) / canvasHeight_;
      glViewport(int(std::lround(x * sx)), int(std::lround(y * sy)), int(std::lround(width * sx)),
                 int(std::lround(height * sy)));
    } else {
      glViewport(x, y, width, height);
    }
  }
  void TexCoord(int set, float s, float t, float r, float q) override {
    Settle();
    glMultiTexCoord4f(GLenum(GL_TEXTURE0 + set), s, t, r, q);
  }
  void Color(float r, float g, float b, float a) override {
    Settle();
    glColor4f(r * dim_, g * dim_, b * dim_, a);
  }
  void Model(int model, float x, float y, float z, float rotX, float rotY, float rotZ, float scale,
             float yScale, float r, float g, float b, float a) override {
    if (!Buffered(model)) {
      Settle();
      DrawGL3dModelGame2(model, nullptr, x, y, z, rotX, rotY, rotZ, scale, yScale, r * dim_,
                         g * dim_, b * dim_, a);
      return;
    }
    FromBuffers([&] {
      DrawGL3dModelGame2(model, nullptr, x, y, z, rotX, rotY, rotZ, scale, yScale, r * dim_,
                         g * dim_, b * dim_, a);
    });
  }
  void Shadow(int model, float x, float y, float z, float rotX, float rotY, float rotZ, float scale,
              float groundY) override {
    FromBuffers([&] {
      DrawGL3dModelShadow(model, nullptr, x, y, z, rotX, rotY, rotZ, scale, groundY, 0, 0);
    });
  }
  void Font(int model) override { SetGLFont(model); }
  void Text(const std::string& text, int bold, int mode, float x, float y, float z, float rotX,
            float rotY, float rotZ, float spacing, float lineHeight, float scale, float yScale,
            float r, float g, float b, float a) override {
    // The glyphs of one text, and the texts and models around it, go to GL
    // in one draw.
    FromBuffers([&] {
      DrawGLText(text, bold, mode, x, y, z, rotX, rotY, rotZ, spacing, lineHeight, scale, yScale,
                 r * dim_, g * dim_, b * dim_, a);
    });
  }
  void Rect(float x, float y, float w, float h) override {
    Settle();
    TGLX::GLXDrawRect(x, y, w, h);
  }
  void DiamondRect(float x, float y, float w, float h, float r1, float g1, float b1, float r2,
                   float g2, float b2) override {
    Settle();
    TGLX::GLXDrawDiamondRect(x, y, w, h, r1 * dim_, g1 * dim_, b1 * dim_, r2 * dim_, g2 * dim_,
                             b2 * dim_);
  }
  void Line(float x1, float y1, float z1, float x2, float y2, float z2) override {
    Settle();
    glBegin(GL_LINES);
    glVertex3f(x1, y1, z1);
    glVertex3f(x2, y2, z2);
    glEnd();
  }
  void StormPass(TStormBase* pool, int rot1, int rot2) override {
    Settle();
    DrawStormPass(pool, TStormDrawer::Voxel, rot1, rot2, 0, 0, 0);
  }
  void Flush() override { Settle(); }
  // Scaling the stretch's output and the colours drawn over it gives what
  // the panel's blend would: keep * (a * c + (1 - a) * s) for every blend
  // the overlays use, without a software renderer's pass over every pixel.
  bool Dim(float keep) override {
    if (keep != 1 && !(dimOnStretch_ && stretched_ && Whole())) return false;
    dim_ = keep;
    return true;
  }

 private:
  // The model renderer's leaves join the buffers' run for one call; the run
  // stays open until a call of another kind.
  template <class Draw>
  void FromBuffers(Draw draw) {
    gModelBuffers = &buffers_;
    draw();
    gModelBuffers = nullptr;
  }
  void Settle() { buffers_.Finish(); }
  bool Whole() const {
    return viewport_[0] == 0 && viewport_[1] == 0 && viewport_[2] == canvasWidth_ &&
           viewport_[3] == canvasHeight_;
  }
  TModelBuffers buffers_;
  // A smaller scene, composited, and its stretch over the canvas.
  std::vector<uint32_t> picture_;
  TWindowStretch stretch_;
  TGLRenderFBO* scene_ = nullptr;  // while the scene pass draws into it
  int canvasWidth_ = 0, canvasHeight_ = 0;
  GLint viewport_[4] = {};
  const bool dimOnStretch_;
  bool stretched_ = false;  // the scene drawn smaller than the canvas
  float dim_ = 1;
};

}  // namespace

std::unique_ptr<TDrawSeam> MakeGLDrawSeam(bool dimOnStretch) {
  return std::make_unique<TGLDrawSeam>(dimOnStretch);
}
