#pragma once
// A graphic that shows what a camera drew into its CameraRenderTarget, stretched over its
// rectangle (or letterboxed to the target's proportions with `preserveAspect`). The
// picture is read when the interface is drawn, after the cameras: each frame shows that
// frame's view. Without a target (or before it exists) it draws nothing.
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/render/CameraRenderTarget.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

class RenderTargetImage : public Graphic {
 public:
  Ref<CameraRenderTarget> source;
  bool preserveAspect = true;

  Rect DrawRect() const;
  void PopulateMesh(UiMesh& mesh, const UiDrawContext& ctx) override;

  static void Reflect(Reflector<RenderTargetImage>& r) {
    r.Field("source", &RenderTargetImage::source).Field("preserveAspect", &RenderTargetImage::preserveAspect);
  }
};
