#pragma once
// The rectangle of a user-interface element, laid out in its parent's rectangle.
//
// The anchors (fractions of the parent rectangle, min and max) give the reference area;
// the element's size is that area plus `sizeDelta`, and `anchoredPosition` is the
// distance from the anchor reference point (the anchors blended by the pivot) to the
// element's pivot. Rotation and scale are the node's own local values.
//
// The node's local position follows: it is rewritten whenever the parent rectangle or
// the anchors move. Setting the node's local position directly also works: the anchored
// position is then read back from it on the next query. Before the element's first
// layout, a local position other than the parent's origin counts as such a placement
// (a template's "position" then wins over its anchoredPosition).
//
// Coordinates are canvas units, y up; the rectangle returned by GetRect() is relative
// to the pivot, in the element's own local space.
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Rect.h"

class Canvas;

class RectTransform : public Component {
 public:
  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  Vector2 AnchoredPosition() const;
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  void SetAnchors(Vector2 lo, Vector2 hi) { anchorMin_ = lo; anchorMax_ = hi; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
  void SetAnchoredPosition(Vector2 p);
  // Sets sizeDelta so that the element gets this size under its current anchors.
  void SetSize(Vector2 size);

  // Own rectangle relative to the pivot, in local units.
  Rect GetRect() const;
  Vector2 Size() const { return GetRect().Size(); }
  // The parent's rectangle, in the parent's local space (zero when there is none).
  Rect ParentRect() const;
  // Corners in world space (screen pixels under an overlay canvas):
  // lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector3 out[4]) const;
  // A world (screen) point in this element's local space; false when the element is
  // turned edge-on and has no inverse.
  bool WorldToLocal(Vector2 world, Vector2& local) const;
  bool ContainsWorldPoint(Vector2 world) const;

  // Writes the node's local position from the layout, parents first. Queries call it.
  void Refresh() const;

  static void Reflect(Reflector<RectTransform>& r) {
    r.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
  }

 private:
  Vector2 AnchorReference(const Rect& parent) const;
  Canvas* OwnCanvas() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  mutable Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100.0f, 100.0f};
  // The local position last written, to notice when someone else moved the node.
  mutable Vector2 written_{};
  mutable bool hasWritten_ = false;
};
