// The blow attack's capsule and fall-off, its ready time, and the blow zone's cone, mass
// compensation and growth with the weapon's size.
#include "engine/core/Scene.h"
#include "game/weapons/BlowZone.h"
#include "game/weapons/WeaponBlowAttack.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace {

// Measures pushes as the velocity change waiting on a body, read before physics applies it, so the
// expected values come straight from the formulas. The blow attack is fired once by hand and the
// zone is stepped by hand through PushedBy. Only the ready-time test lets the game clock run,
// because there the waiting itself is under test.
class BlowTest : public WeaponsFixture {
 protected:
  BlowTest() { Platform("Ground", {0, 0, 0}, {40, 1, 40}); }

  // A zone at the origin facing +z, stepped by hand: disabled, so the loop leaves it alone.
  BlowZone* MakeZone(float size) {
    Node* n = MakeNode("Zone");
    // Activated only after the fields are set and the component is disabled, so the game loop gets
    // no chance to push with it.
    n->SetActive(false);
    auto* zone = n->AddComponent<BlowZone>();
    zone->pushForce = 10.0f;
    zone->pushForceSizeInc = 1.0f;
    zone->maxBlowDist = 4.0f;
    zone->maxBlowDistSizeInc = 1.0f;
    zone->blowAngle = 30.0f;
    zone->SetEnabled(false);
    n->SetActive(true);
    // Applies the growth per size: size 0 leaves distance 4 and force 10, size 2 gives 4 + 2 = 6
    // and 10 + 2 = 12.
    zone->SizeUp(0.0f, size);
    return zone;
  }
  // The velocity change the zone's force makes on `c` in one step.
  float PushedBy(BlowZone& zone, Character& c) {
    // Acts on everyone in the zone, not on `c` alone, so a test can read other characters' pushes
    // after the same call.
    zone.FixedUpdate();
    return c.body->PendingVelocityChange(DT).z;
  }
};

// The push is 8 * (1 - z / 4): 8 at z 0, 4 at z 2 and 0 at z 4. The enemy at the far end still
// counts as pushed, which makes the count 3.
TEST_F(BlowTest, BlowFallsOffWithHorizontalDistanceAndSkipsWhatHasNoBrain) {
  Node* n = MakeNode("Nozzle");
  n->transform.SetPosition({0, 0.6f, 0});
  auto* blow = n->AddComponent<WeaponBlowAttack>();
  blow->blowSpeed = 8.0f;
  blow->maxBlowDist = 4.0f;
  blow->blowRadius = 1.0f;
  Character* atWeapon = MakeEnemy("AtWeapon", {0, 0, 0});
  Character* halfway = MakeEnemy("Halfway", {0, 0, 2});
  Character* atEnd = MakeEnemy("AtEnd", {0, 0, 4});
  // Stands within the blow's radius at half its length, so only the missing brain can explain that
  // it is not pushed.
  Character* bystander = MakeCharacter("NoBrain", {0.8f, 0, 2});
  blow->Attack();
  EXPECT_EQ(blow->LastPushedCount(), 3);
  EXPECT_NEAR(atWeapon->body->PendingVelocityChange(DT).z, 8.0f, 1e-4f) << "full speed at the weapon";
  EXPECT_NEAR(halfway->body->PendingVelocityChange(DT).z, 4.0f, 1e-4f);
  EXPECT_NEAR(atEnd->body->PendingVelocityChange(DT).z, 0.0f, 1e-4f) << "nothing at maxBlowDist";
  EXPECT_EQ(bystander->body->PendingVelocityChange(DT), Vector3::Zero());
}

TEST_F(BlowTest, SecondBlowIsRefusedUntilTheAttackDurationHasPassed) {
  Weapon* prefab = MakeWeaponTemplate();
  auto* blow = prefab->node().CreateChild("Blow")->AddComponent<WeaponBlowAttack>();
  blow->attackDuration = 0.5f;
  prefab->attackBehaviour = blow;
  WeaponHandler* handler = MakeHolder();
  handler->SetWeapon(prefab);
  Weapon& w = *handler->weapon;
  int ready = 0;
  w.attackBehaviour->OnAttackReady.Subscribe([&] { ++ready; });

  ASSERT_TRUE(w.TryAttack()) << "at game clock 0";
  EXPECT_FALSE(w.TryAttack());
  Seconds(0.45f);
  // Refused at 0.45 s, and the refusal must not restart the wait: the ready event still comes by
  // 0.55 s, not 0.5 s after this try.
  EXPECT_FALSE(w.TryAttack());
  EXPECT_EQ(ready, 0);
  Seconds(0.1f);
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(w.TryAttack()) << "an attack made at clock 0 ends too";
}

TEST_F(BlowTest, ZoneSkipsTheConesEdgeAndWhatIsBehindIt) {
  BlowZone* zone = MakeZone(0.0f);
  Character* ahead = MakeEnemy("Ahead", {0, 0, 2});
  Character* behind = MakeEnemy("Behind", {0, 0, -2});
  zone->blowAngle = 0.0f;  // straight ahead lies exactly on the edge
  // Follows each change of blowAngle, so the next step works with the new angle.
  zone->UpdateValues();
  EXPECT_EQ(PushedBy(*zone, *ahead), 0.0f);
  zone->blowAngle = 1.0f;
  zone->UpdateValues();
  EXPECT_GT(PushedBy(*zone, *ahead), 0.0f);
  EXPECT_EQ(behind->body->PendingVelocityChange(DT), Vector3::Zero());
}

TEST_F(BlowTest, ZoneCompensatesHeavyEnemiesUpToMaxPushRatio) {
  struct Case {
    float maxPushMass, mass, ratio;
  };
  // Mass 5 of 10 gives ratio 2, halfway from 1 to the maximum of 3; mass 20 is past 10 and stays
  // at 3; a maxPushMass of 0 gives no compensation, ratio 1.
  for (Case k : {Case{0.0f, 5.0f, 1.0f}, Case{10.0f, 5.0f, 2.0f}, Case{10.0f, 20.0f, 3.0f}}) {
    BlowZone* zone = MakeZone(0.0f);
    zone->maxPushMass = k.maxPushMass;
    zone->maxPushRatio = 3.0f;
    Character* enemy = MakeEnemy("Enemy", {0, 0, 2}, k.mass);
    // Force 10 at half the zone's length, divided by the mass over one step.
    EXPECT_NEAR(PushedBy(*zone, *enemy), 10.0f * 0.5f * k.ratio * DT / k.mass, 1e-6f) << k.maxPushMass << " " << k.mass;
    // Removed at once, so the next case does not meet this enemy or this zone.
    scene->DestroyImmediate(enemy->node());
    scene->DestroyImmediate(zone->node());
  }
}

TEST_F(BlowTest, ZoneGrowsWithTheWeaponsSize) {
  BlowZone* zone = MakeZone(2.0f);
  EXPECT_FLOAT_EQ(zone->currentDist, 6.0f);
  EXPECT_FLOAT_EQ(zone->currentForce, 12.0f);
  Character* near = MakeEnemy("Near", {0, 0, 3});
  // At 5.5 it is out of reach for the unsized length of 4 but inside the grown length of 6.
  Character* far = MakeEnemy("Far", {0, 0, 5.5f});
  EXPECT_NEAR(PushedBy(*zone, *near), 12.0f * 0.5f * DT, 1e-6f) << "3 units of 6: half the force";
  EXPECT_GT(far->body->PendingVelocityChange(DT).z, 0.0f) << "beyond the unsized length";
}

}  // namespace
