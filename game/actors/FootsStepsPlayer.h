#pragma once
// Step sounds of a walking character. On creation it rewrites the walk clip's events so
// that each step calls "PlayStep" with its index, and puts a FootStepAnimListener on the
// character's animator node (where the engine delivers the clip's events). The clip is
// shared by every character playing it: each player made rewrites its events.
//   { "$type": "FootsStepsPlayer", "character": ".", "audioSource": "Steps",
//     "clipForEvents": "anim/clips/Walk",
//     "stepsTimes": [ { "time": 0.0, "stereoPan": -0.2, "pitchMin": 0.9, "pitchMax": 1.1 } ] }
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/actors/Character.h"

struct StepDef {
  float time = 0.0f;  // seconds into the clip
  float stereoPan = 0.0f;
  float pitchMin = 1.0f;
  float pitchMax = 1.0f;

  static void Reflect(Reflector<StepDef>& r) {
    r.Field("time", &StepDef::time)
        .Field("stereoPan", &StepDef::stereoPan)
        .Field("pitchMin", &StepDef::pitchMin)
        .Field("pitchMax", &StepDef::pitchMax);
  }
};

class FootsStepsPlayer : public Behaviour {
 public:
  Ref<Character> character;
  Ref<AudioSource> audioSource;
  const AnimationClip* clipForEvents = nullptr;
  std::vector<StepDef> stepsTimes;

  // Step i's pan, a pitch drawn in its range, and the source's clip once over what plays.
  // An index without a step is ignored.
  void PlayStep(int i);

  void Awake() override;

  static void Reflect(Reflector<FootsStepsPlayer>& r) {
    r.Field("character", &FootsStepsPlayer::character)
        .Field("audioSource", &FootsStepsPlayer::audioSource)
        .Field("clipForEvents", &FootsStepsPlayer::clipForEvents)
        .Field("stepsTimes", &FootsStepsPlayer::stepsTimes);
  }
};
