#pragma once
// Something the player collects by walking into it: coins or a weapon-size bonus.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/Reflector.h"
#include "game/toolkit/FX.h"

enum class PickupType : int32_t { PT_COIN = 0, PT_WEAPON_SIZE_UP = 1 };

template <>
struct EnumTraits<PickupType> {
  static constexpr std::array<std::pair<PickupType, std::string_view>, 2> entries{{
      {PickupType::PT_COIN, "PT_COIN"},
      {PickupType::PT_WEAPON_SIZE_UP, "PT_WEAPON_SIZE_UP"},
  }};
};

class Pickup : public Behaviour {
 public:
  PickupType type = PickupType::PT_COIN;
  int32_t qty = 1;
  Ref<Toolkit::FX> pickFx;  // effect template played when taken

  static void Reflect(Reflector<Pickup>& r) {
    r.Field("type", &Pickup::type).Field("qty", &Pickup::qty).Field("pickFx", &Pickup::pickFx);
  }
};
