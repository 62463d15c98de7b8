/*
 * Writes one clip event per stepsTimes entry, carrying the entry's index; the listener on the
 * animator node hands that index back to PlayStep, which looks up the pan and pitch.
 */
#include "game/actors/FootsStepsPlayer.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "game/actors/Character.h"
#include "game/actors/FootStepAnimListener.h"

void FootsStepsPlayer::Awake() {
  const Character* c = character.Get();
  const AnimatorWrapper* wrapper = c ? c->anim.Get() : nullptr;
  if (const Animator* a = wrapper ? wrapper->animator.Get() : nullptr) {
    a->node().AddComponent<FootStepAnimListener>()->player = this;
  }
  if (!clipForEvents) return;
  // Clearing first keeps a shared clip from collecting another set of steps with each character.
  clipForEvents->ClearEvents();
  for (std::size_t i = 0; i < stepsTimes.size(); ++i) {
    AnimationEvent e;
    e.time = stepsTimes[i].time;
    e.functionName = "PlayStep";
    e.intParameter = static_cast<int>(i);
    clipForEvents->AddEvent(std::move(e));
  }
}

void FootsStepsPlayer::PlayStep(int i) {
  AudioSource* source = audioSource.Get();
  if (!source || i < 0 || static_cast<std::size_t>(i) >= stepsTimes.size()) return;
  const StepDef& step = stepsTimes[static_cast<std::size_t>(i)];
  const auto u = static_cast<float>(Random::Shared().NextDouble());
  // With a range of 0.9 to 1.1, a draw of 0.25 gives a pitch of 0.95.
  source->SetPitch(step.pitchMin + (step.pitchMax - step.pitchMin) * u);
  source->SetPanStereo(step.stereoPan);
  source->PlayOneShot(source->Clip());
}
