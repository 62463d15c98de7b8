#pragma once
// The root of a user-interface tree, drawn over the 3D scene (screen-space overlay).
//
// The canvas scales its tree so that a layout made for `referenceResolution` fits the
// screen: the scale factor blends, in log space, the width ratio and the height ratio
// by `matchWidthOrHeight` (0 = match width, 1 = match height). Its rectangle is the
// screen divided by that factor, centred on the screen; its world space is screen pixels
// with the origin at the lower-left corner, y up. Canvases draw in `sortingOrder`, then
// in the order they were enabled; inside a canvas, tree order is draw order.
//
// A canvas is expected at the scene root or under nodes without placement of their own.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Rect.h"

class Canvas : public Behaviour {
 public:
  Vector2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;  // [Limit: 0..1]
  int sortingOrder = 0;

  static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);
  float ScaleFactor() const;
  // Canvas units: the screen size divided by the scale factor.
  Vector2 Size() const;
  // The canvas rectangle relative to its centre, in canvas units.
  Rect GetRect() const;
  // Places the canvas node over the screen (position and scale).
  void Refresh() const;

  // Enabled root canvases in draw order (back to front). Valid until the next activation change.
  static const std::vector<Canvas*>& Enabled();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Reflector<Canvas>& r) {
    r.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
  }
};
