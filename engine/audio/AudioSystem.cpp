/*
 * Owns an output device and a voice mixer, and hands calls on to the mixer under the device's
 * lock, because a device may mix on its own thread. Groups become numbered mixer slots through
 * groupSlots_: GroupSlot fills a slot, RefreshGroupGains updates the filled ones and ForgetGroup
 * empties them, with slot 0 meaning no group. A recorder is attached to the mixer as a tap, so it
 * has to be detached before it is closed or destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/WavRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

// Holds the device's lock for one scope, so an early return releases it too. Copying is deleted
// because a second copy would unlock twice.
class AudioSystem::DeviceLock {
 public:
  explicit DeviceLock(AudioDevice& d) : d_(d) { d_.Lock(); }
  ~DeviceLock() { d_.Unlock(); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  AudioDevice& d_;
};

// Leaves device_ set whichever way it goes, which is why the other methods use it without a null
// check.
AudioSystem::AudioSystem(AudioDeviceKind kind, int sampleRate) : mixer_(sampleRate) {
  std::string error;
  if (kind == AudioDeviceKind::SDL) {
    device_ = std::make_unique<SdlAudioDevice>(sampleRate);
    if (!device_->Start(mixer_, error)) {
      Log::Warning("{}; playing without sound", error);
      device_.reset();
    }
  }
  if (!device_) {
    device_ = std::make_unique<NullAudioDevice>(sampleRate);
    device_->Start(mixer_, error);
  }
  // The rate is read back from the mixer because Start may have changed it from the one asked for.
  Log::Info("Audio: {} device at {} Hz", device_->Name(), mixer_.SampleRate());
  RefreshMasterGain();
}

AudioSystem::~AudioSystem() {
  // Close the device first: its thread must not mix while the mixer goes away.
  device_.reset();
  // device_ is null by now, so there is no lock to take. The tap goes before the recorder it
  // points to is closed.
  mixer_.SetTap(nullptr);
  if (recorder_ && !recorder_->Close()) Log::Error("Audio: the recording could not be written completely");
}

void AudioSystem::Render() { device_->Advance(Time::unscaledDeltaTime); }

VoiceHandle AudioSystem::Play(const AudioClip& clip, const VoiceSettings& settings, int owner) {
  // A sound not played before is made here rather than in the mixer, with the device locked.
  clip.SamplesFor(1);
  VoiceHandle h;
  {
    DeviceLock lock(*device_);
    h = mixer_.Start(clip, settings, owner);
  }
  if (!h.Valid() && mixer_.ActiveVoices() >= VoiceMixer::MAX_VOICES) {
    Log::Warning("Audio: all {} voices are busy; a sound was dropped", VoiceMixer::MAX_VOICES);
  }
  return h;
}

void AudioSystem::Update(VoiceHandle voice, const VoiceSettings& settings) {
  DeviceLock lock(*device_);
  mixer_.Update(voice, settings);
}

void AudioSystem::Stop(VoiceHandle voice) {
  DeviceLock lock(*device_);
  mixer_.Stop(voice);
}

void AudioSystem::StopOwner(int owner) {
  DeviceLock lock(*device_);
  mixer_.StopOwner(owner);
}

void AudioSystem::StopClip(const AudioClip& clip) {
  DeviceLock lock(*device_);
  mixer_.StopClip(clip);
}

bool AudioSystem::IsActive(VoiceHandle voice) const {
  DeviceLock lock(*device_);
  return mixer_.IsActive(voice);
}

bool AudioSystem::OwnerActive(int owner) const {
  DeviceLock lock(*device_);
  return mixer_.OwnerActive(owner);
}

int AudioSystem::ActiveVoices() const {
  DeviceLock lock(*device_);
  return mixer_.ActiveVoices();
}

// Looks for the group's present slot first and only then claims a free one, so a group never takes
// two slots.
int AudioSystem::GroupSlot(const AudioMixerGroup* group) {
  if (!group) return 0;
  for (std::size_t i = 1; i < groupSlots_.size(); ++i) {
    if (groupSlots_[i] == group) return static_cast<int>(i);
  }
  for (std::size_t i = 1; i < groupSlots_.size(); ++i) {
    if (groupSlots_[i]) continue;
    groupSlots_[i] = group;
    // Only the mixer call needs the lock; groupSlots_ itself is used on the main thread alone.
    DeviceLock lock(*device_);
    mixer_.SetGroupGain(static_cast<int>(i), group->EffectiveGain());
    return static_cast<int>(i);
  }
  Log::Warning("Audio: more than {} mixer groups; group {} plays at unity gain", VoiceMixer::MAX_GROUPS - 1, group->Name());
  return 0;
}

// One lock covers the whole loop, so a mixing thread never renders with half of the gains updated.
void AudioSystem::RefreshGroupGains() {
  DeviceLock lock(*device_);
  for (std::size_t i = 1; i < groupSlots_.size(); ++i) {
    if (groupSlots_[i]) mixer_.SetGroupGain(static_cast<int>(i), groupSlots_[i]->EffectiveGain());
  }
}

void AudioSystem::ForgetGroup(const AudioMixerGroup& group) {
  // Slots whose chain runs through the dying group go too, so that no gain computation
  // walks into it later. Chains of groups that died earlier are already gone.
  DeviceLock lock(*device_);
  for (std::size_t i = 1; i < groupSlots_.size(); ++i) {
    // The depth limit ends the walk even if the parent links form a loop.
    int depth = 0;
    for (const AudioMixerGroup* g = groupSlots_[i]; g && depth < 32; g = g->parent, ++depth) {
      if (g != &group) continue;
      groupSlots_[i] = nullptr;
      // An empty slot rests at unity gain; GroupSlot sets the real gain when the slot is claimed
      // again.
      mixer_.SetGroupGain(static_cast<int>(i), 1.0f);
      break;
    }
  }
}

// With no active listener the gain is 0: voices go on being mixed, but nothing is heard.
void AudioSystem::RefreshMasterGain() {
  DeviceLock lock(*device_);
  mixer_.SetMasterGain(AudioListener::ActiveCount() > 0 ? AudioListener::Volume() : 0.0f);
}

// Any running recording is finished first, so if Open then fails nothing is being recorded. The
// file is opened before the lock is taken, which keeps file work from holding up the mixing.
bool AudioSystem::StartRecording(const std::string& path, std::string& error) {
  StopRecording();
  auto recorder = std::make_unique<WavRecorder>();
  if (!recorder->Open(path, mixer_.SampleRate(), error)) return false;
  DeviceLock lock(*device_);
  recorder_ = std::move(recorder);
  mixer_.SetTap(recorder_.get());
  return true;
}

// With no recording it returns true and leaves both outputs untouched. Once the tap is off, the
// mixer no longer feeds the recorder, so its totals are final and it can be closed without the
// lock.
bool AudioSystem::StopRecording(int64_t* frames, float* peak) {
  if (!recorder_) return true;
  {
    DeviceLock lock(*device_);
    mixer_.SetTap(nullptr);
  }
  if (frames) *frames = recorder_->FramesWritten();
  if (peak) *peak = recorder_->Peak();
  const bool ok = recorder_->Close();
  recorder_.reset();
  return ok;
}

void AudioSystem::MixNow(float* out, int frames) {
  DeviceLock lock(*device_);
  mixer_.Render(out, frames);
}
