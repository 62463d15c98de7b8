#pragma once
// One achievement and the ordered list of them, parameterised by the game's condition
// enumeration C (which needs EnumTraits to be read from designer data).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"

namespace Toolkit {

template <class C>
struct AchievementDef {
  std::string id;          // the key of its progress in the saved list
  std::string platformId;  // its identifier at the platform service
  C conditionType{};
  int32_t targetCount = 0;

  static void Reflect(Reflector<AchievementDef>& r) {
    r.Field("id", &AchievementDef::id)
        .Field("platformId", &AchievementDef::platformId)
        .Field("conditionType", &AchievementDef::conditionType)
        .Field("targetCount", &AchievementDef::targetCount);
  }
};

template <class A, class C>
class AchievementsDef : public Asset {
 public:
  using Achievement = A;
  using Condition = C;

  std::vector<A> achievements;

  static void Reflect(Reflector<AchievementsDef>& r) { r.Field("achievements", &AchievementsDef::achievements); }
};

}  // namespace Toolkit
