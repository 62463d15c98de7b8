/*
 * Gathers deaths in a short window and answers them with one sound. TriggerFallSound opens the
 * window and counts, and Update closes it, passing the total to PlayFor, which draws a random
 * sound and pitch from the matching entry.
 */
#include "game/actors/FallingCrowdSoundManager.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

void FallingCrowdSoundManager::TriggerFallSound(int64_t /*currentCombo*/) {
  if (nextTriggerTime < 0.0f) nextTriggerTime = Time::time + sfxDelay;
  nextTriggerCount += 1;
}

void FallingCrowdSoundManager::Awake() {
  for (const CrowdSfx& entry : sfxPerCount) {
    for (const Toolkit::SFX& sfx : entry.randomSfx) sfx.ReserveRoomIn(node(), sfxDelay);
  }
}

const CrowdSfx* FallingCrowdSoundManager::EntryFor(int32_t n) const {
  const CrowdSfx* found = nullptr;
  for (const CrowdSfx& entry : sfxPerCount) {
    // The search runs on after a match. With counts of 1, 5 and 10 a crowd of 7 ends on the entry
    // for 5; ascending order is what makes the last match the closest one.
    if (entry.count <= n) found = &entry;
  }
  return found;
}

void FallingCrowdSoundManager::Update() {
  if (nextTriggerTime > 0.0f && Time::time > nextTriggerTime) {
    PlayFor(nextTriggerCount);
    nextTriggerTime = -1.0f;
    nextTriggerCount = 0;
  }
}

void FallingCrowdSoundManager::PlayFor(int32_t n) {
  const CrowdSfx* entry = EntryFor(n);
  if (!entry || entry->randomSfx.empty()) return;
  lastPlayed_ = entry;
  lastPlayedCount_ = n;
  Random& rng = Random::Shared();
  const Toolkit::SFX& sfx = entry->randomSfx[static_cast<std::size_t>(
      rng.NextInt(0, static_cast<int32_t>(entry->randomSfx.size())))];
  // A draw of 0.5 between 0.9 and 1.1 gives a pitch of 1.0.
  float pitch = entry->pitchMin + (entry->pitchMax - entry->pitchMin) * static_cast<float>(rng.NextDouble());
  if (Toolkit::SFXInstance* playing = sfx.Play(&node()); playing && playing->Source()) {
    playing->Source()->SetPitch(pitch);
  }
}
