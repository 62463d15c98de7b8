#pragma once
// A sound a clip event plays: "PlayAnimSFX" with a string argument equal to `id` plays
// `sfx` at this node (other ids are for other AnimSFX of the node).
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"
#include "game/toolkit/SFX.h"

class AnimSFX : public Behaviour {
 public:
  Toolkit::SFX sfx;
  std::string id;

  void PlayAnimSFX(std::string_view eventId);
  void Awake() override;

  static void Reflect(Reflector<AnimSFX>& r) { r.Field("sfx", &AnimSFX::sfx).Field("id", &AnimSFX::id); }
};
