#pragma once
// The autoplay bot: plays the game through the same touches a person's finger makes. Each
// frame it reads the scene as a player sees it (the start overlay, the player, the enemies,
// the followers, the finish target, the ground around the player), asks its brain what the
// finger does, and writes that as touches into the input system, which delivers them at the
// next frame's input. It never calls the level controller or the menus itself.
//
// Paths to a goal come from the navigation mesh of the level through an agent on the bot's
// own node, which follows the player. Main thread only.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/nav/NavMeshAgent.h"
#include "tools/autoplay/AutoplayBrain.h"
#include "tools/autoplay/AutoplayEndScreens.h"

class AI;
class Collider;
class Character;
class CoreController;
class Follower;
class Player;
class Section;
class TrapTrigger;
class InputSystem;
class Scene;
class WeaponAttackBase;
class UIMainMenu;
class Node;

class AutoplayBot : public Behaviour {
 public:
  // Set by whoever adds the bot; found in the scene on the first frame when left empty.
  Ref<CoreController> core;
  Ref<UIMainMenu> mainMenu;
  AutoplayBrain brain;
  AutoplayEndScreens endScreens;
  // Where the finger rests, as fractions of the screen, and how far it drags [pixels per
  // screen height]: inside the input's lag distance, so the reference point stays put.
  Vector2 restPoint{0.5f, 0.3f};
  float dragRatio = 0.04f;
  int replanFrames = 15;
  float edgeProbeDistance = 0.5f;   // ground missing this close around the player: step back
  float aheadProbeDistance = 1.0f;  // ground missing this far ahead: turn aside
  float standOff = 1.0f;            // from an enemy, on the far side from its edge
  float closeRange = 2.0f;          // an enemy this near is blown whichever way it goes
  float reachMargin = 0.4f;         // a blow must carry an enemy this much past the edge
  float dodgeRadius = 5.0f;         // shots nearer than this are watched
  float dodgeWidth = 1.1f;          // a shot whose line passes this near is dodged
  int enemyPlanFrames = 10;
  // Held on a walk this long without getting anywhere (a follower or a crowd in the way),
  // it walks aside for detourFrames.
  int stuckFrames = 45;
  int detourFrames = 40;

  // The view of the last frame and the decision taken on it.
  const BotView& LastView() const { return view_; }
  const BotIntent& LastIntent() const { return intent_; }

  // Touches go to `input`; the live input system when none is given.
  void UseInput(InputSystem& input);
  // A node of its own at the scene's root, playing through `input`.
  static AutoplayBot* AddTo(Scene& scene, InputSystem& input);

  void Start() override;
  void Update() override;

 private:
  void FindScene();
  void Look();
  // Followers of the run still waiting to be rescued in the current section.
  void LookForFollowers(CoreController& core, const Section& section);
  // The direction the finger drags for a HOLD: along the level's paths when there are.
  Vector2 Steer(const BotIntent& intent);
  Vector2 PathDirection(const BotIntent& intent);
  Vector2 EdgeAway(Vector3 player) const;
  bool GroundAt(Vector3 player, Vector2 offset) const;
  // Whether the ground point lies on a trap's button: stepping there springs the trap, and a
  // trap door opening under the player or behind it is a fall.
  bool OnTrapButton(Vector2 at) const;
  // `direction`, or the nearest turn of it that keeps ground ahead (or at least a step ahead,
  // back onto the platform from its brink); unchanged when no turn does.
  Vector2 AvoidHoles(Vector2 direction) const;
  // `direction` turned aside while a detour lasts; starts one when the walk is stuck.
  Vector2 Detour(Vector2 direction);
  void Act(Vector2 direction);
  // Held away from an edge without getting anywhere (a wall or a crowd on that side): for
  // detourFrames it walks along the edge instead, one side and then the other.
  void WatchEdgeHold();
  // Between levels, as a player: collects idle earnings, claims completed missions, buys the
  // cheapest upgrade it can afford, waits for the wheel, then taps Play. Answers where to
  // tap, or false to wait.
  bool MenuTap(UIMainMenu& menu, Vector2& at);
  // The missions list between levels: opened when a mission is done, claimed, then closed.
  // Answers whether it decided the tap (`tapped`: where, or wait).
  bool MissionsTap(UIMainMenu& menu, Vector2& at, bool& tapped);
  static bool Centre(const Node& element, Vector2& at);
  int menuWait_ = 0;
  bool boughtThisVisit_ = false;  // one upgrade between two levels
  bool missionsVisited_ = false;  // the missions list opened once between two levels

