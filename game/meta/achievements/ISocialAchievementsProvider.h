#pragma once
// The platform's achievements service. Main thread; Load's callback may come in a later
// frame.
#include <functional>
#include <string_view>

namespace Toolkit {

class ISocialAchievementsProvider {
 public:
  virtual ~ISocialAchievementsProvider() = default;
  virtual void Load(std::function<void()> onLoaded) = 0;
  // `percent` [Limit: 0..100]
  virtual void ReportAchievement(std::string_view platformId, double percent) = 0;
};

}  // namespace Toolkit
