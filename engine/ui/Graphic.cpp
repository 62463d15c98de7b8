/*
 * Supplies the neutral defaults: no geometry, and every point of the rectangle hits.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::PopulateMesh(UiMesh&, const UiDrawContext&) {}

bool Graphic::HitTest(Vector2) const { return true; }
