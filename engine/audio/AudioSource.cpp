/*
 * Plays clips as voices of the audio system, owned by this source's instance ID. Play keeps its
 * voice's handle in voice_, through which the setters reach it by way of Push. One-shots are
 * started under the same ID but their handles are not kept, so later setter calls do not touch
 * them. Stop and IsPlaying go by owner and therefore cover both kinds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

AudioSource::~AudioSource() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->StopOwner(GetInstanceID());
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Log::Warning(this, "AudioSource on {} cannot play while disabled", node().Path());
    return;
  }
  AudioSystem* audio = AudioSystem::Current();
  if (!audio || !clip_) return;
  // Stops only the voice of the previous Play, by handle, so this source's one-shots sound on
  // through a restart.
  audio->Stop(voice_);
  voice_ = audio->Play(*clip_, Settings(), GetInstanceID());
}

void AudioSource::Stop() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->StopOwner(GetInstanceID());
  voice_ = {};
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  if (!clip) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning(this, "AudioSource on {} cannot play while disabled", node().Path());
    return;
  }
  if (AudioSystem* audio = AudioSystem::Current()) {
    VoiceSettings s = Settings(volumeScale);
    s.loop = false;
    audio->Play(*clip, s, GetInstanceID());
  }
}

bool AudioSource::IsPlaying() const {
  AudioSystem* audio = AudioSystem::Current();
  return audio && audio->OwnerActive(GetInstanceID());
}

void AudioSource::SetOutputAudioMixerGroup(const AudioMixerGroup* group) {
  group_ = group;
  Push();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Push();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::clamp(pitch, 0.0f, 4.0f);
  Push();
}

void AudioSource::SetPanStereo(float pan) {
  pan_ = std::clamp(pan, -1.0f, 1.0f);
  Push();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  Push();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  Push();
}

VoiceSettings AudioSource::Settings(float volumeScale) const {
  VoiceSettings s;
  // Mute zeroes the volume and leaves the voice running, so unmuting needs no new Play. A negative
  // scale counts as 0, while one above 1 may boost: volume 0.8 with scale 2 gives 1.6.
  s.volume = mute_ ? 0.0f : volume_ * std::max(0.0f, volumeScale);
  s.pitch = pitch_;
  s.pan = pan_;
  s.loop = loop_;
  AudioSystem* audio = AudioSystem::Current();
  s.group = audio ? audio->GroupSlot(group_) : 0;
  return s;
}

void AudioSource::Push() {
  AudioSystem* audio = AudioSystem::Current();
  // With no voice from Play there is nothing to update; the stored values are picked up by
  // Settings at the next Play.
  if (audio && voice_.Valid()) audio->Update(voice_, Settings());
}
