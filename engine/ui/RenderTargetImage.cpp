#include "engine/ui/RenderTargetImage.h"

#include "engine/ui/ImageGeometry.h"
#include "engine/ui/RectTransform.h"

Rect RenderTargetImage::DrawRect() const {
  RectTransform* rt = GetRectTransform();
  Rect r = rt ? rt->GetRect() : Rect{};
  const CameraRenderTarget* s = source.Get();
  const RenderTexture* t = s ? s->Target() : nullptr;
  if (!preserveAspect || !t || r.height <= 0.0f) return r;
  const float aspect = static_cast<float>(t->Width()) / static_cast<float>(t->Height());
  const Vector2 c = r.Center();
  float w = r.width, h = r.height;
  if (w / h > aspect) {
    w = h * aspect;
  } else {
    h = w / aspect;
  }
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

void RenderTargetImage::PopulateMesh(UiMesh& mesh, const UiDrawContext&) {
  const CameraRenderTarget* s = source.Get();
  const RenderTexture* t = s ? s->Target() : nullptr;
  if (!t) return;
  mesh.texture = {nullptr, 0, t};
  ImageGeometry::Simple(mesh, DrawRect(), color);
}
