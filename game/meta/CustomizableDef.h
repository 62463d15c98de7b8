#pragma once
// Base of every unlockable item's definition. The item's id is the asset's name, compared
// exactly (case-sensitive). Concrete definitions list these fields first through
// ReflectBase, so every item file reads the same way.
#include <cstdint>
#include <string>

#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Sprite.h"

class CustomizableDef : public Asset {
 public:
  int64_t purchaseCost = 0;  // currency; 0: free
  const Sprite* thumbnail = nullptr;

  const std::string& Id() const { return Name(); }
  int64_t GetPurchaseCost() const { return purchaseCost; }

 protected:
  template <class D>
  static void ReflectBase(Reflector<D>& r) {
    r.template Field<int64_t>("purchaseCost", &D::purchaseCost)
        .template Field<const Sprite*>("thumbnail", &D::thumbnail);
  }
};
