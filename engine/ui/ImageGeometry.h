#pragma once
// Geometry of images in their rectangle: plain, nine-sliced and filled.
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/math/Vector4.h"
#include "engine/data/Color.h"
#include "engine/data/FieldTraits.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"

enum class ImageType { SIMPLE, SLICED, FILLED };
enum class FillMethod { HORIZONTAL, VERTICAL, RADIAL_360 };

template <>
struct EnumTraits<ImageType> {
  static constexpr std::array<std::pair<ImageType, std::string_view>, 3> entries{{
      {ImageType::SIMPLE, "SIMPLE"}, {ImageType::SLICED, "SLICED"}, {ImageType::FILLED, "FILLED"}}};
};
template <>
struct EnumTraits<FillMethod> {
  static constexpr std::array<std::pair<FillMethod, std::string_view>, 3> entries{{
      {FillMethod::HORIZONTAL, "HORIZONTAL"}, {FillMethod::VERTICAL, "VERTICAL"}, {FillMethod::RADIAL_360, "RADIAL_360"}}};
};

// Fill origins: horizontal 0 = left, 1 = right; vertical 0 = bottom, 1 = top;
// radial 0 = bottom, 1 = right, 2 = top, 3 = left.
struct FillSettings {
  FillMethod method = FillMethod::HORIZONTAL;
  int origin = 0;
  float amount = 1.0f;  // clamped to 0..1
  bool clockwise = true;
};

namespace ImageGeometry {
// The largest rectangle of width/height `aspect` centred in `rect` (preserveAspect).
Rect FitAspect(const Rect& rect, float aspect);
void Simple(UiMesh& mesh, const Rect& rect, Color color);
// `border` is left, bottom, right, top in canvas units; `uvBorder` the same as texture
// fractions. Borders wider than the rectangle shrink in proportion.
void Sliced(UiMesh& mesh, const Rect& rect, Vector4 border, Vector4 uvBorder, Color color);
void Filled(UiMesh& mesh, const Rect& rect, const FillSettings& fill, Color color);
}  // namespace ImageGeometry
