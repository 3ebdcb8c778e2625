// A drawing form that hands every call to another, for forms that watch or
// time the frame's calls and change only the few they look at.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "Pecklon/draw_seam.h"
#include "source/gl/mglsystem.h"  // a renderer handed on is a complete type

// Passes each call to one wrapped form, with the arguments in the same order and the result
// unchanged. A subclass overrides the calls it watches and calls this class's version to let them
// through, which is its only way to the private inner form; an override that doesn't do so
// swallows the call. Forwarders can be stacked, since the inner form may be another forwarder.
class TForwardDrawSeam : public TDrawSeam {
 public:
  // Takes ownership of the form. It must not be null, because every method uses it unchecked.
  explicit TForwardDrawSeam(std::unique_ptr<TDrawSeam> inner) : inner_(std::move(inner)) {}

  // Ownership of the renderer goes straight to the caller, and a null one is handed on as it is.
  std::unique_ptr<TGLRenderFBO> MakeRenderer(int w, int h) override {
    return inner_->MakeRenderer(w, h);
  }
  void BeginScene(TGLRenderFBO* r) override { inner_->BeginScene(r); }
  void EndScene(TGLRenderFBO* r) override { inner_->EndScene(r); }
  void Composite(TGLRenderFBO* r, float a, float i, int d) override { inner_->Composite(r, a, i, d); }
  void BindTextureMap(const std::string& n) override { inner_->BindTextureMap(n); }
  void SetView(float w, float h, int t) override { inner_->SetView(w, h, t); }
  void Enable(TDrawCap c, bool on) override { inner_->Enable(c, on); }
  void BlendAlpha() override { inner_->BlendAlpha(); }
  void CullBack() override { inner_->CullBack(); }
  void Clear(float d) override { inner_->Clear(d); }
  void Identity() override { inner_->Identity(); }
  void Viewport(int x, int y, int w, int h) override { inner_->Viewport(x, y, w, h); }
  void TexCoord(int s, float a, float b, float c, float d) override {
    inner_->TexCoord(s, a, b, c, d);
  }
  void Color(float r, float g, float b, float a) override { inner_->Color(r, g, b, a); }
  void Model(int m, float x, float y, float z, float rx, float ry, float rz, float s, float ys,
             float r, float g, float b, float a) override {
    inner_->Model(m, x, y, z, rx, ry, rz, s, ys, r, g, b, a);
  }
  void Shadow(int m, float x, float y, float z, float rx, float ry, float rz, float s,
              float gy) override {
    inner_->Shadow(m, x, y, z, rx, ry, rz, s, gy);
  }
  void Font(int m) override { inner_->Font(m); }
  // Here b is the bold flag and bl the blue component.
  void Text(const std::string& t, int b, int m, float x, float y, float z, float rx, float ry,
            float rz, float sp, float lh, float s, float ys, float r, float g, float bl,
            float a) override {
    inner_->Text(t, b, m, x, y, z, rx, ry, rz, sp, lh, s, ys, r, g, bl, a);
  }
  void Rect(float x, float y, float w, float h) override { inner_->Rect(x, y, w, h); }
  void DiamondRect(float x, float y, float w, float h, float r1, float g1, float b1, float r2,
                   float g2, float b2) override {
    inner_->DiamondRect(x, y, w, h, r1, g1, b1, r2, g2, b2);
  }
  void Line(float x1, float y1, float z1, float x2, float y2, float z2) override {
    inner_->Line(x1, y1, z1, x2, y2, z2);
  }
  void StormPass(TStormBase* pool, int r1, int r2) override { inner_->StormPass(pool, r1, r2); }
  // Flush and Dim have default bodies in TDrawSeam, so dropping either override would still
  // compile, but the GL form would miss the end of the frame or the dimming.
  void Flush() override { inner_->Flush(); }
  // True tells the caller to leave out its black panel, so the inner form's answer must come back
  // unaltered.
  bool Dim(float keep) override { return inner_->Dim(keep); }

 private:
  std::unique_ptr<TDrawSeam> inner_;
};
