/*
 * Builds a repeatable physics and AI scene and plays it one fixed-length frame at a time, timing
 * the physics inside it. The constructor lays out the level, bakes navigation from it, then adds
 * the player, the enemies and the projectiles, and last collects the bodies that the timed physics
 * system reads through a pointer. Each frame steers projectiles and player first, clears the
 * timers, then runs the loop, which calls back into the physics system for as many fixed steps as
 * are due. Nothing here draws random numbers; the closing hash lets two runs be compared.
 */
#include "bench/frame/EnemyCrowdScene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/actors/AI.h"
#include "game/actors/AIManager.h"
#include "game/actors/Character.h"
#include "game/actors/Player.h"
#include "game/weapons/Projectile.h"

namespace FrameBench {
namespace {

// Half of the 64-unit floor built below, four platforms of 16 units a side.
constexpr float ARENA_HALF = 32.0f;
// Inside the ring of pillars, which stand 18 units from the centre, so the player's path does not
// meet them.
constexpr float PLAYER_CIRCLE = 12.0f;
constexpr float SPACING = 1.3f;
constexpr float CLEAR_AROUND_PLAYER = 6.0f;

// Designer fields set before the node first activates, as a template copy has them.
Character* MakeCharacter(Scene& scene, const std::string& name, Vector3 at, int layer, float radius, float height,
                         float mass) {
  // The node is returned inactive; the caller finishes the setup and then activates it.
  Node* n = scene.CreateNode(name);
  n->SetActive(false);
  n->SetLayer(layer);
  n->transform.SetPosition(at);
  auto* body = n->AddComponent<RigidBody>();
  body->SetMass(mass);
  auto* capsule = n->AddComponent<CapsuleCollider>();
  capsule->SetRadius(radius);
  capsule->SetHeight(height);
  // Raised by half the height, so the node's origin is at the feet: a 1.4 high capsule is centred
  // at 0.7.
  capsule->SetCenter({0.0f, height * 0.5f, 0.0f});
  auto* c = n->AddComponent<Character>();
  c->body = body;
  c->collider = capsule;
  return c;
}

// Tests the ground plane only, with each box grown by margin on all sides: a 2-wide pillar with
// margin 0.6 blocks points less than 1.6 from its centre on both axes.
bool InsideAny(const std::vector<Box>& boxes, Vector3 p, float margin) {
  for (const Box& b : boxes) {
    if (b.center.y < 0.0f) continue;  // floors
    if (std::fabs(p.x - b.center.x) < b.size.x * 0.5f + margin && std::fabs(p.z - b.center.z) < b.size.z * 0.5f + margin)
      return true;
  }
  return false;
}

}  // namespace

EnemyCrowdScene::EnemyCrowdScene(int enemyCount, int projectileCount) {
  Time::Reset();
  // These numbers must agree with the layers given to the nodes below: 9 for the player, 10 for
  // enemies, 14 for projectiles.
  Layers::SetName(8, "PlayerWall");
  Layers::SetName(9, "Player");
  Layers::SetName(10, "Enemy");
  Layers::SetName(14, "Projectile");
  scene_ = std::make_unique<Scene>();
  loop_ = std::make_unique<FrameLoop>(*scene_);
  loop_->ConfigureFixedStep(FIXED_STEP, 8);
  world_ = std::make_unique<PhysicsWorld>(*scene_);
  physics_.world = world_.get();
  // Points at the member vector, which is still empty here and is filled at the end of the
  // constructor; no frame may run before that.
  physics_.bodies = &allBodies_;
  loop_->AddSystem(physics_);
  nav_ = std::make_unique<NavigationSystem>();
  def_.deathY = -10.0f;

  // A 4 x 4 floor of 16-unit platforms and eight pillars the crowd must walk round.
  for (int x = 0; x < 4; ++x) {
    for (int z = 0; z < 4; ++z) {
      // Centres run from -24 to 24, so the platforms cover -32 to 32 on both axes, and their tops
      // lie at y 0.
      boxes_.push_back({{-24.0f + 16.0f * static_cast<float>(x), -0.5f, -24.0f + 16.0f * static_cast<float>(z)}, {16, 1, 16}});
    }
  }
  for (int i = 0; i < 8; ++i) {
    // An eighth of a turn per pillar.
    const float a = static_cast<float>(i) * 0.785398f;
    boxes_.push_back({{std::cos(a) * 18.0f, 1.5f, std::sin(a) * 18.0f}, {2, 3, 2}});
  }
  Node* level = scene_->CreateNode("Level");
  for (const Box& b : boxes_) {
    Node* n = scene_->CreateNode("Box", level);
    n->transform.SetPosition(b.center);
    n->AddComponent<BoxCollider>()->SetSize(b.size);
  }
  // Baked from the level node alone, after its colliders exist, so characters do not become part
  // of the mesh.
  nav_->BuildFromColliders(0, *level);

  manager_ = scene_->CreateNode("AIManager")->AddComponent<AIManager>();

  Character* hero = MakeCharacter(*scene_, "Player", {PLAYER_CIRCLE, 0, 0}, 9, 0.38f, 1.6f, 50.0f);
  hero->maxSpeed = 6.0f;
  hero->maxAccel = 0.9f;
  hero->moveDrag = 2.0f;
  hero->fallForce = 1e6f;
  player_ = hero->node().AddComponent<Player>();
  player_->charac = hero;
  hero->node().SetActive(true);
  hero->Setup(def_);
  hero->CanMove = true;
  playerBody_ = hero->body.Get();

  // A square grid round the arena's centre, skipping the pillars and the player's spot.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(enemyCount) * 1.25f))) + 2;
  int made = 0;
  // Ends when the grid is used up as well, so the size of enemyBodies_, not enemyCount, is the
  // number really made.
  for (int i = 0; i < side * side && made < enemyCount; ++i) {
    const Vector3 p{(static_cast<float>(i % side) - 0.5f * static_cast<float>(side)) * SPACING, 0.05f,
                    (static_cast<float>(i / side) - 0.5f * static_cast<float>(side)) * SPACING};
    if (std::fabs(p.x) > ARENA_HALF - 1.0f || std::fabs(p.z) > ARENA_HALF - 1.0f) continue;
    if (InsideAny(boxes_, p, 0.6f) || Vector3::Distance(p, {PLAYER_CIRCLE, 0, 0}) < CLEAR_AROUND_PLAYER) continue;
    Character* c = MakeCharacter(*scene_, "Enemy", p, 10, ENEMY_RADIUS, ENEMY_HEIGHT, ENEMY_MASS);
    // The light enemy's tuning.
    c->maxSpeed = 5.2f;
    c->maxAccel = 0.8f;
    c->moveDrag = 2.0f;
    c->maxRotation = 720.0f;
    c->fallForce = 6.0f;
    c->fallenDuration = 1.6f;
    auto* ai = c->node().AddComponent<AI>();
    // Far larger than the arena's diagonal of about 91 units, so distance does not keep an enemy
    // from noticing the player.
    ai->activateRadius = 1000.0f;
    ai->pathUpdateDelay = 0.8f;
    c->node().SetActive(true);
    ai->Setup(def_, player_);
    c->CanMove = true;
    enemyBodies_.push_back(c->body.Get());
    ++made;
  }
  // Projectiles start on a ring and cross the arena through the crowd, each on its own chord.
  for (int i = 0; i < projectileCount; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(std::max(1, projectileCount));
    Node* n = scene_->CreateNode("Projectile");
    n->SetActive(false);
    n->SetLayer(14);
    n->transform.SetPosition({std::cos(a) * (ARENA_HALF - 2.0f), 0.8f, std::sin(a) * (ARENA_HALF - 2.0f)});
    auto* sphere = n->AddComponent<SphereCollider>();
    sphere->SetRadius(0.3f);
    sphere->SetTrigger(true);
    auto* p = n->AddComponent<Projectile>();
    p->collider = sphere;
    p->speed = 4.0f;
    n->SetActive(true);
    // Captures this, and physics_ also points into this object, so the scene must stay at one
    // address; its unique_ptr members already rule out copying.
    p->onHit.Subscribe([this](Collider*) { ++projectileHits_; });
    // Half a turn from its start would lead straight through the centre; the sine term swings that
    // by up to 0.4 radians. Projectile 0 crosses the centre, projectile 1 aims about 0.34 off it.
    const float b = a + 3.14159265f + 0.4f * std::sin(static_cast<float>(i));
    p->Launch({std::cos(b), 0.0f, std::sin(b)});
    projectiles_.push_back(p);
  }
  allBodies_ = enemyBodies_;
  allBodies_.push_back(playerBody_);
  // FixedStep writes by index and never grows the vector, so it needs one slot per body, in the
  // order of allBodies_.
  physics_.before.resize(allBodies_.size());
}

EnemyCrowdScene::~EnemyCrowdScene() {
  // As the test fixtures do: the systems go before the scene that holds their components.
  nav_.reset();
  world_.reset();
  loop_.reset();
  scene_.reset();
  // The names are set through static calls and would otherwise outlive this scene.
  Layers::ResetNames();
}

int EnemyCrowdScene::LiveProjectiles() const {
  return static_cast<int>(std::count_if(projectiles_.begin(), projectiles_.end(), [](const Projectile* p) { return !p->disabled; }));
}

void EnemyCrowdScene::Frame() {
  // Projectiles leaving the arena turn back: they stay live and in the crowd.
  for (Projectile* p : projectiles_) {
    const Vector3 at = p->transform().Position();
    if (std::fabs(at.x) > ARENA_HALF - 1.0f || std::fabs(at.z) > ARENA_HALF - 1.0f) {
      // Turns only while still heading outwards. Without the test, a projectile that needs more
      // than one frame to get back inside would flip every frame and stay stuck at the edge.
      if (Vector3::Dot(p->speedVect, at) > 0.0f) p->speedVect = p->speedVect * -1.0f;
    }
  }
  // The player runs round the arena's centre: tangent to its circle, pulled back onto it.
  Character& hero = *player_->charac;
  const Vector3 p = hero.transform().Position();
  const Vector3 out = Vector3{p.x, 0.0f, p.z};
  const float r = out.Magnitude();
  // At the very centre there is no radial direction, so the last movement is kept.
  if (r > 1e-3f) {
    const Vector3 radial = out / r;
    // At 14 units out the pull is (12 - 14) * 0.3 = -0.6 along the radius against 1 along the
    // tangent, so the player curves inwards; on the circle itself the pull is zero.
    Vector3 dir = Vector3{-radial.z, 0.0f, radial.x} + radial * ((PLAYER_CIRCLE - r) * 0.3f);
    dir = dir.Normalized();
    hero.Moving = true;
    hero.movement = {dir.x, dir.z};
  }
  // The steps of a frame add to these, so they start from zero. A frame is shorter than a fixed
  // step, about five steps to six frames, so some frames have none; the recorded states then stay
  // from an earlier step, and captured tells the two cases apart.
  physics_.frameMs = physics_.captureMs = physics_.bulletMs = 0.0;
  physics_.captured = false;
  loop_->Frame(FRAME);
  ++frame_;
}

void TimedPhysics::FixedStep(float dt) {
  using Clock = std::chrono::steady_clock;
  if (!captured) {
    const auto c0 = Clock::now();
    // As the layer's step hands them over: drag first, then the pushes of the step.
    for (std::size_t i = 0; i < bodies->size(); ++i) {
      const RigidBody& b = *(*bodies)[i];
      // Drag 2 over 0.02 s keeps 0.96 of the velocity; the clamp stops a large drag from reversing
      // it.
      const float keep = std::max(0.0f, 1.0f - b.Drag() * dt);
      before[i] = {b.Position(), b.Velocity() * keep + b.PendingVelocityChange(dt), b.IsSleeping()};
    }
    captured = true;
    // Timed apart from the step, so the benchmark can subtract its own recording from the frame
    // time.
    captureMs += std::chrono::duration<double, std::milli>(Clock::now() - c0).count();
  }
  const auto t0 = Clock::now();
  world->FixedStep(dt);
  frameMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  // The whole of Bullet's step, its passes over every body before and after the tick included.
  bulletMs += world->LastNativeStepSeconds() * 1000.0;
}

int EnemyCrowdScene::AwakeEnemies() const {
  int n = 0;
  // Counts from the manager's list, so an enemy must be activated and not dead to be included.
  for (AI* ai : manager_->Ais()) n += ai->Activated() && !ai->Charac()->Dead ? 1 : 0;
  return n;
}

float EnemyCrowdScene::MeanDistanceToPlayer() const {
  if (enemyBodies_.empty()) return 0.0f;
  const Vector3 hero = playerBody_->Position();
  double sum = 0.0;
  for (const RigidBody* b : enemyBodies_) sum += Vector3::Distance(b->Position(), hero);
  return static_cast<float>(sum / static_cast<double>(enemyBodies_.size()));
}

unsigned long long EnemyCrowdScene::StateHash() const {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](Vector3 v) {
    for (float f : {v.x, v.y, v.z}) {
      std::uint32_t bits = 0;
      // Hashes the exact bits, so even 0.0 and -0.0 differ. The shifts below take the low byte
      // first, whatever the machine's byte order.
      std::memcpy(&bits, &f, sizeof bits);
      for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xffu;
        h *= 1099511628211ull;
      }
    }
  };
  // The order of the bodies and projectiles affects the result, so hashes compare only between
  // scenes built in the same order.
  for (const RigidBody* b : allBodies_) {
    mix(b->Position());
    mix(b->Velocity());
  }
  for (const Projectile* p : projectiles_) mix(p->transform().Position());
  return h;
}

}  // namespace FrameBench
