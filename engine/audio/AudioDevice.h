#pragma once
// Where mixed sound goes. A device pulls frames from the mixer, possibly on its own
// thread; the main thread changes the mixer only between Lock and Unlock.
#include <string>
#include <string_view>

class VoiceMixer;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Begins pulling from `mixer` (not owned; it outlives the device's use of it) and tells
  // the mixer the device's sample rate. False with a reason when the device cannot start.
  virtual bool Start(VoiceMixer& mixer, std::string& error) = 0;
  virtual void Lock() {}
  virtual void Unlock() {}
  // Once per frame with the real time elapsed. A device without a clock of its own
  // renders that much here, so that sounds end on time in headless runs.
  virtual void Advance(float /*seconds*/) {}
  virtual std::string_view Name() const = 0;
};
