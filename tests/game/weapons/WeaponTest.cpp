// The weapon and its handler: size growth, set-up, the fever gauge, the two attacks' shared
// readiness, the animation attack's end event, throwing and the contact shove.
#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "game/actors/Player.h"
#include "game/weapons/WeaponAnimAttack.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace {

class WeaponTest : public WeaponsFixture {
 protected:
  WeaponTest() { Platform("Ground", {0, 0, 0}, {40, 1, 40}); }
};

TEST_F(WeaponTest, SizeIsAbsoluteAndSetupResetsItWithoutTellingTheHandlers) {
  Weapon* prefab = MakeWeaponTemplate(3.0f);
  // Sits on the template, but the calls are recorded by the copy the handler makes, which is why
  // the copy's handler is looked up below.
  prefab->node().CreateChild("Scaler")->AddComponent<RecordingSizeHandler>();
  WeaponHandler* handler = MakeHolder();
  auto* player = handler->node().AddComponent<Player>();
  player->charac = handler->node().GetComponent<Character>();

  handler->SetWeapon(prefab);
  Weapon& w = *handler->weapon;
  auto& sizes = *w.node().GetComponentInChildren<RecordingSizeHandler>();
  ASSERT_EQ(sizes.calls.size(), 1u) << "creation applies the template's size";
  EXPECT_EQ(sizes.calls[0], (std::pair{3.0f, 3.0f}));
  EXPECT_EQ(w.size, 0.0f) << "set-up resets the size";
  EXPECT_EQ(sizes.Size, 3.0f) << "without telling the handlers";

  // Counts up from the reset size, so the handlers hear 0 to 1 although their own Size still says
  // 3 from creation.
  w.SizeUp();
  EXPECT_EQ(sizes.calls.back(), (std::pair{0.0f, 1.0f}));
  player->SetSizeIncrease(3.0f);
  w.SizeUp();
  w.SizeUp();
  // The stat set the size to 3 and two steps up made it 5.
  EXPECT_EQ(w.size, 5.0f);
  player->SetSizeIncrease(3.0f);
  EXPECT_EQ(w.size, 3.0f) << "the stat sets the size, it does not add";
  EXPECT_EQ(sizes.calls.back(), (std::pair{5.0f, 3.0f}));
  EXPECT_EQ(sizes.Size, 3.0f);
  // One line from creation, one from the first SizeUp, one from the stat, two from the next
  // SizeUps and one from the last stat change; the silent reset in set-up adds none.
  EXPECT_EQ(log.Count("[info] WEAPON SIZE UP"), 6u);
}

