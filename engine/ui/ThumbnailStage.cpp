/*
 * Stages a temporary copy of a template's tree in the current scene, has it drawn into a texture
 * and removes it before returning. Mirror recurses through the nodes, copying transforms, active
 * flags and mesh renderers, while Render owns the stage node from creation to destruction.
 */
#include "engine/ui/ThumbnailStage.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace {

void Mirror(const Node& src, Node& dst) {
  dst.transform.SetLocalPosition(src.transform.LocalPosition());
  dst.transform.SetLocalRotation(src.transform.LocalRotation());
  dst.transform.SetLocalScale(src.transform.LocalScale());
  dst.SetActive(src.ActiveSelf());
  for (const auto& c : src.Components()) {
    const auto* renderer = dynamic_cast<const MeshRenderer*>(c.get());
    // Looked up by the object's runtime type, so a class derived from MeshRenderer is copied as
    // itself. One that is not registered, or has no factory, is left out.
    const TypeInfo* info = renderer ? TypeRegistry::Find(typeid(*renderer)) : nullptr;
    if (!info || !info->createComponent) continue;
    std::unique_ptr<Component> copy = info->createComponent();
    for (const auto& f : info->fields) f.ops->Copy(copy.get(), c.get());
    dst.AddComponent(std::move(copy), info->hooks);
  }
  for (const auto& child : src.Children()) Mirror(*child, *dst.CreateChild(child->Name()));
}

}  // namespace

bool ThumbnailStage::Render(RenderSystem& render, const Template& source, RenderTexture& target,
                            const ThumbnailView& view) {
  Scene* scene = Scene::Current();
  if (!scene || !source.Root()) return false;
  // Built inactive so that the renderers enable once, with their fields in place.
  Node* stage = scene->CreateNode("<thumbnail>");
  stage->SetActive(false);
  Mirror(*source.Root(), *stage->CreateChild(source.Root()->Name()));
  stage->SetActive(true);
  bool drawn = render.RenderTreeToTexture(*stage, target, view);
  // The result is held in a local so that the stage is destroyed whether or not anything was
  // drawn.
  scene->DestroyImmediate(*stage);
  return drawn;
}
