// The shipped tornado thrower, bomber and shock waver on the shipped player: a release
// kills or knocks over the enemy ahead, a full gauge fires a fever attack that ends by its
// animation; the shooter's shipped bullet knocks the player over, and misses one that
// stepped aside.
#include "engine/data/Instantiate.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/ProjectileLauncher.h"
#include "tests/game/weapons/ShippedWeaponSceneFixture.h"

namespace {

class ShippedWeaponsSceneTest : public ShippedWeaponSceneFixture {
 protected:
  // Platform far beyond the edge the blower test uses, so that what is pushed stays in view.
  ShippedWeaponsSceneTest() {
    Node* ground = MakeNode("Wide");
    ground->transform.SetPosition({0, -0.5f, 8.0f});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 12});
  }
};

TEST_F(ShippedWeaponsSceneTest, EachWeaponReachesTheEnemyAheadAndItsFeverAttackEnds) {
  struct Case {
    const char* item;
    float enemyZ;
    bool killed;  // caught by a tornado; otherwise knocked over
  };
  for (const Case& c : {Case{"items/weapons/tornado", 3.0f, true}, Case{"items/weapons/bomber", 3.0f, false},
                        Case{"items/weapons/shockwave", 1.8f, false}}) {
    SCOPED_TRACE(c.item);
    core->SetWeapon(db.Get<WeaponDef>(c.item));
    ASSERT_NE(Held(), nullptr);
    Character* enemy = MakeEnemy({0.0f, 0, c.enemyZ});
    const Ref<Character> alive = enemy;  // a caught enemy goes a moment after the catch
    Step(10);
    Release();
    for (int i = 0; i < 90 && !enemy->Dead && !enemy->Fallen; ++i) Step(1);
    if (c.killed) {
      EXPECT_TRUE(enemy->Dead) << "caught";
    } else {
      EXPECT_TRUE(enemy->Fallen) << "knocked over";
      Step(20);
      EXPECT_GT(enemy->transform().Position().z, c.enemyZ + 0.3f) << "thrown away from the player";
    }
    EXPECT_FALSE(player->charac->Fallen) << "the player's own attack leaves it standing";
    Step(60);
    ASSERT_TRUE(Held()->CanAttack());
    core->GiveFever();
    Release();
    EXPECT_TRUE(Held()->FireAttack());
    for (int i = 0; i < 180 && Held()->FireAttack(); ++i) Step(1);
    EXPECT_FALSE(Held()->FireAttack()) << "the fever animation's end came back";
    if (Character* e = alive.Get()) Destroy(&e->node());
    Step(120);
  }
}

TEST_F(ShippedWeaponsSceneTest, TheShootersBulletShovesThePlayerWithoutFlooringItUnlessItSteppedAside) {
  const auto* bullet = db.Get<Template>("templates/weapons/EnemyBullet");
  ASSERT_NE(bullet, nullptr);
  for (float aside : {0.0f, 1.5f}) {
    SCOPED_TRACE(aside);
    player->charac->transform().SetPosition({aside, 0, 0});
    player->charac->Fallen = false;
    Node* shooter = MakeNode("Shooter");
    shooter->transform.SetPosition({0, 0, 6});
    Node* gun = shooter->CreateChild("Gun");
    gun->transform.SetLocalPosition({0, 0.95f, 0});
    gun->transform.SetForward({0, 0, -1});
    auto* launcher = gun->AddComponent<ProjectileLauncher>();
    launcher->projectilePrefab = bullet->Root()->GetComponent<Projectile>();
    Step(5);
    player->charac->body->SetVelocity({});
    launcher->LaunchProjectile();
    Step(90);
    EXPECT_FALSE(player->charac->Fallen) << "a shove, not a knock-over";
    const float z = player->charac->transform().Position().z;
    if (aside == 0.0f) {
      EXPECT_LT(z, -0.3f) << "pushed along the shot";
    } else {
      EXPECT_NEAR(z, 0.0f, 0.05f) << "the sidestep let it pass";
    }
    Destroy(shooter);
    Step(60);
  }
}

}  // namespace