TEST_F(WeaponTest, FeverGaugeFollowsTheRatioAndAFullGaugePlaysItsEffectAndSoundOnce) {
  // A null device lets the test count voices without sound hardware.
  AudioSystem audio{AudioDeviceKind::NULL_DEVICE, 48000};
  auto ding = AudioClip::FromSamples("ding", 1, 48000, std::vector<int16_t>(48000, 4096));
  Material notReady(*Shader::Find("Gauge")), ready(*Shader::Find("Gauge"));
  Weapon* prefab = MakeWeaponTemplate();
  Node& root = prefab->node();
  auto* tank = root.CreateChild("Tank")->AddComponent<MeshRenderer>();
  auto* fx = root.CreateChild("ReadyFx")->AddComponent<ParticleSystem>();  // the template's
  // Off, so that emission can only come from the weapon; otherwise the IsEmitting checks below
  // would prove nothing.
  fx->main.playOnAwake = false;
  prefab->feverGaugeRenderers = {tank};
  prefab->feverNotReadyMat = &notReady;
  prefab->feverReadyMat = &ready;
  prefab->feverReadyFx = fx;
  prefab->feverReadySfx.clip = ding.get();
  WeaponHandler* handler = MakeHolder();
  handler->SetWeapon(prefab);
  Weapon& w = *handler->weapon;
  // The renderer of the held copy, not the template's tank.
  Renderer& gauge = *w.feverGaugeRenderers[0];
  ASSERT_NE(w.NotReadyMaterial(), &notReady) << "each weapon fills copies of its own";
  EXPECT_EQ(gauge.SharedMaterial(), w.NotReadyMaterial());

  struct Case {
    float ratio;
    bool readyShown;
    float fill;  // of the material shown
  };
  // Ratios are clamped: -1 shows an empty gauge, and 2 counts as full, showing the ready material
  // at a fill of 1.
  for (Case k : {Case{-1.0f, false, 0.0f}, Case{0.4f, false, 0.4f}, Case{2.0f, true, 1.0f}}) {
    // A lower ratio alone does not swap the ready material back, so each case lowers the ratio and
    // then ends an attack to start from the same state.
    w.SetFeverRatio(0.0f);
    w.AttackReady();  // back to the not-ready material
    w.SetFeverRatio(k.ratio);
    EXPECT_EQ(gauge.SharedMaterial() == w.ReadyMaterial(), k.readyShown) << k.ratio;
    EXPECT_FLOAT_EQ(gauge.SharedMaterial()->GetFloat("_FireRatio"), k.fill) << k.ratio;
  }

  ParticleSystem& readyFx = *w.feverReadyFx;
  w.SetFeverRatio(0.0f);
  w.AttackReady();
  EXPECT_FALSE(readyFx.IsEmitting()) << "the effect stops with the gauge not full";
  // Taken as a baseline because the clip lasts one second (48000 samples at 48000 Hz) and the full
  // ratio in the loop above may have left a voice playing.
  const int voices = audio.ActiveVoices();
  w.SetFeverRatio(1.0f);
  w.SetFeverRatio(1.0f);
  EXPECT_TRUE(readyFx.IsEmitting());
  EXPECT_EQ(audio.ActiveVoices(), voices + 1) << "the second full ratio plays nothing";
  w.SetFeverRatio(0.5f);
  EXPECT_EQ(gauge.SharedMaterial(), w.ReadyMaterial()) << "the gauge keeps its material until the attack ends";
  w.AttackReady();
  EXPECT_EQ(gauge.SharedMaterial(), w.NotReadyMaterial());
  // The ratio given while the ready material was showing is not lost: the not-ready material
  // appears with that fill.
  EXPECT_FLOAT_EQ(w.NotReadyMaterial()->GetFloat("_FireRatio"), 0.5f);
  scene->DestroyImmediate(handler->node());  // before the materials and the clip go
}

TEST_F(WeaponTest, FlashSweepsTheGaugeAndRestoresItUnlessAFeverRatioCancelsIt) {
  Material notReady(*Shader::Find("Gauge")), ready(*Shader::Find("Gauge"));
  Weapon* prefab = MakeWeaponTemplate();
  prefab->feverGaugeRenderers = {prefab->node().CreateChild("Tank")->AddComponent<MeshRenderer>()};
  prefab->feverNotReadyMat = &notReady;
  prefab->feverReadyMat = &ready;
  WeaponHandler* handler = MakeHolder();
  handler->SetWeapon(prefab);
  Weapon& w = *handler->weapon;
  Renderer& gauge = *w.feverGaugeRenderers[0];
  w.SetFeverRatio(0.3f);

  handler->FlashWeapon();
  EXPECT_TRUE(w.isFlashing);
  std::vector<float> fills;
  // The fill is read before each step, so the first sample is the state right after the flash
  // began. The cap of 40 steps turns a flash that never ends into a failed check instead of a
  // hang.
  for (int i = 0; i < 40 && w.isFlashing; ++i) {
    fills.push_back(gauge.SharedMaterial()->GetFloat("_FireRatio"));
    Step(1);
  }
  EXPECT_FALSE(w.isFlashing);
  EXPECT_FLOAT_EQ(*std::max_element(fills.begin(), fills.end()), 1.0f) << "sweeps up to full";
  EXPECT_EQ(gauge.SharedMaterial(), w.NotReadyMaterial());
  EXPECT_FLOAT_EQ(gauge.SharedMaterial()->GetFloat("_FireRatio"), 0.3f) << "back to the gauge's fill";

  // Cuts a second flash short after three steps. The thirty steps that follow give a flash that
  // was still running the time to overwrite the gauge.
  handler->FlashWeapon();
  Step(3);
  w.SetFeverRatio(1.0f);
  EXPECT_FALSE(w.isFlashing);
  Step(30);
  EXPECT_EQ(gauge.SharedMaterial(), w.ReadyMaterial()) << "the cancelled flash restores nothing";
  EXPECT_FLOAT_EQ(w.ReadyMaterial()->GetFloat("_FireRatio"), 1.0f);
  // The two materials are locals of this test while the scene belongs to the fixture, so the
  // holder that points at them has to go first.
  scene->DestroyImmediate(handler->node());
}

