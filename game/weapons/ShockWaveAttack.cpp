/*
 * Connects the "ShockWave" animation event to the attack, which checks the id.
 */
#include "game/weapons/ShockWaveAttack.h"

#include "engine/anim/AnimationEventReceiver.h"

void ShockWaveAttack::Awake() {
  AnimationEventReceiver::Register(*this, "ShockWave", [this](const AnimationEvent& e) { ShockWave(e.stringParameter); });
}
