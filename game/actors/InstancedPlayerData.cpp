/*
 * Turns animator parameter changes into clips on an instanced player. OnBool, OnFloat and
 * OnTrigger find a match by id and value, and its clips are copied into currentAnimationSequence,
 * whose front is the clip being played. Step drops that front once it has ended and starts the
 * next. ResolveIds has to run first, since lookups compare ids and not names.
 */
#include "game/actors/InstancedPlayerData.h"

#include "engine/anim/Animator.h"
#include "engine/anim/InstancedAnimationManager.h"
#include "engine/core/Node.h"

void InstancedPlayerData::ResolveIds() {
  for (ParameterMatching& m : parameterMatches) {
    if (!m.parameter.empty()) m.id = Animator::StringToHash(m.parameter);
  }
  // Room for the longest sequence, so replacing one never allocates.
  std::size_t longest = 0;
  for (const ParameterMatching& m : parameterMatches) longest = std::max(longest, m.animations.size());
  currentAnimationSequence.reserve(longest);
}

const ParameterMatching* InstancedPlayerData::GetAnimationForParameter(int id, bool value) const {
  // A match is returned only when there is a player, which is why the On... methods use
  // animInstanced without a check of their own.
  const InstancedAnimationPlayer* player = animInstanced.Get();
  if (!player || !player->node().ActiveInHierarchy() || !InstancedAnimationManager::Instance().InstancingEnabled()) {
    return nullptr;
  }
  for (const ParameterMatching& m : parameterMatches) {
    if (m.id == id && m.value == value) return &m;
  }
  return nullptr;
}

void InstancedPlayerData::PlayAnimation(const ParameterMatching& match) {
  // An empty match still clears the sequence, though the player stays on its clip.
  currentAnimationSequence.assign(match.animations.begin(), match.animations.end());
  InstancedAnimationPlayer* player = animInstanced.Get();
  if (!player || match.animations.empty()) return;
  const std::string& first = match.animations.front().animationId;
  if (match.fadeDuration > 0.0f) {
    player->CrossFade(first, match.fadeDuration);
  } else {
    player->Play(first);
  }
}

bool InstancedPlayerData::TryPlayAnimation(const ParameterMatching& match) {
  if (match.animations.empty()) return false;
  // With [A, B] current and no exit wait on A, a match starting with B starts at once, while one
  // starting with C is refused. A refused change is dropped, not queued.
  const std::string& wanted = match.animations.front().animationId;
  const auto& current = currentAnimationSequence;
  bool start = false;
  if (current.empty()) {
    start = true;
  } else if (current.front().waitExitTime || current.front().animationId == wanted) {
    start = false;
  } else if (current.size() == 1) {
    start = true;
  } else {
    // What comes next may be jumped to at once.
    start = current[1].animationId == wanted;
  }
  if (start) PlayAnimation(match);
  return start;
}

void InstancedPlayerData::OnBool(int id, bool value) {
  const ParameterMatching* match = GetAnimationForParameter(id, value);
  if (match && TryPlayAnimation(*match)) animInstanced->SetSpeed(1.0f);
}

void InstancedPlayerData::OnFloat(int id, float value) {
  // The value serves twice: 0.6 looks up the match for true and then becomes the playback speed; 0
  // looks up the one for false.
  const ParameterMatching* match = GetAnimationForParameter(id, value != 0.0f);
  if (!match || match->animations.empty()) return;
  const bool playing =
      !currentAnimationSequence.empty() && currentAnimationSequence.front().animationId == match->animations.front().animationId;
  if (playing || TryPlayAnimation(*match)) animInstanced->SetSpeed(value);
}

void InstancedPlayerData::OnTrigger(int id) {
  const ParameterMatching* match = GetAnimationForParameter(id, true);
  if (!match) return;
  animInstanced->SetSpeed(1.0f);
  PlayAnimation(*match);
}

void InstancedPlayerData::Step() {
  if (currentAnimationSequence.empty()) return;
  const AnimationSequence& first = currentAnimationSequence.front();
  InstancedAnimationPlayer* player = animInstanced.Get();
  if (!(first.waitExitTime || first.nextOnEndTime) || !player || !player->IsPaused()) return;
  if (currentAnimationSequence.size() > 1) player->Play(currentAnimationSequence[1].animationId);
  // Removing the last clip leaves the sequence empty, so TryPlayAnimation accepts the next match
  // that has clips.
  currentAnimationSequence.erase(currentAnimationSequence.begin());
}
