// Coin flights of the HUD: how fast the coins of one win start, how a second win queues
// behind the first, where the first coin starts, and that coins go back to their pool.
// A camera at the origin looks along +z; the coins' source stands 10 units in front of it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/RegisterGameTypes.h"
#include "game/toolkit/PoolsManager.h"
#include "game/ui/screens/UIHUD.h"
#include "game/ui/screens/WorldAlign.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

struct IntervalCase {
  int count;
  float expected;
};

TEST(HUDCoinMaths, IntervalBetweenCoinsOfAGroup) {
  // minPoppinCoinDT 0.05 s, maxPoppingCoinGroupDuration 1 s.
  const IntervalCase cases[] = {{1, 0.05f}, {2, 0.05f}, {20, 0.05f}, {40, 0.025f}, {100, 0.01f}};
  for (const IntervalCase& c : cases) {
    EXPECT_FLOAT_EQ(UIHUD::PopInterval(c.count, 0.05f, 1.0f), c.expected) << c.count << " coins";
  }
}

TEST(HUDCoinMaths, IdleRewardsShowOneCoinPerFiftyBetweenOneAndFifty) {
  EXPECT_EQ(UIHUD::IdleRewardCoins(30), 1);
  EXPECT_EQ(UIHUD::IdleRewardCoins(120), 2);
  EXPECT_EQ(UIHUD::IdleRewardCoins(10000), 50);
}

class HUDCoinsTest : public UiFixture {
 protected:
  HUDCoinsTest() {
    RegisterGameTypes();
    MakeNode("Camera")->AddComponent<Camera>();
    Node* pools = MakeNode("Pools");
    pools->AddComponent<Toolkit::PoolsManager>()->poolsContainer = MakeNode("Parked");

    auto coinRoot = Node::CreateDetached("Coin");
    coinRoot->AddComponent<RectTransform>()->SetSizeDelta({60, 60});
    coinRoot->AddComponent<Image>();
    coinRoot->AddComponent<Toolkit::PooledObject>();
    auto* move = coinRoot->AddComponent<Toolkit::UIMoveToTarget>();
    move->animDuration = 0.5f;
    move->destroyOnEnd = true;
    coinTemplate = Template::FromTree(std::move(coinRoot), "Coin");

    RectTransform* layer = Element("HUD", nullptr, {0, 0});
    layer->SetAnchors({0, 0}, {1, 1});
    layer->node().SetActive(false);
    hud = layer->node().AddComponent<UIHUD>();
    RectTransform* cont = Element("Popping", &layer->node(), {0, 0});
    cont->SetAnchors({0, 0}, {1, 1});
    hud->poppingCont = &cont->node();
    hud->currencyTargetPos = Element("Target", &layer->node(), {60, 60}, {400, 800});
    hud->poppingCurrencyPrefab = coinTemplate->Root()->GetComponent<Toolkit::UIMoveToTarget>();
    hud->minPoppinCoinDT = 0.05f;
    hud->maxPoppingCoinGroupDuration = 1.0f;
    hud->maxPoppingCoinGroupDelta = {1, 1, 1};
    layer->node().SetActive(true);
    source = MakeNode("Source");
    source->transform.SetPosition({0, 0, 10});
  }

  // Coins started so far and still flying.
  int Flying() const {
    int n = 0;
    for (const auto& child : hud->poppingCont->Children()) n += child->ActiveSelf() ? 1 : 0;
    return n;
  }

  std::unique_ptr<Template> coinTemplate;
  UIHUD* hud = nullptr;
  Node* source = nullptr;
};

TEST_F(HUDCoinsTest, AHundredCoinsStartEveryHundredthOfASecondTheFirstAtTheSource) {
  hud->poppingCurrencyPrefab->initialDelay = 0.1f;  // the first coins hold still a moment
  hud->OnWinCurrency(100, source);
  Step();
  ASSERT_EQ(Flying(), 2) << "the first two start in the first frame (delays 0 and 0.01 s)";
  Vector3 first = hud->poppingCont->GetChild(0)->transform.LocalPosition();
  Vector3 second = hud->poppingCont->GetChild(1)->transform.LocalPosition();
  EXPECT_NEAR(first.x, 0.0f, 0.01f) << "exactly over the source, which the camera sees at the centre";
  EXPECT_NEAR(first.y, 0.0f, 0.01f);
  EXPECT_GT(std::abs(second.x) + std::abs(second.y), 0.01f) << "the others at a random offset";
  Step(29);  // half a second: 50 coins have started, none has landed yet
  EXPECT_NEAR(Flying(), 50, 1);
  Step(70);
  EXPECT_EQ(Flying(), 0) << "every coin went back to its pool at the end of its flight";
}

TEST_F(HUDCoinsTest, ASecondWinInTheSameFrameQueuesBehindTheFirst) {
  hud->poppingCurrencyPrefab->animDuration = 2.0f;  // none lands during the test
  hud->OnWinCurrency(10, source);  // coins every 0.05 s: the tenth starts at 0.45 s
  hud->OnWinCurrency(1, source);   // after the first group, at 0.5 s
  EXPECT_FLOAT_EQ(hud->nextPoppingCoinMinTime, 0.55f);
  Step(28);  // 0.467 s
  EXPECT_EQ(Flying(), 10);
  Step(3);  // 0.517 s
  EXPECT_EQ(Flying(), 11);
}

TEST_F(HUDCoinsTest, AnInactiveHUDPopsNoCoins) {
  hud->node().SetActive(false);
  hud->OnWinCurrency(5, source);
  hud->node().SetActive(true);
  Step(60);
  EXPECT_EQ(hud->poppingCont->ChildCount(), 0u);
  EXPECT_FLOAT_EQ(hud->nextPoppingCoinMinTime, 0.0f);
}

TEST_F(HUDCoinsTest, ACoinWhoseSourceIsDestroyedStartsWhereTheSourceWas) {
  hud->maxPoppingCoinGroupDelta = {0, 0, 0};
  source->transform.SetPosition({2, 0, 10});
  hud->OnWinCurrency(2, source);
  Destroy(source);
  Step(6);
  ASSERT_EQ(Flying(), 2);
  Vector3 second = hud->poppingCont->GetChild(1)->transform.LocalPosition();
  RectTransform* probe = Element("Probe", nullptr, {1, 1});
  UIUtils::AlignToWorldPosition({2, 0, 10}, *probe);
  EXPECT_NEAR(second.x, probe->transform().LocalPosition().x, 60.0f) << "near the remembered point, not the origin";
  EXPECT_GT(second.x, 100.0f);
}

}  // namespace
