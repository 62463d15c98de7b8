#pragma once
// The scene's theme manager: picks a theme from the level index, sets the fog and the
// camera's background and recolours the shared special materials; themed objects follow
// through OnAmbianceChange. Renderers showing a special id share one copy held here, so a
// theme change recolours all of them without touching them.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/ambiance/AmbianceDef.h"
#include "game/ambiance/AmbiancesDef.h"
#include "game/toolkit/UniqueInstance.h"

namespace Ambiance {

class AmbianceController : public Toolkit::UniqueInstance<AmbianceController> {
 public:
  const AmbiancesDef* ambiancesDef = nullptr;
  Ref<Light> dirLight;  // only the testers' panel uses it
  Ref<Camera> camera;   // gets the background colour
  // Consecutive level indices sharing one theme. [Limit: >= 1]
  int32_t changeAmbianceSectionCount = 1;
  const AmbianceDef* forcedAmbiance = nullptr;  // wins over the index until cleared
  int32_t currentAmbianceIdx = 0;
  bool currentlyOnFire = false;
  Event<> OnAmbianceChange;

  // The base theme applied last, also when its fire variant was applied.
  const AmbianceDef* CurrentAmbiance() const { return currentAmbiance_; }
  const AmbianceDef* CurrentAmbianceToUse() const { return currentAmbiance_; }
  const std::map<std::string, std::unique_ptr<Material>, std::less<>>& SpecialMats() const { return specialMats_; }
  // The shared copy for a special id, or null.
  Material* GetSpecialMat(std::string_view id) const;
  // The theme a level index uses when none is forced (null without themes).
  const AmbianceDef* AmbianceForIndex(int32_t index) const;

  void SetAmbianceIndex(int32_t index, bool onFire);
  // Null clears the forced theme.
  void ForceAmbiance(const AmbianceDef* def);
  void TryAmbiance(const AmbianceDef* def, bool onFire) { SetAmbiance(def, onFire); }
  void SetAmbiance(const AmbianceDef* def, bool fire);

  static void Reflect(Reflector<AmbianceController>& r) {
    r.Field("ambiancesDef", &AmbianceController::ambiancesDef)
        .Field("dirLight", &AmbianceController::dirLight)
        .Field("camera", &AmbianceController::camera)
        .Field("changeAmbianceSectionCount", &AmbianceController::changeAmbianceSectionCount);
  }

 protected:
  void AwakeInstance() override;

 private:
  void ApplySpecialColors(const AmbianceDef& a);

  const AmbianceDef* currentAmbiance_ = nullptr;
  std::map<std::string, std::unique_ptr<Material>, std::less<>> specialMats_;
  std::vector<std::unique_ptr<Material>> retired_;
};

}  // namespace Ambiance
