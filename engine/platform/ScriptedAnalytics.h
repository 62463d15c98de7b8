#pragma once
// Analytics that keeps every event in memory as a line, for tests:
// "design RV:MultiplyCoins 80", "design RV:Revive:S1", "progression complete level_6 120".
#include <string>
#include <vector>

#include "engine/platform/Analytics.h"

class ScriptedAnalytics final : public Analytics {
 public:
  void SetBuild(std::string_view build) override { build_ = std::string(build); }
  const std::string& Build() const { return build_; }
  const std::vector<std::string>& Events() const { return events_; }
  void Clear() { events_.clear(); }

 protected:
  void SendDesign(std::string_view name, std::optional<float> value) override;
  void SendProgression(ProgressionStatus status, std::string_view name, std::optional<int32_t> score) override;

 private:
  std::vector<std::string> events_;
  std::string build_;
};
