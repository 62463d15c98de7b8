#pragma once
// Puts what the desktop publisher SDK is asked to show on the canvas as labelled
// placeholders, so a player sees where a phone's banner, consent banner, cross-promotion
// tile and privacy screen would go, and can close each. Each node follows the SDK's state
// every frame; its close button asks the SDK to take it away. Under another SDK all four
// stay hidden. Sits on a node that stays active; every field may be absent.
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"

class DesktopSdkPlaceholders : public Behaviour {
 public:
  Ref<Node> banner;
  Ref<Button> bannerClose;
  Ref<Node> consentBanner;
  Ref<Button> consentAccept;
  Ref<Node> crossPromo;
  Ref<Button> crossPromoClose;
  Ref<Node> privacyScreen;
  Ref<Button> privacyClose;

  void Start() override;
  void Update() override;

  static void Reflect(Reflector<DesktopSdkPlaceholders>& r) {
    r.Field("banner", &DesktopSdkPlaceholders::banner)
        .Field("bannerClose", &DesktopSdkPlaceholders::bannerClose)
        .Field("consentBanner", &DesktopSdkPlaceholders::consentBanner)
        .Field("consentAccept", &DesktopSdkPlaceholders::consentAccept)
        .Field("crossPromo", &DesktopSdkPlaceholders::crossPromo)
        .Field("crossPromoClose", &DesktopSdkPlaceholders::crossPromoClose)
        .Field("privacyScreen", &DesktopSdkPlaceholders::privacyScreen)
        .Field("privacyClose", &DesktopSdkPlaceholders::privacyClose);
  }
};
