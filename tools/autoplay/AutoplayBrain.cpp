/*
 * Turns what is seen in one frame into one finger action, taking the first need that applies: menu
 * tap, edge, shot, enemy, follower, finish. Every walk goes through Hold and every shot through
 * Release, and the counters those two keep decide when Decide may fire again. The counters advance
 * by calls, so Decide must run exactly once per frame for its limits to mean frames.
 */
#include "tools/autoplay/AutoplayBrain.h"

#include <cmath>

namespace {

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Vector2 Unit(Vector2 v) {
  float d = Length(v);
  // Coinciding points give a zero direction instead of a division by zero.
  return d > 1e-5f ? v / d : Vector2::Zero();
}

}  // namespace

void AutoplayBrain::Reset() {
  holding_ = false;
  heldFrames_ = 0;
  upFrames_ = 0;
  // Far above any normal cooldown, so the first shot needs no wait.
  sinceFire_ = 1 << 20;
}

bool AutoplayBrain::InCone(Vector2 from, Vector2 facing, Vector2 target, float range, float halfAngleDeg) {
  Vector2 to = target - from;
  float d = Length(to);
  if (d > range) return false;
  if (d < 1e-3f) return true;
  float cosAngle = (to.x * facing.x + to.y * facing.y) / d;
  // Compares cosines, so facing must be unit length. With 35 degrees the limit is about 0.819:
  // facing (0,1), an offset of (1,2) gives 0.894 and is inside, (1,1) gives 0.707 and is outside.
  return cosAngle >= std::cos(halfAngleDeg * 3.14159265f / 180.0f);
}

int AutoplayBrain::Nearest(Vector2 from, std::span<const Vector2> points) {
  int best = -1;
  float bestD = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    float d = Length(points[i] - from);
    // Strictly nearer, so on a tie the lower index wins; an empty span leaves -1.
    if (best < 0 || d < bestD) {
      best = static_cast<int>(i);
      bestD = d;
    }
  }
  return best;
}

int AutoplayBrain::Nearest(Vector2 from, std::span<const BotEnemy> enemies) {
  int best = -1;
  float bestD = 0.0f;
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    float d = Length(enemies[i].at - from);
    if (best < 0 || d < bestD) {
      best = static_cast<int>(i);
      bestD = d;
    }
  }
  return best;
}

BotIntent AutoplayBrain::Hold(Vector2 from, Vector2 target, BotIntent::Goal goal) {
  // After a release the finger stays up a moment, so the lift registers before the next touch.
  if (!holding_ && upFrames_ < releaseFrames) {
    ++upFrames_;
    return BotIntent{BotIntent::Kind::IDLE, {}, {}, goal};
  }
  // Only a new touch restarts the count; changing goal while the finger is down keeps it.
  if (!holding_) heldFrames_ = 0;
  holding_ = true;
  ++heldFrames_;
  return BotIntent{BotIntent::Kind::HOLD, Unit(target - from), target, goal};
}

BotIntent AutoplayBrain::Release() {
  holding_ = false;
  heldFrames_ = 0;
  upFrames_ = 0;
  sinceFire_ = 0;
  return BotIntent{BotIntent::Kind::RELEASE, {}, {}, BotIntent::Goal::ENEMY};
}

BotIntent AutoplayBrain::Decide(const BotView& view) {
  ++sinceFire_;
  if (view.phase == BotView::Phase::MENU) {
    holding_ = false;
    return BotIntent{BotIntent::Kind::TAP, {}, {}, BotIntent::Goal::START};
  }
  if (view.phase != BotView::Phase::PLAYING) {
    holding_ = false;
    // Counts the finger as already lifted long enough, so the first walk in play starts without
    // idle frames.
    upFrames_ = releaseFrames;
    return BotIntent{};
  }

  // Off the edge first: nothing is worth a fall.
  if (Length(view.edgeAway) > 0.5f) return Hold(view.player, view.player + view.edgeAway, BotIntent::Goal::EDGE);
  // Then out of the way of a shot.
  if (Length(view.dodge) > 0.5f) return Hold(view.player, view.player + view.dodge * 2.0f, BotIntent::Goal::EDGE);

  int enemy = Nearest(view.player, view.enemies);
  if (enemy >= 0) {
    const BotEnemy& e = view.enemies[static_cast<std::size_t>(enemy)];
    bool aimed = false;
    for (const BotEnemy& other : view.enemies) {
      // Any enemy in the cone can trigger the shot, not just the nearest one being walked to;
      // fever waives the need for an edge behind it.
      if ((other.pushable || view.feverReady) &&
          InCone(view.player, view.facing, other.at, view.coneRange, view.coneHalfAngleDeg)) {
        aimed = true;
      }
    }
    if (aimed && holding_ && heldFrames_ >= minHoldFrames && sinceFire_ >= fireCooldownFrames && view.playerReady &&
        view.weaponReady) {
      return Release();
    }
    // Round to the far side of the enemy from its edge, then walk at it: that faces the blow
    // towards the edge.
    bool atSpot = Length(e.spot - view.player) <= spotReach;
    return Hold(view.player, atSpot ? e.at : e.spot, BotIntent::Goal::ENEMY);
  }

  int follower = Nearest(view.player, view.followers);
  if (follower >= 0) {
    Vector2 at = view.followers[static_cast<std::size_t>(follower)];
    if (Length(at - view.player) > followerReach) return Hold(view.player, at, BotIntent::Goal::FOLLOWER);
  }

  if (view.finishOpen) return Hold(view.player, view.finish, BotIntent::Goal::FINISH);

  holding_ = false;
  return BotIntent{};
}
