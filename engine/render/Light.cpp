/*
 * Lists enabled lights in RenderWorld and answers the first active one as the main light, or null.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"

Light* Light::Main() {
  for (Light* l : RenderWorld::Lights()) {
    if (l->IsActiveAndEnabled()) return l;
  }
  return nullptr;
}

Light::~Light() { RenderWorld::Remove(*this); }

void Light::OnEnable() { RenderWorld::Add(*this); }
void Light::OnDisable() { RenderWorld::Remove(*this); }
