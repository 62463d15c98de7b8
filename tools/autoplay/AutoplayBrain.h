#pragma once
// The bot's decisions, apart from the scene: given what a player sees in a frame, what the
// finger does. It plays as a person would with one finger: tap the start screen, hold and
// drag to walk, lift to fire. Enemies come first: walk towards the nearest, and lift the
// finger once one stands in the weapon's cone; then followers waiting to be freed; then
// the open finish target. Near the platform's edge it steers back inwards.
//
// Directions are on the ground: x is world x, y is world z, which is also how a drag on the
// screen maps onto the ground.
#include <cstdint>
#include <span>

#include "engine/core/math/Vector2.h"

// An enemy as the bot sees it.
struct BotEnemy {
  Vector2 at{};
  // Where to stand to blow it off the nearest edge: beyond it, away from that edge. Its
  // own position when no edge is near.
  Vector2 spot{};
  // A blow along the player's facing would send it over an edge.
  bool pushable = true;
};

struct BotView {
  enum class Phase { MENU, PLAYING, WAITING };
  Phase phase = Phase::WAITING;

  Vector2 player{};                 // ground position
  Vector2 facing{0.0f, 1.0f};       // unit, where the weapon points
  bool playerReady = true;          // standing, not fallen or spawning
  std::span<const BotEnemy> enemies;   // living enemies of the section that can be reached
  std::span<const Vector2> followers;  // followers still to free or bring along
  bool finishOpen = false;
  Vector2 finish{};                 // the finish target's centre
  // Unit direction away from a nearby edge; zero when the ground around is safe.
  Vector2 edgeAway{};
  // Unit direction out of the line of a shot coming at the player; zero when none is.
  Vector2 dodge{};

  // The weapon's reach: a cone from the player along `facing`.
  float coneRange = 5.0f;
  float coneHalfAngleDeg = 35.0f;
  bool feverReady = false;   // the next release fires the fever attack
  bool weaponReady = true;   // the weapon can attack now
};

struct BotIntent {
  enum class Kind { IDLE, TAP, HOLD, RELEASE };
  Kind kind = Kind::IDLE;
  Vector2 direction{};  // unit, for HOLD: straight at the target
  Vector2 target{};     // for HOLD: the ground point walked to (the legs may path around obstacles)
  // What the bot is after, for logs and tests.
  enum class Goal { NONE, START, ENEMY, FOLLOWER, FINISH, EDGE } goal = Goal::NONE;
};

class AutoplayBrain {
 public:
  // Frames the finger stays down before a release can fire: a tap is still a release, but
  // holding a moment lets the character turn towards its aim.
  int minHoldFrames = 6;
  // Frames to wait after firing before firing again.
  int fireCooldownFrames = 20;
  // Frames the finger stays up between a release and the next touch.
  int releaseFrames = 2;
  // A follower closer than this counts as reached (it starts following by itself).
  float followerReach = 1.0f;
  // Closer than this to an enemy's push spot, the bot turns to face the enemy itself.
  float spotReach = 0.8f;

  // One decision per frame; keeps the short memory of holds and releases.
  BotIntent Decide(const BotView& view);
  void Reset();

  // Whether `target` lies in the cone from `from` along the unit `facing`.
  static bool InCone(Vector2 from, Vector2 facing, Vector2 target, float range, float halfAngleDeg);
  // Index of the point nearest `from`, or -1.
  static int Nearest(Vector2 from, std::span<const Vector2> points);
  static int Nearest(Vector2 from, std::span<const BotEnemy> enemies);

 private:
  BotIntent Hold(Vector2 from, Vector2 target, BotIntent::Goal goal);
  BotIntent Release();

  bool holding_ = false;
  int heldFrames_ = 0;
  int upFrames_ = 0;
  int sinceFire_ = 1 << 20;
};
