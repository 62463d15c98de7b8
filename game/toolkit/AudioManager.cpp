/*
 * Switches sound through the listener and the mixer's parameters, and keeps track of the current
 * music source. PlayMusic and CrossFadeMusic both stop a running fade before they change the
 * current source. A timed switch runs as the CrossFade routine, whose handle in fade_ also tells
 * whether a fade is in progress.
 */
#include "game/toolkit/AudioManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/LoadContext.h"

namespace Toolkit {

void AudioManager::Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled) {
  SetMasterEnabled(masterEnabled);
  SetMusicEnabled(musicEnabled);
  SetSFXEnabled(sfxEnabled);
}

void AudioManager::SetMasterEnabled(bool enabled) {
  if (AudioListener* l = listener.Get()) l->SetEnabled(enabled);
}

void AudioManager::SetMusicEnabled(bool enabled) { SetVolume(musicVolumeParamName, enabled); }

void AudioManager::SetSFXEnabled(bool enabled) { SetVolume(sfxVolumeParamName, enabled); }

void AudioManager::SetVolume(const std::string& parameter, bool enabled) {
  // Without a mixer or a parameter name the switch does nothing and logs nothing.
  if (!mixer || parameter.empty()) return;
  // Loading refuses unknown names; a mixer swapped in code could still lack one.
  if (!mixer->SetFloat(parameter, enabled ? ENABLED_DB : DISABLED_DB)) {
    Log::Warning(this, "AudioManager: the mixer exposes no volume parameter \"{}\"", parameter);
  }
}

void AudioManager::ValidateFields(LoadContext& ctx) const {
  if (!mixer) return;
  for (const auto& [field, name] : {std::pair{"sfxVolumeParamName", &sfxVolumeParamName},
                                    std::pair{"musicVolumeParamName", &musicVolumeParamName}}) {
    if (name->empty() || mixer->FindGroupByParameter(*name)) continue;
    LoadContext::Scope scope(ctx, field);
    ctx.Error("expected a volume parameter exposed by the mixer " + mixer->AssetPath() + ", \"" + *name +
              "\" is none of its groups'");
  }
}

void AudioManager::StopFade() {
  if (fade_) StopRoutine(fade_);
  // A stopped routine never reaches its own reset of fade_, so the handle is cleared here.
  fade_ = {};
}

void AudioManager::PlayMusic(AudioSource* source) {
  // The fade goes first; left running, it would keep changing volumes after the switch.
  StopFade();
  StopCurrentMusic();
  if (!source) return;
  // A fade cut short may have left this source quieter than full volume.
  source->SetVolume(1.0f);
  if (source->IsActiveAndEnabled()) source->Play();
  // An inactive source still becomes the current one, though it was not played.
  currentMusicSource = source;
}

void AudioManager::StopCurrentMusic() {
  if (AudioSource* s = currentMusicSource.Get()) s->Stop();
  currentMusicSource.Reset();
}

void AudioManager::CrossFadeMusic(AudioSource* source, float duration) {
  StopFade();
  // Taken before the next line replaces it, since the fade needs the old source. A null new source
  // fades to silence.
  Ref<AudioSource> from = currentMusicSource;
  currentMusicSource = source;
  if (duration <= 0.0f || !node().ActiveInHierarchy()) {
    // Nothing to fade over: the switch happens now.
    if (source && source->IsActiveAndEnabled()) source->Play();
    // When a source is switched to itself, it must not be stopped right after it was played.
    if (AudioSource* a = from.Get(); a && a != source) a->Stop();
    return;
  }
  fade_ = StartRoutine(CrossFade(from, Ref<AudioSource>(source), duration));
}

Routine AudioManager::CrossFade(Ref<AudioSource> from, Ref<AudioSource> to, float duration) {
  if (AudioSource* b = to.Get(); b && b->IsActiveAndEnabled()) b->Play();
  float t = 0.0f;
  while (t < duration) {
    const float k = t / duration;
    // With a duration of 2, at 0.5 seconds k is 0.25: the old source is at 0.75 and the new one at
    // 0.25. Both references are looked up again each frame because a source may vanish while the
    // routine waits.
    if (AudioSource* a = from.Get()) a->SetVolume(1.0f - k);
    if (AudioSource* b = to.Get()) b->SetVolume(k);
    co_await EndOfFrame();
    t += Time::deltaTime;
  }
  if (AudioSource* a = from.Get(); a && a != to.Get()) a->Stop();
  // Marks the fade as over, so IsCrossFading turns false and a later StopFade has nothing to stop.
  fade_ = {};
}

}  // namespace Toolkit