TEST_F(WeaponTest, EitherAttackWaitsForBothBehavioursToBeReady) {
  WeaponHandler* handler = MakeHolder();
  handler->SetWeapon(MakeWeaponTemplate());
  Weapon& w = *handler->weapon;

  // The fake attacks stay busy until Finish is called, so the test decides exactly when each
  // behaviour is ready again.
  ASSERT_TRUE(w.TryAttack());
  EXPECT_FALSE(w.FireAttack());
  EXPECT_FALSE(w.TryAttackFever()) << "the normal attack is busy";
  EXPECT_FALSE(w.TryAttack());
  Normal(w).Finish();
  ASSERT_TRUE(w.TryAttackFever());
  EXPECT_TRUE(w.FireAttack());
  EXPECT_FALSE(w.TryAttack()) << "the fever attack is busy";
  Fever(w).Finish();
  EXPECT_FALSE(w.FireAttack()) << "its end reaches the weapon";
  EXPECT_TRUE(w.TryAttack());
  // Only the first and last normal attempts got through; a refused attempt never reaches the
  // behaviour, so it leaves the counts alone.
  EXPECT_EQ(Normal(w).started, 2);
  EXPECT_EQ(Fever(w).started, 1);
}

TEST_F(WeaponTest, FeverAttackStopsACharacterThatMayNotMoveWhileAttacking) {
  WeaponHandler* handler = MakeHolder();
  handler->SetWeapon(MakeWeaponTemplate());
  Character& c = *handler->node().GetComponent<Character>();
  c.canMoveWhileAttacking = false;
  c.CanMove = true;
  c.StartMoving();
  // Gives the character a movement before the attack, so that the zero below shows the attack
  // stopped it.
  c.Move({0, 1});
  handler->weapon->TryAttackFever();
  Step(1);
  EXPECT_EQ(c.movement, Vector2::Zero());
  Fever(*handler->weapon).Finish();
  // The movement has to be given again, since the attack cleared the earlier one.
  c.Move({0, 1});
  Step(1);
  EXPECT_EQ(c.movement, (Vector2{0, 1})) << "moves again once the attack is over";
}

TEST_F(WeaponTest, AnimAttackEndsOnlyOnItsOwnTriggersEvent) {
  Node* n = MakeNode("Anim");
  auto* attack = n->AddComponent<WeaponAnimAttack>();
  int ready = 0;
  attack->OnAttackReady.Subscribe([&] { ++ready; });
  attack->Attack();
  EXPECT_FALSE(attack->CanAttack());
  // An end event with another trigger's name is ignored: the attack stays busy and tells no
  // subscriber. The test calls AttackDone by hand in place of an animation.
  attack->AttackDone("Fever");
  EXPECT_FALSE(attack->CanAttack());
  EXPECT_EQ(ready, 0);
  attack->AttackDone("Attack");
  EXPECT_TRUE(attack->CanAttack());
  EXPECT_EQ(ready, 1);
}