  std::unique_ptr<ScriptedTouches> touches_;
  Ref<NavMeshAgent> agent_;
  BotView view_;
  BotIntent intent_;
  // Where an enemy is best blown from, refreshed every few frames.
  struct EnemyPlan {
    Ref<AI> ai;
    Vector2 spot{};
  };
  // The ground direction from `at` to the nearest drop within reach; zero when none is near.
  Vector2 NearestDrop(Vector2 at, float y) const;
  // A blow from the player along `facing` sends what stands at `at` over an edge within `reach`.
  bool DropsBeyond(Vector2 at, float y, Vector2 facing, float reach) const;
  // How far a blow carries `enemy` standing `fromBlow` from where the blow starts, against
  // its own legs and drag.
  float PushDistance(const Character& enemy, float fromBlow) const;
  void LookAtEnemies(CoreController& core);
  void LookAtWeapon(CoreController& core, Character& hero);
  // Unit direction out of the line of the nearest shot coming at the player, or zero.
  Vector2 Dodge();
  // Range, cone and push of a launcher or shock-wave attack; false for other attacks.
  bool LookAtRangedAttack(WeaponAttackBase& attack);
  // The ready attack would kill what stands at `at` (at height y).
  bool Pushable(const Character& enemy, Vector2 at, float y) const;

  float floorY_ = 0.0f;     // height of the ground under the player
  float blowSpeed_ = 0.0f;  // the ready attack's push at its start, and its length
  float blowLength_ = 1.0f;
  Vector2 blowFrom_{};      // where the ready attack starts, on the ground
  // What the ready attack does: blow along the facing, catch (a sure kill along a line),
  // blast where its projectile hits, or blast around a point near the player.
  enum class AttackKind { BLOW, CATCH, BLAST_AHEAD, BLAST_AROUND } attackKind_ = AttackKind::BLOW;
  std::vector<BotEnemy> enemies_;
  std::array<Collider*, 32> shots_{};
  std::vector<EnemyPlan> plans_;
  int sinceEnemyPlan_ = 1 << 20;
  std::vector<Vector2> followers_;
  std::vector<Follower*> found_;               // scratch of the scene walk
  std::vector<Ref<Follower>> runFollowers_;    // every follower of the run, gathered once
  struct Button {
    Vector2 at;
    float radius;
  };
  std::vector<Button> buttons_;                // trap buttons of the run, gathered with the followers
  std::vector<TrapTrigger*> triggers_;         // scratch of the scene walk
  Ref<Player> seenPlayer_;                     // the player the gathering was made for
  bool fingerDown_ = false;
  Vector2 tapAt_{};        // where a TAP lands, in screen pixels
  int tapFramesLeft_ = 0;  // an end-screen tap under way: down, then up
  Vector3 player_{};
  int sincePlan_ = 1 << 20;
  Vector2 plannedTarget_{};
  bool hasPath_ = false;
  // Frames spent within half a unit of one spot.
  struct StuckWatch {
    Vector2 from{};
    int frames = 0;
    // True, once, after `limit` frames near `from`; moving on starts the count again.
    bool Stuck(Vector2 at, int limit);
  };
  StuckWatch walkStuck_;
  int detourLeft_ = 0;
  float detourSide_ = 1.0f;
  StuckWatch edgeStuck_;
  int edgeSlideLeft_ = 0;
  float edgeSlideSide_ = 1.0f;
};
