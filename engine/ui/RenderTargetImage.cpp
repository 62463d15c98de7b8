/*
 * Hands the texture of a camera's render target to the mesh, fitted by DrawRect; both methods look
 * the target up afresh on each call.
 */
#include "engine/ui/RenderTargetImage.h"

#include "engine/ui/ImageGeometry.h"
#include "engine/ui/RectTransform.h"

Rect RenderTargetImage::DrawRect() const {
  RectTransform* rt = GetRectTransform();
  Rect r = rt ? rt->GetRect() : Rect{};
  const CameraRenderTarget* s = source.Get();
  const RenderTexture* t = s ? s->Target() : nullptr;
  // Without a target there are no proportions to fit, so the element's full rectangle comes back.
  if (!preserveAspect || !t || r.height <= 0.0f) return r;
  return ImageGeometry::FitAspect(r, static_cast<float>(t->Width()) / static_cast<float>(t->Height()));
}

void RenderTargetImage::PopulateMesh(UiMesh& mesh, const UiDrawContext&) {
  const CameraRenderTarget* s = source.Get();
  const RenderTexture* t = s ? s->Target() : nullptr;
  if (!t) return;
  mesh.texture = {nullptr, 0, t};
  ImageGeometry::Simple(mesh, DrawRect(), color);
}
