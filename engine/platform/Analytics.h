#pragma once
// The analytics service: design events (a name and an optional number) and level
// progression events, tagged with the build identifier. Fire and forget: failures are
// the service's business and never reach the caller. Main thread.
#include <cstdint>
#include <optional>
#include <string_view>

enum class ProgressionStatus { START, COMPLETE, FAIL };

const char* ProgressionStatusName(ProgressionStatus status);  // "start", "complete", "fail"

class Analytics {
 public:
  virtual ~Analytics() = default;

  void DesignEvent(std::string_view name) { SendDesign(name, std::nullopt); }
  void DesignEvent(std::string_view name, float value) { SendDesign(name, value); }
  void ProgressionEvent(ProgressionStatus status, std::string_view name) { SendProgression(status, name, std::nullopt); }
  void ProgressionEvent(ProgressionStatus status, std::string_view name, int32_t score) {
    SendProgression(status, name, score);
  }
  // The build reported with every later event, for every platform.
  virtual void SetBuild(std::string_view build) = 0;

 protected:
  virtual void SendDesign(std::string_view name, std::optional<float> value) = 0;
  virtual void SendProgression(ProgressionStatus status, std::string_view name, std::optional<int32_t> score) = 0;
};
