/*
 * Checks that the desktop SDK's state and the nodes that stand for its banner, consent banner,
 * cross-promotion and privacy screen stay in step. The fixture installs a DesktopPublisherSdk as
 * the platform's SDK and wires a node and a button into each slot of the component. A test asks
 * the SDK to show something, steps the scene, then reads the node's active flag. A click goes the
 * other way, from the button to the SDK, and is checked on both sides after another step.
 */
#include "game/services/ads/DesktopSdkPlaceholders.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/DesktopPublisherSdk.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "tests/support/SceneFixture.h"

namespace {

class DesktopSdkPlaceholdersTest : public SceneFixture {
 protected:
  DesktopSdkPlaceholdersTest() {
    Platform::GetStorage().WriteText(DesktopPublisherSdk::SETTINGS_FILE, R"({ "consentRulesApply": true })");
    Platform::Set(std::make_unique<DesktopPublisherSdk>(Platform::GetStorage(), Platform::GetKeyValueStore(), false));
    // The cast holds only because the line above installed this very type; the platform owns the
    // object and sdk merely borrows it.
    sdk = &static_cast<DesktopPublisherSdk&>(Platform::GetPublisherSdk());
    placeholders = MakeNode("Placeholders")->AddComponent<DesktopSdkPlaceholders>();
    Place(placeholders->banner, placeholders->bannerClose, "Banner");
    Place(placeholders->consentBanner, placeholders->consentAccept, "Consent");
    Place(placeholders->crossPromo, placeholders->crossPromoClose, "CrossPromo");
    Place(placeholders->privacyScreen, placeholders->privacyClose, "Privacy");
  }

  // Fills both slots by reference. The node starts inactive, so a later active flag can only come
  // from the component.
  void Place(Ref<Node>& node, Ref<Button>& close, const std::string& name) {
    Node* n = MakeNode(name);
    n->SetActive(false);
    node = n;
    close = MakeNode("Close", n)->AddComponent<Button>();
  }

  DesktopPublisherSdk* sdk = nullptr;
  DesktopSdkPlaceholders* placeholders = nullptr;
};

TEST_F(DesktopSdkPlaceholdersTest, EachPlaceholderFollowsTheSdkAndItsButtonTakesItAway) {
  // Member pointers let one loop drive all four placeholders; a new placeholder needs just another
  // row.
  struct Case {
    const char* what;
    void (*show)(DesktopPublisherSdk&);
    Ref<Node> DesktopSdkPlaceholders::*node;
    Ref<Button> DesktopSdkPlaceholders::*close;
    bool (DesktopPublisherSdk::*shown)() const;
  };
  const Case cases[] = {
      {"banner", [](DesktopPublisherSdk& s) { s.ShowBanner(); }, &DesktopSdkPlaceholders::banner,
       &DesktopSdkPlaceholders::bannerClose, &DesktopPublisherSdk::BannerShown},
      {"consent banner", [](DesktopPublisherSdk& s) { s.ShowConsentBanner(); }, &DesktopSdkPlaceholders::consentBanner,
       &DesktopSdkPlaceholders::consentAccept, &DesktopPublisherSdk::ConsentBannerShown},
      {"cross-promotion", [](DesktopPublisherSdk& s) { s.ShowCrossPromo(); }, &DesktopSdkPlaceholders::crossPromo,
       &DesktopSdkPlaceholders::crossPromoClose, &DesktopPublisherSdk::CrossPromoShown},
      {"privacy screen", [](DesktopPublisherSdk& s) { s.OpenPrivacySettings(); }, &DesktopSdkPlaceholders::privacyScreen,
       &DesktopSdkPlaceholders::privacyClose, &DesktopPublisherSdk::PrivacySettingsShown},
  };
  // One frame runs before the first check, so a component that wrongly showed a node on its first
  // update would be caught.
  Step();
  for (const Case& c : cases) {
    Node* node = (placeholders->*c.node).Get();
    EXPECT_FALSE(node->ActiveSelf()) << c.what << " before it is asked for";
    c.show(*sdk);
    Step();
    EXPECT_TRUE(node->ActiveSelf()) << c.what;
    (placeholders->*c.close)->onClick.Invoke();
    Step();
    EXPECT_FALSE((sdk->*c.shown)()) << c.what;
    EXPECT_FALSE(node->ActiveSelf()) << c.what << " after its button";
  }
}

TEST_F(DesktopSdkPlaceholdersTest, NoConsentBannerWhereTheRulesDoNotApply) {
  Platform::GetStorage().WriteText(DesktopPublisherSdk::SETTINGS_FILE, R"({ "consentRulesApply": false })");
  // The SDK was built while the rules applied, so the rewritten file has to be reloaded before the
  // banner is requested.
  sdk->ReloadSettings();
  sdk->ShowConsentBanner();
  Step();
  EXPECT_FALSE(placeholders->consentBanner->ActiveSelf());
}

}  // namespace
