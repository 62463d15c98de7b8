/*
 * Plays the game as one finger would: each update looks at the scene, lets the brain decide on
 * that view and turns the decision into touches. Looking fills `view_` from the screens, the
 * weapon, the enemies, the followers and the ground, and the later parts of a look read what the
 * earlier ones stored, such as the player's position, the floor height and the attack's figures. A
 * decision to walk is steered along a navigation path, then bent around obstacles, holes and trap
 * buttons before the finger is dragged that way. Counters kept between frames time the taps, the
 * replanning and the ways out when the player is stuck.
 */
#include "tools/autoplay/AutoplayBot.h"

#include <array>
#include <cmath>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/AI.h"
#include "game/actors/Character.h"
#include "game/actors/Follower.h"
#include "game/actors/TrapTrigger.h"
#include "game/weapons/ProjectileExplosive.h"
#include "game/weapons/ProjectileLauncher.h"
#include "game/weapons/ShockWaveAttack.h"
#include "game/weapons/Tornado.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponBlowAttack.h"
#include "game/weapons/WeaponHandler.h"
#include "game/actors/Player.h"
#include "game/level/CoreController.h"
#include "engine/ui/RectTransform.h"
#include "game/app/AppController.h"
#include "game/ui/framework/UIUtils.h"
#include "game/meta/MissionsController.h"
#include "game/ui/screens/UIMainMenu.h"
#include "game/ui/screens/UIMissionsList.h"

