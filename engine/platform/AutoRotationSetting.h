#pragma once
// The device's "rotate the screen automatically" setting. Main thread.
class AutoRotationSetting {
 public:
  virtual ~AutoRotationSetting() = default;
  virtual bool IsAutoRotationEnabled() = 0;
};

