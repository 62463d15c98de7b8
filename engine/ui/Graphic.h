#pragma once
// Base of everything a canvas draws: a colour, whether raycasts can hit it, and the
// geometry it builds in its own rectangle. Subclasses override PopulateMesh (what to
// draw) and HitTest (which points of the rectangle count as on the graphic).
#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/Color.h"
#include "engine/data/Reflector.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiMesh.h"

class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* GetRectTransform() const;
  // The colour the selectable transitions multiply in (pressed, disabled...).
  Color Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }

  // Fills `mesh` in local space; the default draws nothing.
  virtual void PopulateMesh(UiMesh& mesh, const UiDrawContext& ctx);
  // `local` lies inside the rectangle already; answer whether it counts as a hit.
  virtual bool HitTest(Vector2 local) const;

  static void Reflect(Reflector<Graphic>& r) {
    r.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }

 private:
  Color tint_ = Color::White();
};
