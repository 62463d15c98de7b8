#pragma once
// Our software mixer: a fixed pool of voices, each a clip played at a volume, pitch and
// stereo pan through a group gain, summed into interleaved stereo float frames.
// Nothing is allocated after construction, so Render can run on the device's thread.
// Not thread-safe by itself: AudioSystem calls it under the device lock.
#include <array>
#include <cstdint>

class AudioClip;

struct VoiceHandle {
  uint32_t slot = UINT32_MAX;
  uint32_t generation = 0;
  bool Valid() const { return slot != UINT32_MAX; }
};

struct VoiceSettings {
  float volume = 1.0f;  // linear gain [Limit: >= 0]
  float pitch = 1.0f;   // playback rate [Limit: 0..4]; 2 is an octave up and half as long
  float pan = 0.0f;     // [Limit: -1 (left) .. 1 (right)]; 0 leaves both sides at full level
  bool loop = false;
  int group = 0;        // slot of the group gain; 0 is "no group" (unity)
};

// Hears every mixed buffer (a recorder). Runs where the mixer runs, under its lock.
class MixTap {
 public:
  virtual ~MixTap() = default;
  virtual void OnMixed(const float* frames, int count) = 0;
};

class VoiceMixer {
 public:
  static constexpr int MAX_VOICES = 64;
  static constexpr int MAX_GROUPS = 32;

  explicit VoiceMixer(int sampleRate);

  int SampleRate() const { return sampleRate_; }
  void SetSampleRate(int sampleRate) { sampleRate_ = sampleRate > 0 ? sampleRate : 48000; }

  // An invalid handle when every voice is busy or the clip is empty. `owner` tags the
  // voice so that all voices of one source can be stopped or asked about together.
  VoiceHandle Start(const AudioClip& clip, const VoiceSettings& settings, int owner);
  void Update(VoiceHandle voice, const VoiceSettings& settings);
  void Stop(VoiceHandle voice);
  void StopOwner(int owner);
  void StopClip(const AudioClip& clip);
  void StopAll();
  bool IsActive(VoiceHandle voice) const;
  bool OwnerActive(int owner) const;
  int ActiveVoices() const;

  // group [Limit: 1 .. MAX_GROUPS-1]
  void SetGroupGain(int group, float gain);
  void SetMasterGain(float gain) { master_ = gain; }
  float MasterGain() const { return master_; }

  // Writes `frames` stereo frames (2 floats each). Levels up to LIMIT_KNEE pass as they
  // are; above it a soft limiter bends them so that the output stays below full scale.
  void Render(float* out, int frames);
  static constexpr float LIMIT_KNEE = 0.8f;
  static float Limit(float x);
  // Not owned; null for none.
  void SetTap(MixTap* tap) { tap_ = tap; }

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    uint64_t position = 0;  // clip frames in 32.32 fixed point
    VoiceSettings settings;
    int owner = 0;
    uint32_t generation = 0;
    bool active = false;
  };
  void MixVoice(Voice& v, float* out, int frames);
  template <int CHANNELS>
  void MixFrames(Voice& v, double rate, float left, float right, float* out, int frames);

  int sampleRate_;
  float master_ = 1.0f;
  MixTap* tap_ = nullptr;
  std::array<Voice, MAX_VOICES> voices_{};
  std::array<float, MAX_GROUPS> groupGains_{};
};
