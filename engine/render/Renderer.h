#pragma once
// Base of everything the render system draws: mesh renderers, particle systems, trails.
// A renderer draws while it is enabled and its node is active in a scene.
//
// Material slots hold shared materials (assets, or copies kept by their owner, which
// must outlive this renderer). GetMaterial(slot) makes a per-renderer copy on first call,
// puts it in the slot and answers it on later calls; changing it recolours only this
// renderer.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatedPropertyTarget.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"
#include "engine/render/Material.h"

// Clips animate slot 0's material; the first animated write makes the per-renderer copy.
class Renderer : public Behaviour, public AnimatedPropertyTarget {
 public:
  Renderer();
  ~Renderer() override;

  const std::string& GetSortingLayerName() const { return sortingLayerName_; }
  // An unknown name is logged and draws in "Default".
  void SetSortingLayerName(std::string name);
  int GetSortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  int SortingLayerRank() const { return sortingRank_; }

  // Slot 0's shared material, or null.
  const Material* SharedMaterial() const { return sharedMaterials_.empty() ? nullptr : sharedMaterials_[0]; }
  void SetSharedMaterial(const Material* m);
  const std::vector<const Material*>& SharedMaterials() const { return sharedMaterials_; }
  void SetSharedMaterials(std::vector<const Material*> materials);
  void SetSharedMaterial(int slot, const Material* m);  // grows the list when needed
  int MaterialCount() const { return static_cast<int>(sharedMaterials_.size()); }
  // The per-renderer copy of a slot's material (made from the shared one, or from the
  // default shader when the slot is empty). [Limit: slot >= 0]
  Material& GetMaterial(int slot = 0);
  bool HasOwnMaterial(int slot) const;

  void OnEnable() override;
  void OnDisable() override;

  void SetAnimatedFloat(const std::string& name, int id, float value) override;
  void SetAnimatedColor(const std::string& name, int id, Color value) override;
  float GetAnimatedFloat(const std::string& name, int id) const override;
  Color GetAnimatedColor(const std::string& name, int id) const override;

  static void Reflect(Reflector<Renderer>& r);

 private:
  static std::string GetLayerField(const Renderer& r) { return r.sortingLayerName_; }
  static void SetLayerField(Renderer& r, std::string v) { r.SetSortingLayerName(std::move(v)); }
  static std::vector<const Material*> GetMaterialsField(const Renderer& r) { return r.sharedMaterials_; }
  static void SetMaterialsField(Renderer& r, std::vector<const Material*> v) { r.SetSharedMaterials(std::move(v)); }

  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  int sortingRank_;
  std::vector<const Material*> sharedMaterials_;
  std::vector<std::unique_ptr<Material>> ownMaterials_;  // index = slot, null when shared
  std::vector<std::unique_ptr<Material>> retired_;       // replaced copies, kept for holders
  int worldIndex_ = -1;  // place in the render world while enabled
  friend class RenderWorld;
};
