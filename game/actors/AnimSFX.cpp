/*
 * Awake registers a handler that passes the event's string to PlayAnimSFX, which ignores ids that
 * differ.
 */
#include "game/actors/AnimSFX.h"

#include "engine/anim/AnimationEventReceiver.h"

void AnimSFX::Awake() {
  AnimationEventReceiver::Register(*this, "PlayAnimSFX", [this](const AnimationEvent& e) { PlayAnimSFX(e.stringParameter); });
}

void AnimSFX::PlayAnimSFX(std::string_view eventId) {
  if (eventId == id) sfx.Play(&node());
}
