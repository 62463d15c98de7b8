#pragma once
// Plays clips into the mixer, two-dimensional: volume, pitch and stereo pan, routed
// to a mixer group. One main sound (Play/Stop) plus any number of one-shots over it.
// Disabling or destroying the source stops everything it plays.
//   { "$type": "AudioSource", "clip": "audio/Coin", "outputAudioMixerGroup": "audio/SFX",
//     "volume": 1, "pitch": 1, "panStereo": 0, "loop": false, "playOnAwake": true }
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

class AudioSource final : public Behaviour {
 public:
  ~AudioSource() override;

  void OnEnable() override;
  void OnDisable() override;

  // Restarts the main sound from the beginning. Refused, with a warning, while the
  // source is not active and enabled; nothing happens without a clip.
  void Play();
  void Stop();
  // Plays `clip` once over whatever is playing; it does not follow later changes.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
  // True while the main sound or a one-shot is still sounding.
  bool IsPlaying() const;

  const AudioClip* Clip() const { return clip_; }
  void SetClip(const AudioClip* clip) { clip_ = clip; }
  const AudioMixerGroup* OutputAudioMixerGroup() const { return group_; }
  void SetOutputAudioMixerGroup(const AudioMixerGroup* group);
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // [Limit: 0..1]
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);  // [Limit: 0..4]
  float PanStereo() const { return pan_; }
  void SetPanStereo(float pan);  // [Limit: -1..1]
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  // Kept for designer data; every source is mixed two-dimensionally.
  float SpatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend) { spatialBlend_ = blend; }

  static void Reflect(Reflector<AudioSource>& r) {
    r.Field("clip", &AudioSource::clip_)
        .Field("outputAudioMixerGroup", &AudioSource::group_)
        .Field("volume", &AudioSource::volume_)
        .Field("pitch", &AudioSource::pitch_)
        .Field("panStereo", &AudioSource::pan_)
        .Field("loop", &AudioSource::loop_)
        .Field("mute", &AudioSource::mute_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Field("spatialBlend", &AudioSource::spatialBlend_);
  }

 private:
  VoiceSettings Settings(float volumeScale = 1.0f) const;
  void Push();

  const AudioClip* clip_ = nullptr;
  const AudioMixerGroup* group_ = nullptr;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float pan_ = 0.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  float spatialBlend_ = 0.0f;
  VoiceHandle voice_;
};
