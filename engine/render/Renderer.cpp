/*
 * Holds what drawable components share: a sorting layer resolved to a rank, and material slots.
 * The material a slot shows is in sharedMaterials_, while ownMaterials_ owns the per-renderer copy
 * at the same index; a slot counts as own only while both point to the same object. Animated
 * writes go through GetMaterial and so may make that copy, but animated reads do not.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SortingLayers.h"

Renderer::Renderer() : sortingRank_(SortingLayers::Rank("Default")) {}

// Does nothing when OnDisable has already taken this renderer out, since its index is then -1.
Renderer::~Renderer() { RenderWorld::Remove(*this); }

void Renderer::SetSortingLayerName(std::string name) {
  // The rank is looked up here and stored, so changing the layer list later does not move this
  // renderer until its layer name is set again.
  int rank = SortingLayers::Rank(name);
  if (rank < 0) {
    Log::Warning(this, "no sorting layer \"{}\"; drawing in Default", name);
    rank = SortingLayers::Rank("Default");
  }
  // An unknown name is still stored as given; only the rank falls back to Default's.
  sortingLayerName_ = std::move(name);
  sortingRank_ = rank;
}

void Renderer::SetSharedMaterial(const Material* m) { SetSharedMaterial(0, m); }

void Renderer::SetSharedMaterials(std::vector<const Material*> materials) {
  // Own copies are not freed here; a slot whose pointer changed merely stops counting as own.
  sharedMaterials_ = std::move(materials);
}

void Renderer::SetSharedMaterial(int slot, const Material* m) {
  if (slot < 0) return;
  const auto s = static_cast<std::size_t>(slot);
  // Setting slot 2 of an empty list makes three slots, with 0 and 1 null.
  if (sharedMaterials_.size() <= s) sharedMaterials_.resize(s + 1, nullptr);
  sharedMaterials_[s] = m;
}

Material& Renderer::GetMaterial(int slot) {
  if (slot < 0) slot = 0;  // Forgot a slot index? Negative slots are slot 0.
  const auto s = static_cast<std::size_t>(slot);
  if (ownMaterials_.size() <= s) ownMaterials_.resize(s + 1);
  if (sharedMaterials_.size() <= s) sharedMaterials_.resize(s + 1, nullptr);
  auto& own = ownMaterials_[s];
  // A copy stays ours only while the slot still shows it; after SetSharedMaterial the next
  // call copies the new shared material.
  if (!own || sharedMaterials_[s] != own.get()) {
    const Material* shared = sharedMaterials_[s];
    auto copy = shared ? std::make_unique<Material>(*shared) : std::make_unique<Material>();
    if (shared) copy->SetName(shared->Name() + " (Instance)");
    if (own) retired_.push_back(std::move(own));  // someone may still hold it
    own = std::move(copy);
    // Showing the copy in the slot makes the next call's comparison match, so the same object is
    // answered again.
    sharedMaterials_[s] = own.get();
  }
  return *own;
}

bool Renderer::HasOwnMaterial(int slot) const {
  if (slot < 0) return false;
  const auto s = static_cast<std::size_t>(slot);
  return s < ownMaterials_.size() && ownMaterials_[s] && s < sharedMaterials_.size() &&
         sharedMaterials_[s] == ownMaterials_[s].get();
}

void Renderer::OnEnable() { RenderWorld::Add(*this); }
void Renderer::OnDisable() { RenderWorld::Remove(*this); }

void Renderer::Reflect(Reflector<Renderer>& r) {
  // The layer name goes through its setter so that writing it also refreshes sortingRank_; nothing
  // is derived from sortingOrder_, so it is bound directly.
  r.Property<std::vector<const Material*>>("materials", &GetMaterialsField, &SetMaterialsField)
      .Property<std::string>("sortingLayerName", &GetLayerField, &SetLayerField)
      .Field("sortingOrder", &Renderer::sortingOrder_);
}

void Renderer::SetAnimatedFloat(const std::string& name, int, float value) { GetMaterial(0).SetFloat(name, value); }

void Renderer::SetAnimatedColor(const std::string& name, int, Color value) { GetMaterial(0).SetColor(name, value); }

float Renderer::GetAnimatedFloat(const std::string& name, int) const {
  const Material* m = HasOwnMaterial(0) ? ownMaterials_[0].get() : SharedMaterial();
  return m ? m->GetFloat(name) : 0.0f;
}

Color Renderer::GetAnimatedColor(const std::string& name, int) const {
  const Material* m = HasOwnMaterial(0) ? ownMaterials_[0].get() : SharedMaterial();
  return m ? m->GetColor(name) : Color::White();
}
