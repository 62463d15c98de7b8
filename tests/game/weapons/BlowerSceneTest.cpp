// The shipped blower on the shipped player: a lifted finger blows a row of enemies standing
// near the platform's edge off it, and they fall to their death; a full gauge gives a fever
// attack whose blow zone is open only while it lasts.
#include "game/weapons/BlowZone.h"
#include "game/weapons/WeaponAnimAttack.h"
#include "tests/game/weapons/ShippedWeaponSceneFixture.h"

namespace {

using BlowerSceneTest = ShippedWeaponSceneFixture;

TEST_F(BlowerSceneTest, OneReleaseBlowsFiveEnemiesOffTheEdgeToTheirDeath) {
  ASSERT_NE(Held(), nullptr) << "the player holds the blower";
  std::vector<Character*> enemies;
  for (float x : {-0.7f, -0.15f, 0.4f, 0.95f, 1.5f}) enemies.push_back(MakeEnemy({x, 0, 1.9f}));
  int deaths = 0;
  for (Character* e : enemies) e->onDie.Subscribe([&] { ++deaths; });
  int attacks = 0;
  core->onAttack.Subscribe([&] { ++attacks; });
  Step(20);  // everyone settles

  Release();
  EXPECT_EQ(attacks, 1);
  EXPECT_FALSE(Held()->CanAttack()) << "blowing";
  for (int i = 0; i < 300 && deaths < 5; ++i) Step(1);
  EXPECT_EQ(deaths, 5);
  for (Character* e : enemies) {
    EXPECT_TRUE(e->Dead);
    EXPECT_LT(e->transform().Position().y, def->deathY);
  }
  EXPECT_TRUE(Held()->CanAttack()) << "the blow is over";
  auto* anim = Held()->node().GetComponent<WeaponAnimAttack>();
  ASSERT_NE(anim, nullptr);
  EXPECT_FALSE(anim->attacking) << "its animation's end event came back";
  EXPECT_FALSE(player->charac->Dead) << "the player stays on the platform";
}

TEST_F(BlowerSceneTest, FullGaugeFiresAFeverAttackWhoseZoneIsOpenWhileItLasts) {
  ASSERT_NE(Held(), nullptr);
  auto* zone = Held()->node().GetComponentInChildren<BlowZone>(true);
  ASSERT_NE(zone, nullptr);
  Character* far = MakeEnemy({0.3f, 0, -3.0f});  // behind the player: out of every blow
  Step(5);
  core->GiveFever();
  Renderer& gauge = *Held()->feverGaugeRenderers[0];
  EXPECT_EQ(gauge.SharedMaterial(), Held()->ReadyMaterial());

  Release();
  EXPECT_EQ(core->UsedFeverCount, 1);
  EXPECT_EQ(core->FeverScore, 0.0f);
  EXPECT_TRUE(Held()->FireAttack());
  Step(3);
  EXPECT_TRUE(zone->node().ActiveInHierarchy()) << "the zone blows during the fever attack";
  Release();
  EXPECT_EQ(core->UsedFeverCount, 1) << "a release during the fever attack does nothing";
  Step(90);
  EXPECT_FALSE(Held()->FireAttack());
  EXPECT_FALSE(zone->node().ActiveInHierarchy());
  EXPECT_EQ(gauge.SharedMaterial(), Held()->NotReadyMaterial());
  EXPECT_NEAR(far->transform().Position().z, -3.0f, 0.05f);
}

}  // namespace
