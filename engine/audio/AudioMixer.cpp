/*
 * Looks up a mixer's groups by name or exposed parameter and moves their faders. The three
 * parameter calls share FindGroupByParameter, so when two groups expose the same name only the
 * first listed responds.
 */
#include "engine/audio/AudioMixer.h"

const AudioMixerGroup* AudioMixer::FindGroupByParameter(std::string_view parameter) const {
  for (const AudioMixerGroup* g : groups) {
    // Without the empty test, an empty `parameter` would match the first group that exposes none.
    if (g && !g->volumeParameter.empty() && g->volumeParameter == parameter) return g;
  }
  return nullptr;
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (const AudioMixerGroup* g : groups) {
    if (g && g->Name() == name) return g;
  }
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) const {
  const AudioMixerGroup* g = FindGroupByParameter(parameter);
  if (!g) return false;
  g->SetVolumeDb(db);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
  const AudioMixerGroup* g = FindGroupByParameter(parameter);
  if (!g) return false;
  db = g->CurrentVolumeDb();
  return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) const {
  const AudioMixerGroup* g = FindGroupByParameter(parameter);
  if (!g) return false;
  g->SetVolumeDb(g->volumeDb);
  return true;
}
