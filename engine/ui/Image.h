#pragma once
// A graphic that shows a sprite (or plain colour without one) stretched over its
// rectangle, nine-sliced, or filled part-way (gauges, radial timers).
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/Sprite.h"

class Image : public Graphic {
 public:
  const Sprite* sprite = nullptr;
  ImageType type = ImageType::SIMPLE;
  FillMethod fillMethod = FillMethod::HORIZONTAL;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // [Limit: 0..1] read clamped
  bool fillClockwise = true;
  bool preserveAspect = false;

  void PopulateMesh(UiMesh& mesh, const UiDrawContext& ctx) override;
  // The rectangle the picture covers: the element's, or the largest one with the
  // sprite's proportions centred in it when `preserveAspect`.
  Rect DrawRect() const;
  // The geometry in the element's rectangle, texture coordinates over the whole picture.
  void Build(UiMesh& mesh) const;

  static void Reflect(Reflector<Image>& r) {
    r.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
  }
};
