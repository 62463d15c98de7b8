/*
 * Checks the line and triangle lists that the debug drawings put into a DebugDraw, without a
 * window or a renderer. Segments are projected through a known camera, colliders are compared with
 * bounds worked out by hand, and the navigation mesh drawing is checked by counts. DebugDraw keeps
 * its items until Clear, so a test clears it before each new drawing it wants to measure alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/debugui/ColliderDrawing.h"
#include "engine/debugui/DebugDraw.h"
#include "engine/debugui/NavMeshDrawing.h"
#include "engine/nav/NavigationSystem.h"
#include "tests/engine/nav/NavTestLevels.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

TEST(DebugDrawTest, SegmentsAreCutAtTheNearPlaneNeverFlippedThroughTheCamera) {
  // Looking down +z from the origin onto a 100 x 100 frame.
  const Matrix4x4 vp = Matrix4x4::Perspective(90.0f, 1.0f, 0.5f, 100.0f);
  Vector2 a, b;
  ASSERT_TRUE(DebugDraw::ProjectSegment(vp, {0, 0, 5}, {2.5f, 2.5f, 5}, 100, 100, a, b));
  EXPECT_NEAR(a.x, 50.0f, 1e-3f);
  EXPECT_NEAR(a.y, 50.0f, 1e-3f);
  // At 90 degrees the half width of the view equals the depth, so 2.5 at depth 5 is half way from
  // the centre to the edge: 50 + 25 = 75. Frame y grows downwards, so the same step up gives 50 -
  // 25 = 25.
  EXPECT_NEAR(b.x, 75.0f, 1e-3f);
  EXPECT_NEAR(b.y, 25.0f, 1e-3f) << "up in the world is up on the frame";

  // From in front to behind the camera: the far end becomes the near-plane crossing, still to
  // the right (a division by a negative w would throw it to the left).
  ASSERT_TRUE(DebugDraw::ProjectSegment(vp, {1, 0, 5}, {1, 0, -5}, 100, 100, a, b));
  EXPECT_TRUE(std::isfinite(b.x) && std::isfinite(b.y));
  EXPECT_GT(b.x, a.x);
  EXPECT_FALSE(DebugDraw::ProjectSegment(vp, {0, 0, -1}, {1, 0, -5}, 100, 100, a, b)) << "wholly behind";
}

// Bounds of every line endpoint drawn.
void LineBounds(const DebugDraw& draw, Vector3& min, Vector3& max) {
  // The bounds start inside out so that the first point replaces both. With no lines they stay
  // that way, and the comparisons that follow fail instead of passing on nothing.
  min = Vector3{1e9f, 1e9f, 1e9f};
  max = Vector3{-1e9f, -1e9f, -1e9f};
  for (const DebugDraw::LineItem& l : draw.Lines()) {
    for (const Vector3& p : {l.a, l.b}) {
      min = Vector3{std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
      max = Vector3{std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
  }
}

void ExpectNear(Vector3 got, Vector3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

using ColliderDrawingTest = PhysicsFixture;

TEST_F(ColliderDrawingTest, KindFollowsTriggerThenSleepThenBody) {
  BoxCollider* ground = StaticBox("Ground", {0, -1, 0}, {10, 1, 10});
  BoxCollider* zone = StaticBox("Zone", {0, 2, 0}, {2, 2, 2}, true);
  RigidBody* ball = SphereBody("Ball", {0, 5, 0});
  RigidBody* crate = SphereBody("Crate", {4, 5, 0});
  // The sensor hangs under the ball's node, so it shows that being a trigger wins over belonging
  // to a moving body.
  auto* sensor = MakeNode("Sensor", &ball->node())->AddComponent<SphereCollider>();
  sensor->SetTrigger(true);
  Simulate();
  // Put to sleep after the step, so no simulation runs between this and the check that could wake
  // it.
  crate->Sleep();
  struct Case {
    const Collider* collider;
    ColliderDrawKind kind;
  } cases[] = {{ground, ColliderDrawKind::STATIC},
               {zone, ColliderDrawKind::TRIGGER},
               {ball->node().GetComponent<SphereCollider>(), ColliderDrawKind::DYNAMIC},
               {crate->node().GetComponent<SphereCollider>(), ColliderDrawKind::SLEEPING},
               {sensor, ColliderDrawKind::TRIGGER}};
  for (const Case& c : cases) EXPECT_EQ(ColliderDrawing::KindOf(*c.collider), c.kind) << c.collider->node().Name();
}

TEST_F(ColliderDrawingTest, ShapesAreDrawnWhereTheWorldHasThem) {
  ColliderDrawing drawing;
  DebugDraw draw;
  Vector3 min, max;

  // A box on a scaled node: its 12 edges span its world bounds.
  BoxCollider* box = StaticBox("Box", {2, 0, 0}, {2, 2, 2});
  box->node().transform.SetLocalScale({2, 1, 1});
  // In x the scale doubles the size of 2, so the box reaches 2 either side of x = 2: 0 to 4. In y
  // the centre is raised by 1, giving 0 to 2, and z stays at -1 to 1.
  box->SetCenter({0, 1, 0});
  drawing.DrawCollider(*box, draw);
  EXPECT_EQ(draw.LineCount(), 12);
  LineBounds(draw, min, max);
  ExpectNear(min, {0, 0, -1}, "box min");
  ExpectNear(max, {4, 2, 1}, "box max");

  // A capsule standing on y, 3 tall with a radius of 0.5.
  draw.Clear();
  Node* n = MakeNode("Capsule");
  n->transform.SetPosition({0, 0, 5});
  auto* capsule = n->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.5f);
  capsule->SetHeight(3.0f);
  drawing.DrawCollider(*capsule, draw);
  LineBounds(draw, min, max);
  // The height of 3 includes the round ends, so y reaches 1.5 each way; the radius of 0.5 around z
  // = 5 gives 4.5 to 5.5.
  ExpectNear(min, {-0.5f, -1.5f, 4.5f}, "capsule min");
  ExpectNear(max, {0.5f, 1.5f, 5.5f}, "capsule max");

  // The whole world: every registered collider, nothing for a disabled one.
  Simulate();
  draw.Clear();
  drawing.Draw(*world, draw);
  const int both = draw.LineCount();
  box->SetEnabled(false);
  draw.Clear();
  drawing.Draw(*world, draw);
  // Exactly the box's 12 edges are gone, so the capsule is still drawn in full.
  EXPECT_EQ(draw.LineCount(), both - 12);
  for (const DebugDraw::LineItem& l : draw.Lines()) {
    // The box ends at z = 1, so a line of it left behind would fail here.
    EXPECT_GE(std::min(l.a.z, l.b.z), 4.5f - 1e-3f) << "only the capsule is left";
  }
}

TEST(NavMeshDrawingTest, PolygonsAreFilledAndOutlinedAndReadAgainOnlyAfterARebuild) {
  NavigationSettings settings = NavTestLevels::TwoAgentTypes();
  NavigationSystem nav(&settings);
  ASSERT_TRUE(nav.Build(0, NavTestLevels::BridgeAndIsland()));
  NavMeshDrawing drawing;
  DebugDraw draw;
  drawing.Draw(nav, draw);
  const int polygons = drawing.PolygonCount();
  ASSERT_GT(polygons, 0);
  // A convex polygon of n corners: n - 2 triangles and n edges, so lines exceed triangles
  // by two a polygon.
  EXPECT_EQ(draw.LineCount() - draw.TriangleCount(), 2 * polygons);
  for (const DebugDraw::TriangleItem& t : draw.Triangles()) {
    for (const Vector3& p : {t.a, t.b, t.c}) {
      EXPECT_NEAR(p.y, 0.0f, 0.3f) << "on the platforms' tops";
      EXPECT_TRUE(p.x >= -10.01f && p.x <= 26.01f && p.z >= -5.01f && p.z <= 5.01f);
    }
  }

  draw.Clear();
  drawing.Draw(nav, draw);
  EXPECT_EQ(drawing.PolygonCount(), polygons) << "drawn again from what it read";
  // A build for another agent type must also make the drawing read the meshes again.
  ASSERT_TRUE(nav.Build(1, NavTestLevels::BridgeAndIsland()));
  draw.Clear();
  drawing.Draw(nav, draw);
  EXPECT_GT(drawing.PolygonCount(), polygons) << "the wide agents' mesh joins in";
  nav.Clear(0);
  nav.Clear(1);
  draw.Clear();
  drawing.Draw(nav, draw);
  EXPECT_EQ(drawing.PolygonCount(), 0);
  // Clearing the meshes must drop the polygons kept from the last read, or the old mesh would
  // still be drawn.
  EXPECT_TRUE(draw.Empty());
}

}  // namespace
