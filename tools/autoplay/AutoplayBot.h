#pragma once
// The autoplay bot: plays the game through the same touches a person's finger makes. Each
// frame it reads the scene as a player sees it (the start overlay, the player, the enemies,
// the followers, the finish target, the ground around the player), asks its brain what the
// finger does, and writes that as touches into the input system, which delivers them at the
// next frame's input. It never calls the level controller or the menus itself.
//
// Paths to a goal come from the navigation mesh of the level through an agent on the bot's
// own node, which follows the player. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/nav/NavMeshAgent.h"
#include "tools/autoplay/AutoplayBrain.h"

class AppController;
class CoreController;
class InputSystem;
class Scene;
class UIStartOverlay;

class AutoplayBot : public Behaviour {
 public:
  // Set by whoever adds the bot; found in the scene on the first frame when left empty.
  Ref<CoreController> core;
  Ref<UIStartOverlay> startOverlay;
  AutoplayBrain brain;
  // Where the finger rests, as fractions of the screen, and how far it drags [pixels per
  // screen height]: inside the input's lag distance, so the reference point stays put.
  Vector2 restPoint{0.5f, 0.3f};
  float dragRatio = 0.04f;
  int replanFrames = 15;
  float edgeProbeDistance = 0.5f;   // ground missing this close around the player: step back
  float aheadProbeDistance = 1.0f;  // ground missing this far ahead: turn aside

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
  // The direction the finger drags for a HOLD: along the level's paths when there are.
  Vector2 Steer(const BotIntent& intent);
  Vector2 PathDirection(const BotIntent& intent);
  Vector2 EdgeAway(Vector3 player) const;
  bool GroundAt(Vector3 player, Vector2 offset) const;
  // `direction`, or the nearest turn of it that keeps ground ahead; backwards when none does.
  Vector2 AvoidHoles(Vector2 direction) const;
  void Act(Vector2 direction);

  std::unique_ptr<ScriptedTouches> touches_;
  Ref<NavMeshAgent> agent_;
  BotView view_;
  BotIntent intent_;
  std::vector<Vector2> enemies_;
  std::vector<Vector2> followers_;
  bool fingerDown_ = false;
  Vector3 player_{};
  int sincePlan_ = 1 << 20;
  Vector2 plannedTarget_{};
  bool hasPath_ = false;
};