TEST_F(WeaponTest, LinkedAttacksStartTogetherAndALoopStopsAtTheFirst) {
  Node* n = MakeNode("Attacks");
  auto* a = n->AddComponent<FakeAttack>();
  auto* b = n->AddComponent<FakeAttack>();
  a->linkedAttack = b;
  b->linkedAttack = a;  // broken designer data
  // Starts a, which starts b, whose link leads back to a. The chain ends there with one start
  // each; without that stop the two would call each other forever.
  a->Attack();
  EXPECT_EQ(a->started, 1);
  EXPECT_EQ(b->started, 1);
}

TEST_F(WeaponTest, ThrownWeaponFliesForTwoSecondsAndTheHandlerIsEmptyAtOnce) {
  WeaponHandler* handler = MakeHolder();
  handler->throwForce = {0, 6, 4};
  handler->SetWeapon(MakeWeaponTemplate());
  // Turns null once the node is destroyed, which is how the end of the flight is seen.
  Ref<Node> thrown = &handler->weapon->node();
  Step(2);
  handler->ThrowWeapon();
  EXPECT_FALSE(handler->weapon);
  // Moved up beside the holder, so the thrown weapon no longer follows it.
  EXPECT_EQ(thrown->Parent(), handler->node().Parent());
  handler->ThrowWeapon();  // nothing held: nothing happens
  Vector3 from = thrown->transform.Position();
  // The two waits bracket the lifetime: still there at 1.9 seconds, gone at 2.1.
  Seconds(1.9f);
  ASSERT_TRUE(thrown);
  EXPECT_GT(thrown->transform.Position().z, from.z + 2.0f) << "flies off on its own body";
  Seconds(0.2f);
  EXPECT_FALSE(thrown);
}

TEST_F(WeaponTest, ReplacingTheWeaponDestroysTheOldOneAndNoneLeavesTheHolderUnarmed) {
  WeaponHandler* handler = MakeHolder();
  handler->SetWeapon(MakeWeaponTemplate());
  Ref<Node> first = &handler->weapon->node();
  handler->SetWeapon(MakeWeaponTemplate());
  // The old weapon's destruction is checked only after a step has passed, not right after the
  // swap.
  Step(1);
  EXPECT_FALSE(first);
  ASSERT_TRUE(handler->weapon);
  EXPECT_EQ(handler->weapon->node().Parent(), &handler->node());
  handler->SetWeapon(nullptr);
  EXPECT_FALSE(handler->weapon);
  handler->FlashWeapon();  // nothing held: nothing happens
}

TEST_F(WeaponTest, WeaponColliderShovesAnEnemyItTouches) {
  Weapon* prefab = MakeWeaponTemplate();
  prefab->hitImpulse = 8.0f;
  Node* blade = prefab->node().CreateChild("Blade");
  // With a depth of 0.4 the blade reaches from z = 0.6 to 1.0 ahead of the holder, in the path of
  // the enemy coming from z = 3.
  blade->transform.SetLocalPosition({0, 0.6f, 0.8f});
  blade->AddComponent<BoxCollider>()->SetSize({0.6f, 0.4f, 0.4f});
  blade->AddComponent<WeaponCollider>();
  WeaponHandler* handler = MakeHolder();
  handler->SetWeapon(prefab);
  Character* enemy = MakeEnemy("Enemy", {0, 0, 3});
  // MakeEnemy sets 1000, which this impulse could not overcome; with 5 the weapon's 8 is enough to
  // knock the enemy over.
  enemy->fallForce = 5.0f;
  Step(5);
  enemy->body->SetVelocity({0, 0, -4});  // walks into the blade
  for (int i = 0; i < 60 && !enemy->Fallen; ++i) Step(1);
  EXPECT_TRUE(enemy->Fallen) << "a shove above its fall force knocks it over";
  // Read right after the step in which the enemy fell, while the shove is still waiting to be
  // applied. At the default mass of 1 an impulse of 8 is a velocity change of 8, hence the limit
  // just below it.
  EXPECT_GT(enemy->body->PendingVelocityChange(DT).z, 7.9f) << "the weapon's impulse, away from it";
}

}  // namespace