namespace {

Vector2 Ground(Vector3 p) { return {p.x, p.z}; }

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

void AutoplayBot::UseInput(InputSystem& input) { touches_ = std::make_unique<ScriptedTouches>(input); }

// The input given here is the one used, whatever `InputSystem::Current()` is.
AutoplayBot* AutoplayBot::AddTo(Scene& scene, InputSystem& input) {
  AutoplayBot* bot = scene.CreateNode("Autoplay")->AddComponent<AutoplayBot>();
  bot->UseInput(input);
  return bot;
}

void AutoplayBot::Start() {
  // A bot that was handed no input takes the current one; with neither, `Update` does nothing.
  if (!touches_ && InputSystem::Current()) touches_ = std::make_unique<ScriptedTouches>(*InputSystem::Current());
  agent_ = node().GetComponent<NavMeshAgent>();
  if (!agent_) agent_ = node().AddComponent<NavMeshAgent>();
  FindScene();
  // Room for the largest crowds and runs, so that looking in play allocates nothing.
  constexpr std::size_t CROWD = 256, RUN = 64;
  enemies_.reserve(CROWD);
  plans_.reserve(CROWD);
  followers_.reserve(RUN);
  found_.reserve(RUN);
  runFollowers_.reserve(RUN);
  buttons_.reserve(RUN);
  triggers_.reserve(RUN);
}

void AutoplayBot::FindScene() {
  Scene* scene = node().GetScene();
  if (!scene) return;
  // A `core` assigned beforehand is kept, as the tests on small levels do.
  if (!core) core = scene->Root().GetComponentInChildren<CoreController>(true);
  if (!mainMenu) mainMenu = scene->Root().GetComponentInChildren<UIMainMenu>(true);
}

void AutoplayBot::Update() {
  if (!touches_) return;
  // Something covers the play area during a level (an interstitial): a finger down there
  // does nothing, so it lifts and waits, and touches again once the screen is clear.
  const Vector2 rest{restPoint.x * static_cast<float>(Screen::width), restPoint.y * static_cast<float>(Screen::height)};
  CoreController* c = core.Get();
  if (c && c->GameStateMachine.CurrentState == &c->GS_STARTED && Toolkit::UIUtils::IsInputBlocked(rest)) {
    intent_ = BotIntent{};
    Act(Vector2::Zero());
    return;
  }
  Look();
  intent_ = brain.Decide(view_);
  // Goes before steering, which reads the slide this may start.
  WatchEdgeHold();
  // Steering uses up detour and slide frames, so it runs only while the finger is held.
  Act(intent_.kind == BotIntent::Kind::HOLD ? Steer(intent_) : Vector2::Zero());
}

// Answers true once after `limit` calls in a row within half a unit of `from`, then counts afresh:
// with a limit of 3 a standing player gives false, false, true, and again. Pacing to and fro
// inside that half unit counts as standing; only leaving it moves the anchor.
bool AutoplayBot::StuckWatch::Stuck(Vector2 at, int limit) {
  if (Length(at - from) > 0.5f) {
    from = at;
    frames = 0;
    return false;
  }
  if (++frames < limit) return false;
  frames = 0;
  return true;
}

// Counts only frames spent holding away from an edge. When that gets nowhere, `Steer` slides along
// the edge for `detourFrames` instead, and the side flips each time, so a second try goes the
// other way.
void AutoplayBot::WatchEdgeHold() {
  if (intent_.goal != BotIntent::Goal::EDGE) {
    edgeStuck_.frames = 0;
    return;
  }
  if (edgeStuck_.Stuck(view_.player, stuckFrames)) {
    edgeSlideLeft_ = detourFrames;
    edgeSlideSide_ = -edgeSlideSide_;
  }
}

// Builds the view from scratch, asking in order: a tap still under way, an end screen, the menu,
// then play. An early return leaves everything but the phase as reset, so nothing from the last
// frame lingers in the view.
void AutoplayBot::Look() {
  view_ = BotView{};
  CoreController* c = core.Get();
  UIMainMenu* menu = mainMenu.Get();
  Player* player = c ? c->CurrentPlayer.Get() : nullptr;
  Character* hero = player ? player->charac.Get() : nullptr;
  const Vector2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  if (tapFramesLeft_ > 0) {
    // Second frame of an end screen tap: the phase stays MENU and `tapAt_` stays put, so `Act` can
    // lift the finger it put down the frame before.
    --tapFramesLeft_;
    view_.phase = BotView::Phase::MENU;
    return;
  }
  tapAt_ = screen * 0.5f;
  bool tap = false;
  if (Scene* scene = node().GetScene(); scene && endScreens.Look(*scene, tapAt_, tap)) {
    if (tap) {
      tapFramesLeft_ = 1;
      view_.phase = BotView::Phase::MENU;
    }
    return;
  }
  // A menu still on screen (its hide clip playing) takes the touches: wait until it has gone.
  if (c && menu && menu->IsShown()) {
    // Taps are offered only in the warmup state; in any other the menu is left to go away.
    if (c->GameStateMachine.CurrentState != &c->GS_WARMUP) return;
    // A moment between taps, as a person's eye and finger take.
    if (menuWait_ > 0) {
      --menuWait_;
      return;
    }
    if (MenuTap(*menu, tapAt_)) {
      view_.phase = BotView::Phase::MENU;
      // The next 20 looks at the menu return before `MenuTap`.
      menuWait_ = 20;
    }
    return;
  }
  if (!c || !hero || hero->Dead || c->GameStateMachine.CurrentState != &c->GS_STARTED) return;
  view_.phase = BotView::Phase::PLAYING;
  // Reaching play ends the visit to the menu, so the next one may buy and open the missions once
  // more.
  boughtThisVisit_ = false;
  missionsVisited_ = false;
  player_ = hero->transform().Position();
  view_.player = Ground(player_);
  Vector3 forward = hero->transform().Forward();
  Vector2 facing = Ground(forward);
  // A forward pointing straight up or down has no ground direction; the view then keeps its
  // default facing.
  if (Length(facing) > 1e-4f) view_.facing = facing / Length(facing);
  view_.playerReady = !hero->Fallen && !hero->Spawning;

  enemies_.clear();
  followers_.clear();
  if (PhysicsWorld* world = PhysicsWorld::Current()) {
    static const uint32_t ground = LayerMask::GetMask({"Default"});
    RaycastHit hit;
    // Starting half a unit up, the ray finds ground down to 3.5 below the player. On a miss
    // `floorY_` keeps the last height found.
    if (world->Raycast(player_ + Vector3::Up() * 0.5f, Vector3::Down(), hit, 4.0f, ground,
                       QueryTriggerInteraction::IGNORE)) {
      floorY_ = hit.point.y;
    }
  }
  // Has to come before the enemies: whether one can be pushed depends on the cone and the attack
  // figures set here.
  LookAtWeapon(*c, *hero);
  LookAtEnemies(*c);
  view_.enemies = enemies_;

  Section* section = c->CurrentSection();
  if (section) LookForFollowers(*c, *section);
  view_.followers = followers_;
  SectionTransition* next = section ? section->endTransition.Get() : nullptr;
  Node* target = next ? next->target.Get() : nullptr;
  if (target && target->ActiveInHierarchy()) {
    view_.finishOpen = true;
    view_.finish = Ground(target->transform.Position());
  }
  view_.edgeAway = EdgeAway(player_);
  view_.dodge = Dodge();
}

// Gives the middle of the element on screen, halfway between two opposite corners: (100, 200) and
// (300, 260) give (200, 230). An element that is hidden or has no rectangle answers false and
// leaves `at` alone.
bool AutoplayBot::Centre(const Node& element, Vector2& at) {
  const auto* rect = element.GetComponent<RectTransform>();
  if (!rect || !element.ActiveInHierarchy()) return false;
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  at = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  return true;
}

// True means the missions take this frame and `MenuTap` must go no further; `tapped` tells whether
// there is also a place to tap. True without `tapped` means wait.
bool AutoplayBot::MissionsTap(UIMainMenu& menu, Vector2& at, bool& tapped) {
  auto* list = dynamic_cast<UIMissionsList*>(menu.missionsPopup.Get());
  if (!list) return false;
  if (list->IsShown()) {
    ::Button* claim = list->claimButton.Get();
    ::Button* close = list->closeButton.Get();
    // While the claim button shows it comes first; the list is closed once the button has gone.
    if (claim && claim->node().ActiveInHierarchy()) {
      const Toolkit::UIIncrementableCounter* shown = list->rewards.Get();
      Log::Info("Autoplay: claim the missions (" + std::to_string(shown ? shown->CurrentValue() : 0) + " coins)");
      tapped = Centre(claim->node(), at);
    } else {
      Log::Info("Autoplay: close the missions");
      tapped = close && Centre(close->node(), at);
    }
    return true;
  }
  // Once a visit, when the button's badge calls for a mission done (a badge for a new batch
  // alone is left for later: there is nothing to take).
  Node* badge = menu.missionsNotif.Get();
  ::Button* open = menu.missionsButton.Get();
  AppController* app = menu.appController.Get();
  MissionsController* missions = app ? app->missionsController.Get() : nullptr;
  if (missionsVisited_ || !badge || !badge->ActiveInHierarchy() || !open || !missions ||
      !missions->HasAnyMissionComplete()) {
    return false;
  }
  // The wheel's popup, still playing its hide clip, would take the tap for the level's start.
  if (UIWeaponChoice* wheel = menu.weaponChoice.Get(); wheel && wheel->IsShown()) return true;
  missionsVisited_ = true;
  Log::Info("Autoplay: open the missions");
  tapped = Centre(open->node(), at);
  return true;
}

// Picks one tap in a fixed order: the rewards popup, the missions, one upgrade, then play. False
// means there is nothing to tap yet, and `Look` asks again the next frame.
bool AutoplayBot::MenuTap(UIMainMenu& menu, Vector2& at) {
  bool tapped = false;
  if (UIRewardsPopup* popup = menu.rewardsPopup.Get(); popup && popup->IsBusy()) {
    Node* collect = popup->collectBtn.Get();
    // A busy popup holds back the rest of the menu, and once collected it gets no second tap.
    return !popup->collected && collect && Centre(*collect, at);
  }
  if (menu.isWheelTurning) return false;
  if (MissionsTap(menu, at, tapped)) return tapped;
  // The cheapest ready upgrade that costs currency (free offers cost a video).
  UIUpgradeButton* cheapest = nullptr;
  int64_t cheapestCost = 0;
  AppController* app = menu.appController.Get();
  for (const Ref<UIUpgradeButton>& ref : menu.upgrades) {
    UIUpgradeButton* b = ref.Get();
    if (!b || !b->IsReady() || !b->node().ActiveInHierarchy() || !app || app->IsUpgradeFree(b->type)) continue;
    const BaseLevelHandler* h = app->CurrentLevelsHandler.GetLevel(b->type);
    const int64_t cost = h ? app->GetLevelCost(*h).count : 0;
    // Only a lower cost replaces the choice, so of two upgrades at 50 the first in the menu's list
    // is bought.
    if (!cheapest || cost < cheapestCost) {
      cheapest = b;
      cheapestCost = cost;
    }
  }
  // One purchase a visit; after it the next tap goes to play, even if more upgrades are ready.
  if (cheapest && !boughtThisVisit_) {
    boughtThisVisit_ = true;
    return Centre(cheapest->node(), at);
  }
  ::Button* play = menu.playButton.Get();
  return play && Centre(play->node(), at);
}

// Looks for ground at `offset` from a point, where the offset's y runs along the world's z. The
// ray starts half a unit up and is 3 long, so a floor up to 2.5 below still counts and a deeper
// one is a hole. Without a physics world the answer is true, and no hole is ever seen.
bool AutoplayBot::GroundAt(Vector3 player, Vector2 offset) const {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return true;
  static const uint32_t mask = LayerMask::GetMask({"Default", "PlayerWall"});
  RaycastHit hit;
  // Trigger volumes (targets, pickups) are not ground.
  return world->Raycast({player.x + offset.x, player.y + 0.5f, player.z + offset.y}, Vector3::Down(), hit, 3.0f, mask,
                        QueryTriggerInteraction::IGNORE);
}

void AutoplayBot::LookAtWeapon(CoreController& c, Character& hero) {
  view_.feverReady = c.FeverRatio() >= 1.0f;
  WeaponHandler* handler = WeaponHandler::Of(hero);
  Weapon* weapon = handler ? handler->weapon.Get() : nullptr;
  // Without a weapon the cone keeps the reset view's values, and `weaponReady` keeps the brain
  // from counting on an attack.
  if (!weapon) {
    view_.weaponReady = false;
    return;
  }
  view_.weaponReady = weapon->CanAttack();
  // A full fever bar switches to the fire attack, so the cone and push figures must come from that
  // one.
  WeaponAttackBase* attack = view_.feverReady ? weapon->fireAttackBehaviour.Get() : weapon->attackBehaviour.Get();
  // Cleared first: an attack of no known kind then has a push distance of 0.
  blowSpeed_ = 0.0f;
  attackKind_ = AttackKind::BLOW;
  if (attack && LookAtRangedAttack(*attack)) return;
  if (auto* blow = dynamic_cast<WeaponBlowAttack*>(attack)) {
    blowSpeed_ = blow->blowSpeed;
    blowLength_ = blow->maxBlowDist;
    blowFrom_ = Ground(blow->transform().Position());
    // The blow's capsule, seen as a cone: its length, and its radius at half the length.
    view_.coneRange = blow->maxBlowDist + 0.5f;
    // With a radius of 1 and a length of 4 this is the angle of 1 over 2, about 26.6 degrees.
    view_.coneHalfAngleDeg = std::atan2(blow->blowRadius, blow->maxBlowDist * 0.5f) * 57.29578f;
  }
}

// Answers the sideways step off the path of the first projectile found heading close by the
// player, or zero when there is none.
Vector2 AutoplayBot::Dodge() {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return {};
  static const uint32_t shots = LayerMask::GetMask({"Projectile"});
  const int n = world->OverlapSphere(player_, dodgeRadius, std::span<Collider*>(shots_), shots,
                                     QueryTriggerInteraction::COLLIDE);
  for (int i = 0; i < n; ++i) {
    const Projectile* p = shots_[static_cast<std::size_t>(i)]->node().GetComponent<Projectile>();
    if (!p || p->disabled) continue;
    const Vector2 v = Ground(p->speedVect);
    const float speed = Length(v);
    // A shot that hardly moves has no course to step off.
    if (speed < 1e-3f) continue;
    const Vector2 dir = v / speed;
    const Vector2 rel = view_.player - Ground(p->transform().Position());
    if (rel.x * dir.x + rel.y * dir.y <= 0.0f) continue;  // going away
    // For a shot flying along (0, 1) with the player at (0.3, 2) from it, this is 0.3 and the step
    // is (1, 0), further to the same side.
    const float side = rel.x * dir.y - rel.y * dir.x;    // signed distance from the line
    if (std::fabs(side) > dodgeWidth) continue;
    // Step off the line on the side the player already leans to.
    const Vector2 out = side >= 0.0f ? Vector2{dir.y, -dir.x} : Vector2{-dir.y, dir.x};
    return out;
  }
  return {};
}

// Recognises attacks that blast or shoot and sets their cone and push figures. False sends the
// caller on to try the attack as a blow.
bool AutoplayBot::LookAtRangedAttack(WeaponAttackBase& attack) {
  if (const auto* wave = attack.node().GetComponent<ShockWaveAttack>()) {
    const Explosion* e = wave->explosion.Get();
    if (!e) return false;
    attackKind_ = AttackKind::BLAST_AROUND;
    blowSpeed_ = e->explosionForce;
    blowLength_ = e->explosionRadius;
    blowFrom_ = Ground(e->transform().Position());
    // Fire once it stands well inside the blast, whichever side of the player.
    view_.coneRange = e->explosionRadius * 0.8f;
    // Half an angle of 180 degrees covers the full circle.
    view_.coneHalfAngleDeg = 180.0f;
    return true;
  }
  const auto* launcher = attack.node().GetComponent<ProjectileLauncher>();
  const Projectile* p = launcher ? launcher->projectilePrefab.Get() : nullptr;
  if (!p) return false;
  // A projectile flies speed * life; the bot fires at what its first stretch reaches.
  const float flight = p->maxDuration > 0.0f ? p->speed * p->maxDuration : 12.0f;
  view_.coneRange = std::min(flight * 0.8f, 9.0f);
  // Several launch directions spread the shots, so the cone opens 25 degrees wider to each side.
  const float fan = launcher->directions.size() > 1 ? 25.0f : 0.0f;
  if (p->node().GetComponent<Tornado>()) {
    // No force or length is needed: `Pushable` accepts any enemy for this kind.
    attackKind_ = AttackKind::CATCH;
    view_.coneHalfAngleDeg = fan + 10.0f;
    return true;
  }
  const auto* bomb = p->node().GetComponent<ProjectileExplosive>();
  const Explosion* e = bomb ? bomb->explosion.Get() : nullptr;
  if (!e) return false;
  attackKind_ = AttackKind::BLAST_AHEAD;
  blowSpeed_ = e->explosionForce;
  blowLength_ = e->explosionRadius;
  view_.coneHalfAngleDeg = fan + 12.0f;
  return true;
}

// Tells whether an attack now would be worth it, mostly by whether the push carries the enemy over
// a drop. `reachMargin` shortens the estimated push, so a drop that is only just in reach does not
// count. For a blow or a blast ahead, an enemy close enough is attacked even with no drop behind
// it.
bool AutoplayBot::Pushable(const Character& enemy, Vector2 at, float y) const {
  switch (attackKind_) {
    case AttackKind::CATCH:
      return true;  // caught is dead
    case AttackKind::BLAST_AHEAD:
      // The bomb bursts on the first enemy it meets and throws it on along the flight.
      return DropsBeyond(at, y, view_.facing, PushDistance(enemy, blowLength_ * 0.25f) - reachMargin) ||
             Length(at - view_.player) < closeRange * 2.0f;
    case AttackKind::BLAST_AROUND: {
      const Vector2 away = at - blowFrom_;
      const float d = Length(away);
      // An enemy on the centre of the blast has no direction to be thrown in.
      if (d < 1e-3f) return false;
      return DropsBeyond(at, y, away / d, PushDistance(enemy, d) - reachMargin);
    }
    case AttackKind::BLOW:
      break;
  }
  const float reach = PushDistance(enemy, Length(at - blowFrom_)) - reachMargin;
  return DropsBeyond(at, y, view_.facing, reach) || Length(at - view_.player) < closeRange;
}

// Lists the living enemies that still have ground below them, each with the spot to attack it from
// and whether a push would pay off now.
void AutoplayBot::LookAtEnemies(CoreController& c) {
  // Finding a drop can take up to 48 rays for one enemy, so plans are renewed only every
  // `enemyPlanFrames` looks. An enemy seen for the first time is planned at once.
  const bool replan = ++sinceEnemyPlan_ >= enemyPlanFrames;
  if (replan) sinceEnemyPlan_ = 0;
  for (const Ref<AI>& ref : c.CurrentAIs) {
    AI* ai = ref.Get();
    Character* body = ai ? ai->Charac() : nullptr;
    if (!body || body->Dead) continue;
    Vector3 p = body->transform().Position();
    // One already falling off the level needs no more pushing. Its height alone does not
    // tell: the player may stand on a block above the floor the enemies walk on.
    if (p.y < floorY_ - 2.0f || !GroundAt(p, {})) continue;
    Vector2 at = Ground(p);
    EnemyPlan* plan = nullptr;
    for (EnemyPlan& known : plans_) {
      if (known.ai.Get() == ai) plan = &known;
    }
    const bool fresh = !plan;
    if (fresh) {
      plans_.push_back(EnemyPlan{ref, at});
      plan = &plans_.back();
    }
    if (replan || fresh) {
      Vector2 drop = NearestDrop(at, p.y);
      // The spot lies across the enemy from the drop, so that walking at the enemy faces the drop.
      // For an enemy at (2, 0), a drop towards (1, 0) and a `standOff` of 2 it is (0, 0).
      Vector2 spot = at - drop * standOff;
      // With no drop near, or no ground at the spot, the bot heads for the enemy itself.
      plan->spot = Length(drop) > 0.0f && GroundAt({spot.x, p.y, spot.y}, {}) ? spot : at;
    }
    BotEnemy seen{at, plan->spot, false};
    // Outside the cone `pushable` stays false and the rays of `Pushable` are saved.
    if (AutoplayBrain::InCone(view_.player, view_.facing, at, view_.coneRange, view_.coneHalfAngleDeg)) {
      seen.pushable = Pushable(*body, at, p.y);
    }
    enemies_.push_back(seen);
  }
  // Forget the plans of enemies gone from the section.
  std::erase_if(plans_, [](const EnemyPlan& plan) {
    const AI* ai = plan.ai.Get();
    return !ai || !ai->Charac() || ai->Charac()->Dead;
  });
}

// Probes eight directions, 45 degrees apart, in steps of one unit up to 6, and answers the
// direction of the nearest hole, or zero when there is none.
Vector2 AutoplayBot::NearestDrop(Vector2 at, float y) const {
  constexpr int DIRECTIONS = 8;
  constexpr int STEPS = 6;
  Vector2 best{};
  int bestStep = STEPS + 1;
  for (int i = 0; i < DIRECTIONS; ++i) {
    float a = static_cast<float>(i) * 6.2831853f / DIRECTIONS;
    Vector2 dir{std::cos(a), std::sin(a)};
    // Stops short of the best step so far: after a hole at 4, later directions are probed only
    // from 1 to 3, and a tie keeps the earlier one.
    for (int step = 1; step < bestStep; ++step) {
      if (!GroundAt({at.x, y, at.y}, dir * static_cast<float>(step))) {
        best = dir;
        bestStep = step;
        break;
      }
    }
  }
  return best;
}

// Probes every half unit along the push, so a reach below 0.5, negative ones included, finds
// nothing.
bool AutoplayBot::DropsBeyond(Vector2 at, float y, Vector2 facing, float reach) const {
  for (float d = 0.5f; d <= reach; d += 0.5f) {
    if (!GroundAt({at.x, y, at.y}, facing * d)) return true;
  }
  return false;
}

// Estimates how far a push carries the enemy by stepping its speed at the physics time step until
// it has all but stopped, for 500 steps at most.
float AutoplayBot::PushDistance(const Character& enemy, float fromBlow) const {
  const RigidBody* body = enemy.body.Get();
  if (!body || blowLength_ <= 0.0f) return 0.0f;
  // The push weakens evenly with distance: a speed of 10 over a length of 4 leaves 7.5 at distance
  // 1. Past the full length it is negative, so the loop never runs and the answer is 0.
  float v = blowSpeed_ * (1.0f - fromBlow / blowLength_);
  const float dt = Time::fixedDeltaTime;
  // Kept from going below zero, so that strong drag stops the body and does not turn it round.
  const float keep = std::max(0.0f, 1.0f - body->Drag() * dt);
  // A blast knocks it over: then only its drag brakes it, not its legs.
  const bool knockedOver = attackKind_ == AttackKind::BLAST_AHEAD || attackKind_ == AttackKind::BLAST_AROUND;
  const float legs = knockedOver ? 0.0f : enemy.maxAccel;
  float travelled = 0.0f;
  // Each step its drag and its legs, at their full acceleration, brake it.
  for (int step = 0; step < 500 && v > 0.01f; ++step) {
    travelled += v * dt;
    // `legs` comes off the speed once a step, unscaled by the step's time: with no drag and legs
    // of 0.5, a speed of 10 becomes 9.5.
    v = v * keep - legs;
  }
  return travelled;
}

// Gathers the run's followers and trap buttons once for each new player, then reports the
// followers still waiting inside the current section.
void AutoplayBot::LookForFollowers(CoreController& c, const Section& section) {
  if (seenPlayer_.Get() != c.CurrentPlayer.Get()) {
    // A new run: its followers were all placed while it was built.
    seenPlayer_ = c.CurrentPlayer;
    runFollowers_.clear();
    found_.clear();
    if (Node* cont = c.dynamicCont.Get()) cont->GetComponentsInChildren(found_);
    for (Follower* f : found_) runFollowers_.emplace_back(f);
    buttons_.clear();
    triggers_.clear();
    if (Node* root = c.levelRoot.Get()) root->GetComponentsInChildren(triggers_);
    for (TrapTrigger* t : triggers_) {
      const BoxCollider* box = t->node().GetComponent<BoxCollider>();
      if (!box) continue;
      const Vector3 scale = t->transform().LossyScale();
      const Vector3 size = box->Size();
      // Round the box out by the player's girth, so its body does not brush the volume.
      const float half = 0.5f * std::max(std::abs(size.x * scale.x), std::abs(size.z * scale.z));
      buttons_.push_back({Ground(t->transform().TransformPoint(box->Center())), half + 0.6f});
    }
  }
  // The section spans from where its entry piece is left to where its exit piece is entered.
  const SectionTransition* in = section.startTransition.Get();
  const SectionTransition* out = section.endTransition.Get();
  const Node* from = in ? in->end.Get() : nullptr;
  const Node* to = out ? out->start.Get() : nullptr;
  // With either end unknown the section has no bounds, and no follower is reported.
  if (!from || !to) return;
  float z0 = from->transform.Position().z - 0.5f;
  float z1 = to->transform.Position().z + 0.5f;
  for (const Ref<Follower>& ref : runFollowers_) {
    Follower* f = ref.Get();
    Character* body = f ? f->Charac.Get() : nullptr;
    // One that already follows comes along by itself and needs no fetching.
    if (!body || body->Dead || f->following || !f->node().ActiveInHierarchy()) continue;
    Vector3 p = body->transform().Position();
    if (p.z >= z0 && p.z <= z1) followers_.push_back(Ground(p));
  }
}

bool AutoplayBot::OnTrapButton(Vector2 at) const {
  for (const Button& b : buttons_) {
    if (Length(at - b.at) < b.radius) return true;
  }
  return false;
}

// Adds up the opposites of the directions where the ground is missing and answers their unit sum.
// Holes at 0 and 45 degrees sum to about (-1.71, -0.71), which gives (-0.92, -0.38).
Vector2 AutoplayBot::EdgeAway(Vector3 player) const {
  if (edgeProbeDistance <= 0.0f) return Vector2::Zero();
  constexpr int PROBES = 8;
  Vector2 away{};
  int missing = 0;
  for (int i = 0; i < PROBES; ++i) {
    float a = static_cast<float>(i) * 6.2831853f / PROBES;
    Vector2 dir{std::cos(a), std::sin(a)};
    if (!GroundAt(player, dir * edgeProbeDistance)) {
      away = away - dir;
      ++missing;
    }
  }
  // Ground missing nearly all around (the air, a narrow beam): no side is better.
  if (missing == 0 || missing > PROBES / 2) return Vector2::Zero();
  float d = Length(away);
  // Holes on opposite sides cancel out, and then no way is better than another.
  return d > 1e-4f ? away / d : Vector2::Zero();
}

// Turns a direction as little as needed to keep ground ahead and stay off trap buttons.
Vector2 AutoplayBot::AvoidHoles(Vector2 direction) const {
  if (aheadProbeDistance <= 0.0f || Length(direction) < 1e-4f) return direction;
  auto clear = [&](Vector2 d, float reach) {
    return GroundAt(player_, d * reach) && !OnTrapButton(view_.player + d * reach);
  };
  // Ground near and far ahead first; then only far, which steps back on from the brink.
  for (float near : {aheadProbeDistance * 0.5f, 0.0f}) {
    auto ok = [&](Vector2 d) { return (near <= 0.0f || clear(d, near)) && clear(d, aheadProbeDistance); };
    if (ok(direction)) return direction;
    // Tries 25 degrees to one side, then to the other, then 50, and so on up to 175, so the
    // smallest turn that works is taken.
    for (int step = 1; step <= 7; ++step) {
      for (float sign : {1.0f, -1.0f}) {
        float a = sign * static_cast<float>(step) * 0.4363323f;  // 25 degrees a step
        Vector2 d{direction.x * std::cos(a) - direction.y * std::sin(a),
                  direction.x * std::sin(a) + direction.y * std::cos(a)};
        if (ok(d)) return d;
      }
    }
  }
  // No ground within reach anywhere: whatever way it was going is as good as any.
  return direction;
}

Vector2 AutoplayBot::Steer(const BotIntent& intent) {
  NavMeshAgent* agent = agent_.Get();
  if (intent.goal == BotIntent::Goal::EDGE) {
    // Away from an edge the brain's direction is used as it is, until `WatchEdgeHold` has started
    // a slide.
    if (edgeSlideLeft_ <= 0) return intent.direction;
    --edgeSlideLeft_;
    // Along the edge, where the ground goes on.
    return AvoidHoles(Vector2{-intent.direction.y, intent.direction.x} * edgeSlideSide_);
  }
  if (!agent) return intent.direction;
  // Holes are checked last, because a detour may turn the path's direction towards one.
  return AvoidHoles(Detour(PathDirection(intent)));
}

// Called only while walking to a goal other than an edge, so standing still for other reasons does
// not count as stuck. The side flips with each new detour.
Vector2 AutoplayBot::Detour(Vector2 direction) {
  if (walkStuck_.Stuck(view_.player, stuckFrames)) {
    detourLeft_ = detourFrames;
    detourSide_ = -detourSide_;
  }
  if (detourLeft_ <= 0) return direction;
  --detourLeft_;
  // Square to the way, and a little back: round whatever stands in it.
  return Vector2{-direction.y, direction.x} * (0.9f * detourSide_) - direction * 0.45f;
}

// Answers the direction to the path's next corner, or straight to the goal when there is no path.
// The agent sits on the bot's own node, so the node is brought to the player first.
Vector2 AutoplayBot::PathDirection(const BotIntent& intent) {
  NavMeshAgent* agent = agent_.Get();
  node().transform.SetPosition(player_);
  ++sincePlan_;
  bool moved = Length(intent.target - plannedTarget_) > 0.5f;
  // Plans again when the target has moved more than half a unit, the plan has aged, or the path
  // has gone stale. The counter restarts even if planning fails, so a goal that cannot be reached
  // is not planned anew every frame.
  if (moved || sincePlan_ >= replanFrames || (hasPath_ && agent->IsPathStale())) {
    sincePlan_ = 0;
    plannedTarget_ = intent.target;
    // The agent must stand on the mesh at the player before it is given a goal; if the warp fails,
    // no destination is set.
    hasPath_ = agent->Warp(player_) && agent->SetDestination({intent.target.x, player_.y, intent.target.y});
  }
  if (!hasPath_ || !agent->HasPath()) return intent.direction;
  Vector2 to = Ground(agent->SteeringTarget()) - Ground(player_);
  float d = Length(to);
  // A corner this close gives no dependable direction.
  return d > 0.05f ? to / d : intent.direction;
}

// Turns the decision into touches. `fingerDown_` mirrors the finger, so down and up strictly
// alternate.
void AutoplayBot::Act(Vector2 direction) {
  const Vector2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  const Vector2 rest{restPoint.x * screen.x, restPoint.y * screen.y};
  switch (intent_.kind) {
    case BotIntent::Kind::TAP:
      // Down in one frame, up in the next: a tap on whatever lies under the finger.
      if (fingerDown_) {
        touches_->Up();
        fingerDown_ = false;
      } else {
        touches_->Down(tapAt_);
        fingerDown_ = true;
      }
      break;
    case BotIntent::Kind::HOLD:
      if (!fingerDown_) {
        // The first frame only touches the rest point; the direction takes effect from the next
        // one.
        touches_->Down(rest);
        fingerDown_ = true;
      } else {
        // Both axes are scaled by the screen's height, so the drag is as long in every direction:
        // a ratio of 0.1 on a height of 1000 moves 100. A zero direction brings the finger back to
        // rest.
        touches_->MoveTo(rest + direction * (dragRatio * screen.y));
      }
      break;
    case BotIntent::Kind::RELEASE:
    // Firing and idling are the same to the finger: it lifts once and stays up.
    case BotIntent::Kind::IDLE:
      if (fingerDown_) {
        touches_->Up();
        fingerDown_ = false;
      }
      break;
  }
}
