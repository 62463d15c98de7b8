#pragma once
// Puts the desktop publisher SDK's placeholder video on the canvas: while the SDK plays
// one, `screen` shows it for the time the SDK has left; its finish button ends the video
// as watched, its skip button closes it early (a rewarded video then counts as not
// watched). Under another SDK it does nothing. Sits on a node that stays active.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/services/ads/UIFakeVideoAd.h"

class DesktopVideoAdScreen : public Behaviour {
 public:
  Ref<Toolkit::UIFakeVideoAd> screen;

  void Update() override;

  static void Reflect(Reflector<DesktopVideoAdScreen>& r) { r.Field("screen", &DesktopVideoAdScreen::screen); }

 private:
  bool showing_ = false;
};
