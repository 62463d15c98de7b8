/*
 * Mirrors the desktop SDK's state onto four canvas nodes and sends close clicks back to it. A
 * click changes only the SDK; the node disappears when a later Update reads the new state.
 */
#include "game/services/ads/DesktopSdkPlaceholders.h"

#include "engine/platform/DesktopPublisherSdk.h"
#include "engine/platform/Platform.h"

namespace {

// Null when the platform runs another SDK, which makes every condition in Update false.
DesktopPublisherSdk* DesktopSdk() { return dynamic_cast<DesktopPublisherSdk*>(&Platform::GetPublisherSdk()); }

void Follow(const Ref<Node>& node, bool shown) {
  Node* n = node.Get();
  // Switches the node only when its state differs, so SetActive is not called every frame.
  if (n && n->ActiveSelf() != shown) n->SetActive(shown);
}

template <class Fn>
void OnClick(const Ref<Button>& button, Fn fn) {
  if (Button* b = button.Get()) {
    // Looks the SDK up at click time instead of holding a pointer from Start.
    b->onClick.Subscribe([fn] {
      if (DesktopPublisherSdk* sdk = DesktopSdk()) fn(*sdk);
    });
  }
}

}  // namespace

void DesktopSdkPlaceholders::Start() {
  OnClick(bannerClose, [](DesktopPublisherSdk& sdk) { sdk.HideBanner(); });
  OnClick(consentAccept, [](DesktopPublisherSdk& sdk) { sdk.DismissConsentBanner(); });
  OnClick(crossPromoClose, [](DesktopPublisherSdk& sdk) { sdk.HideCrossPromo(); });
  OnClick(privacyClose, [](DesktopPublisherSdk& sdk) { sdk.ClosePrivacySettings(); });
}

void DesktopSdkPlaceholders::Update() {
  DesktopPublisherSdk* sdk = DesktopSdk();
  Follow(banner, sdk && sdk->BannerShown());
  Follow(consentBanner, sdk && sdk->ConsentBannerShown());
  Follow(crossPromo, sdk && sdk->CrossPromoShown());
  Follow(privacyScreen, sdk && sdk->PrivacySettingsShown());
}
