// The shooting enemy's timing and aim: the first shot a fixed delay after it may shoot, then
// one every autoShootDelay; a shot with only a stranger on the "Player" layer in range still
// sounds and restarts the delay. Frames of 1/64 s keep the clock exact.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/SphereCollider.h"
#include "game/actors/EnemyShooter.h"
#include "tests/game/actors/AIFixture.h"

namespace {

// A power of two, so adding it up gives no rounding error: half a second is exactly 32 frames, and
// times can be compared as equal.
constexpr float FRAME = 1.0f / 64.0f;

// Counts the trigger pulls; what a shot flies like is the weapons' business.
class CountingLauncher : public IProjectileLauncher {
 public:
  void LaunchProjectile() override { ++launched; }
  int launched = 0;
};

class EnemyShooterTest : public AIFixture {
 protected:
  EnemyShooterTest() {
    // One physics step per frame, so physics and the shooter's clock advance together.
    loop->ConfigureFixedStep(FRAME, 8);
    loop->AddSystem(audio);
    Platform("Ground", {0, 0, 0}, {60, 1, 60});
    BuildNavMesh();
    click = AudioClip::FromSamples("click", 1, 48000, std::vector<int16_t>(2400, 8000));  // 0.05 s
    ai = MakeEnemy("Shooter", {0, 0, 20}, [&](AI& a) {
      a.activateRadius = 100.0f;
      Node* gun = MakeNode("Gun", &a.node());
      gun->transform.SetLocalPosition({0, 1, 0});
      shooter = a.node().AddComponent<EnemyShooter>();
      shooter->ai = &a;
      shooter->aimRadius = 8.0f;
      launcher = gun->AddComponent<CountingLauncher>();
      shooter->launcher = launcher;
      shooter->firstShootDelay = 0.5f;
      shooter->autoShootDelay = 1.0f;
      shooter->shootSfx.clip = click.get();
    });
    ai->Charac()->maxSpeed = 0.0f;  // it stands where it is put
  }

  void Frames(int n) { Step(n, FRAME); }

  AudioSystem audio{AudioDeviceKind::NULL_DEVICE, 48000};
  std::unique_ptr<AudioClip> click;
  AI* ai = nullptr;
  EnemyShooter* shooter = nullptr;
  CountingLauncher* launcher = nullptr;
};

TEST_F(EnemyShooterTest, FirstShotComesFirstShootDelayAfterItMayShoot) {
  player->transform().SetPosition({4, 0, 20});
  ai->Charac()->CanMove = false;
  Frames(10);
  ai->Charac()->CanMove = true;
  Frames(1);
  // The first delay counts from the first frame in which the enemy may move, not from its
  // creation; the ten frozen frames before must not shorten it.
  const float able = Time::time;
  ASSERT_TRUE(ai->Activated());

  std::vector<float> shots;
  float last = shooter->lastShoot;
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    // A changed lastShoot marks a shot, whether or not anything was launched; the launcher's own
    // count is compared with it afterwards.
    if (shooter->lastShoot != last) shots.push_back(Time::time);
    last = shooter->lastShoot;
  }
  ASSERT_GE(shots.size(), 2u);
  EXPECT_FLOAT_EQ(shots[0], able + 0.5f);
  // The second shot may come one frame late, so 1 s and 1 s plus 1/64 both pass.
  EXPECT_NEAR(shots[1] - shots[0], 1.0f, FRAME * 1.01f);
  EXPECT_EQ(launcher->launched, static_cast<int>(shots.size()));
  EXPECT_EQ(shooter->detectedPlayer.Get(), player);
  EXPECT_GT(shooter->launcher->transform().Forward().x, 0.99f) << "aimed along the ground at the player";
}

TEST_F(EnemyShooterTest, ShotAtAStrangerOnThePlayerLayerSoundsAndWaits) {
  struct Case {
    const char* name;
    bool stranger;
    bool shoots;
  };
  const Case cases[] = {{"a collider of no Player", true, true}, {"nothing in range", false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // About 45 units from the shooter: outside its aimRadius of 8 but inside the activateRadius of
    // 100, so the enemy stays activated with no player to aim at.
    player->transform().SetPosition({-20, 0, -20});  // far out of range
    Node* decoy = nullptr;
    if (k.stranger) {
      decoy = MakeNode("Decoy");
      decoy->SetLayer(9);
      decoy->transform.SetPosition({3, 1, 20});
      decoy->AddComponent<SphereCollider>()->SetRadius(0.5f);
    }
    // Freezing and releasing the enemy starts the first-shot delay afresh for each case.
    ai->Charac()->CanMove = false;
    Frames(2);
    ai->Charac()->CanMove = true;
    Frames(1);
    ASSERT_TRUE(ai->Activated());
    const float before = shooter->lastShoot;
    bool sounded = false;
    // At most one second, twice the first delay, so a case without a shot has had ample time to
    // produce one.
    for (int i = 0; i < 64 && shooter->lastShoot == before; ++i) {
      Frames(1);
      // Overwritten each frame, not accumulated, so the tail of the previous case's clip does not
      // count. The loop ends in the frame of the shot, while the clip of about three frames is
      // still playing.
      sounded = audio.ActiveVoices() > 0;
    }
    EXPECT_EQ(shooter->lastShoot != before, k.shoots);
    EXPECT_EQ(sounded, k.shoots);
    if (k.shoots) {
      EXPECT_FLOAT_EQ(shooter->lastShoot, Time::time) << "the delay restarts";
    }
    EXPECT_EQ(shooter->detectedPlayer.Get(), nullptr);
    EXPECT_EQ(launcher->launched, 0) << "nobody to shoot at";
    if (decoy) Destroy(decoy);
  }
}

}  // namespace
