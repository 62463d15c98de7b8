/*
 * Steps particle systems and trails through time and checks how many particles or points are alive
 * and what they cost to draw. Steps run at 60 frames a second, so frame counts stand for durations
 * and are chosen to fall clearly before or after a lifetime. MakeBurst gives most tests a one-shot
 * system that they then adjust before the first step.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"

class EffectsTest : public RenderFixture {
 protected:
  // The whole count is emitted at time 0 and the steady rate is zero, so the particle number is
  // known exactly. The node sits at z = 10, in front of the camera.
  ParticleSystem* MakeBurst(int count, float lifetime) {
    Node* n = MakeNode("Burst");
    n->transform.SetPosition({0, 0, 10});
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 1.0f;
    ps->main.startLifetime = lifetime;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, count}};
    return ps;
  }
};

TEST_F(EffectsTest, BurstEmitsOnceAndPlaysUntilItsParticlesDie) {
  ParticleSystem* ps = MakeBurst(300, 0.5f);
  const RenderStats& s = Frame();
  EXPECT_EQ(ps->ParticleCount(), 200) << "capped by maxParticles";
  EXPECT_EQ(s.drawCalls, 1) << "a whole system is one instanced call";
  EXPECT_EQ(s.particles, 200);
  Step(20);  // 1/3 s
  EXPECT_TRUE(ps->IsPlaying());
  // Together with the frames before, about 1.35 s have passed, beyond both the 0.5 s lifetime and
  // the 1 s duration.
  Step(60);  // past lifetime and duration
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_EQ(Frame().drawCalls, 0);
}

TEST_F(EffectsTest, StopEndsEmissionAndClearRemovesParticles) {
  // Particles live 5 s, longer than the test runs, so after Stop the count must stay exactly the
  // same.
  ParticleSystem* ps = MakeBurst(10, 5.0f);
  ps->main.loop = true;
  ps->emission.rateOverTime = 60.0f;
  Step(30);
  const int n = ps->ParticleCount();
  EXPECT_GT(n, 10);
  ps->Stop();
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying()) << "live particles still play out";
  Step(10);
  EXPECT_EQ(ps->ParticleCount(), n);
  // Passing true also removes the live particles, so playing ends at once instead of when they
  // die.
  ps->Stop(true);
  EXPECT_FALSE(ps->IsPlaying());
  ps->Play();
  Step(1);
  EXPECT_GE(ps->ParticleCount(), 10) << "playing again restarts the bursts";
}

TEST_F(EffectsTest, ConeAngleBoundsTheDirections) {
  ParticleSystem* ps = MakeBurst(200, 5.0f);
  ps->shape.angle = 20.0f;
  // With no radius the particles start at one point, and their directions are limited by the cone
  // angle alone.
  ps->shape.radius = 0.0f;
  ps->main.startSpeed = 3.0f;
  Step(1);
  for (int i = 0; i < ps->ParticleCount(); ++i) {
    const Vector3 v = ps->Particles()[i].velocity;
    EXPECT_LE(Vector3::Angle(v, Vector3::Forward()), 20.01f);
    EXPECT_NEAR(v.Magnitude(), 3.0f, 1e-3f);
  }
}

TEST_F(EffectsTest, TrailKeepsPointsForItsTimeAndDrawsOnce) {
  Node* n = MakeNode("Comet");
  auto* trail = n->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.05f;
  for (int i = 0; i < 30; ++i) {
    // Moves 0.1 per frame, more than the minimum distance of 0.05, so each frame can add a point.
    n->transform.SetPosition({0, 0, 10.0f + i * 0.1f});
    Step(1);
  }
  // 30 frames at 60 fps, 0.5 s of points: about 30 points, oldest dropped.
  EXPECT_GT(trail->PositionCount(), 20);
  EXPECT_LE(trail->PositionCount(), 31);
  EXPECT_EQ(Frame().drawCalls, 1);
  // 40 frames are about 0.67 s, longer than the 0.5 s a point is kept.
  Step(40);  // standing still: the body shrinks to its head
  EXPECT_LE(trail->PositionCount(), 2);
  trail->Clear();
  EXPECT_EQ(trail->PositionCount(), 0);
}

TEST_F(EffectsTest, PlayOnAwakeReplaysEachTimeThePooledEffectIsEnabled) {
  ParticleSystem* ps = MakeBurst(25, 0.2f);
  Step(1);
  EXPECT_EQ(ps->ParticleCount(), 25);
  Step(70);  // past its one-second duration
  EXPECT_FALSE(ps->IsPlaying());
  // Switching the node off and on stands for a pool handing the effect out again; Play is not
  // called.
  ps->node().SetActive(false);
  ps->node().SetActive(true);
  EXPECT_TRUE(ps->IsEmitting());
  Step(1);
  EXPECT_EQ(ps->ParticleCount(), 25);
}

// A run that wants the pixels of one frame only draws that one; the frames before it still
// play their effects, so the drawn frame shows what it would have shown.
TEST_F(EffectsTest, FramesNotDrawnStillPlayTheEffects) {
  ParticleSystem* ps = MakeBurst(10, 5.0f);
  ps->main.loop = true;
  ps->emission.rateOverTime = 60.0f;
  render.SetDrawing(false);
  Step(30);
  const RenderStats& hidden = Frame();
  EXPECT_EQ(hidden.drawCalls, 0);
  EXPECT_EQ(hidden.particles, 0);
  // The 30 steps and the one inside Frame make 31 frames, at 60 per second one particle each, on
  // top of the burst of 10. The tolerance of 1 covers rounding in the emission timing.
  EXPECT_NEAR(ps->ParticleCount(), 10 + 31, 1) << "the burst and half a second of emission";
  render.SetDrawing(true);
  const RenderStats& shown = Frame();
  EXPECT_EQ(shown.drawCalls, 1);
  EXPECT_EQ(shown.particles, ps->ParticleCount());
}
