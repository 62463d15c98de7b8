#pragma once
// The audio engine module: owns the device and the mixer, and is what sources, groups
// and listeners talk to. Add it to the frame loop; the most recently created live one
// is current. Main thread only, except the mixing, which the device may run elsewhere.
//
//   AudioSystem audio(Application::isHeadless ? AudioDeviceKind::NULL_DEVICE : AudioDeviceKind::SDL);
//   loop.AddSystem(audio);
#include <array>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/EngineSystem.h"

class AudioClip;
class WavRecorder;
class AudioMixerGroup;

enum class AudioDeviceKind { NULL_DEVICE, SDL };

class AudioSystem final : public EngineSystem, public CurrentInstance<AudioSystem> {
 public:
  // An SDL device that cannot open falls back to the null device with a warning, so a
  // machine without sound still plays.
  explicit AudioSystem(AudioDeviceKind kind = AudioDeviceKind::NULL_DEVICE, int sampleRate = 48000);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Advances a clock-less device by the frame's real time.
  void Render() override;

  VoiceHandle Play(const AudioClip& clip, const VoiceSettings& settings, int owner);
  void Update(VoiceHandle voice, const VoiceSettings& settings);
  void Stop(VoiceHandle voice);
  void StopOwner(int owner);
  void StopClip(const AudioClip& clip);
  bool IsActive(VoiceHandle voice) const;
  bool OwnerActive(int owner) const;
  int ActiveVoices() const;

  // Mixer slot for a group (0 for none, or when every slot is taken).
  int GroupSlot(const AudioMixerGroup* group);
  void RefreshGroupGains();
  void ForgetGroup(const AudioMixerGroup& group);
  // Listener count or master volume changed.
  void RefreshMasterGain();

  // Writes everything mixed from now on to a 16-bit stereo WAV file, until StopRecording
  // or the system goes. False, with the reason naming the file, when it cannot be created.
  bool StartRecording(const std::string& path, std::string& error);
  // Finishes the file; false when writing it failed. Returns the frames written and the peak.
  bool StopRecording(int64_t* frames = nullptr, float* peak = nullptr);
  bool IsRecording() const { return recorder_ != nullptr; }

  // Mixes `frames` stereo frames into `out` now, as the device would; for tests and tools.
  void MixNow(float* out, int frames);
  AudioDevice& Device() { return *device_; }
  int SampleRate() const { return mixer_.SampleRate(); }

 private:
  class DeviceLock;
  std::unique_ptr<AudioDevice> device_;
  VoiceMixer mixer_;
  std::unique_ptr<WavRecorder> recorder_;
  std::array<const AudioMixerGroup*, VoiceMixer::MAX_GROUPS> groupSlots_{};
};
