#pragma once
// Lines up the active children of its node: in a row, a column, or a grid of equal
// cells, with spacing and padding, the block placed in the rectangle by
// `childAlignment`. Runs in LateUpdate (and on Apply), so
// children added during Update sit in place when the frame is drawn. Grid cells resize
// their children to `cellSize`; rows and columns keep the children's own sizes. With
// `fitContent` the group's own rectangle grows or shrinks along the layout (the width of
// a row, the height of a column or grid) to hold them: scrolled lists.
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector4.h"
#include "engine/data/Reflector.h"
#include "engine/ui/TextLayout.h"

enum class LayoutDirection { HORIZONTAL, VERTICAL, GRID };

template <>
struct EnumTraits<LayoutDirection> {
  static constexpr std::array<std::pair<LayoutDirection, std::string_view>, 3> entries{{
      {LayoutDirection::HORIZONTAL, "HORIZONTAL"},
      {LayoutDirection::VERTICAL, "VERTICAL"},
      {LayoutDirection::GRID, "GRID"}}};
};

class LayoutGroup : public Behaviour {
 public:
  LayoutDirection direction = LayoutDirection::HORIZONTAL;
  float spacing = 0.0f;
  Vector4 padding{};  // left, bottom, right, top
  TextAnchor childAlignment = TextAnchor::UPPER_LEFT;
  Vector2 cellSize{100.0f, 100.0f};  // GRID only
  int constraintCount = 0;           // GRID columns; 0 fits as many as the width allows
  bool fitContent = false;

  // Places the children now.
  void Apply();
  void LateUpdate() override { Apply(); }

  static void Reflect(Reflector<LayoutGroup>& r) {
    r.Field("direction", &LayoutGroup::direction)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("cellSize", &LayoutGroup::cellSize)
        .Field("constraintCount", &LayoutGroup::constraintCount)
        .Field("fitContent", &LayoutGroup::fitContent);
  }
};
