/*
 * Builds small levels out of colliders and checks which of them end up in the navigation mesh. The
 * collector gathers triangles from the solid colliders under a root node, the navigation system
 * builds a mesh from them, and OnMesh then probes points whose answer is known from the layout.
 * Pieces stand well apart, so a probe at one of them tells of that piece alone.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavColliderCollector.h"
#include "engine/nav/NavInputGeometry.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/nav/NavTestLevels.h"
#include "tests/support/SceneFixture.h"

namespace {

class NavColliderCollectorTest : public SceneFixture {
 protected:
  // A box collider whose top lies at y = 0, centred on (x, z), `size` across.
  BoxCollider* Floor(Node* parent, const std::string& name, float x, float z, float size) {
    Node* n = MakeNode(name, parent);
    // The box is 1 high, so a centre at -0.5 puts its top at y = 0, where the probes look.
    n->transform.SetLocalPosition({x, -0.5f, z});
    auto* box = n->AddComponent<BoxCollider>();
    box->SetSize({size, 1, size});
    return box;
  }
  bool OnMesh(Vector3 p, int agentType = 0) {
    NavMeshHit hit;
    // The search reaches only 0.3, so a hit means the mesh is really at the point and not merely
    // on a neighbouring piece.
    return nav.SamplePosition(p, hit, 0.3f, agentType);
  }

  NavigationSettings settings = NavTestLevels::TwoAgentTypes();
  // Takes the address of settings, which must be declared first and outlive it.
  NavigationSystem nav{&settings};
};

TEST_F(NavColliderCollectorTest, TakesSolidCollidersUnderTheRootOnly) {
  Node* root = MakeNode("Level");
  Floor(root, "Ground", 0, 0, 8);
  Floor(root, "Trigger", 20, 0, 8)->SetTrigger(true);
  BoxCollider* off = Floor(root, "Disabled", 40, 0, 8);
  off->SetEnabled(false);
  Node* hidden = MakeNode("Hidden", root);
  Floor(hidden, "UnderHidden", 60, 0, 8);
  hidden->SetActive(false);
  Node* crate = MakeNode("Crate", root);
  // A body that physics moves does not stay put, so its box is left out, while the kinematic lift
  // below is kept.
  crate->AddComponent<RigidBody>();
  Floor(crate, "CrateBox", 80, 0, 8);
  Node* lift = MakeNode("Lift", root);
  lift->AddComponent<RigidBody>()->SetKinematic(true);
  Floor(lift, "LiftBox", 100, 0, 8);
  Floor(nullptr, "Elsewhere", -20, 0, 8);

  NavInputGeometry g;
  NavColliderCollector collector;
  EXPECT_EQ(collector.Collect(*root, g), 2) << "ground and the kinematic lift";
  // Two boxes of 6 faces with 2 triangles each.
  EXPECT_EQ(g.TriangleCount(), 24);

  ASSERT_TRUE(nav.BuildFromColliders(0, *root));
  EXPECT_TRUE(OnMesh({0, 0, 0}));
  EXPECT_TRUE(OnMesh({100, 0, 0}));
  // The centres of the pieces left out: trigger, disabled, under an inactive node, on the moving
  // crate, and outside the root.
  for (float x : {20.0f, 40.0f, 60.0f, 80.0f, -20.0f}) {
    SCOPED_TRACE(x);
    EXPECT_FALSE(OnMesh({x, 0, 0}));
  }
}

TEST_F(NavColliderCollectorTest, MirroredAndRotatedPiecesStayWalkable) {
  Node* root = MakeNode("Level");
  Node* mirrored = MakeNode("Mirrored", root);
  mirrored->transform.SetLocalScale({-1, 1, -1});
  mirrored->transform.SetLocalPosition({10, 0, 0});
  Floor(mirrored, "Ground", 3, 0, 6);  // lands at x = 7
  Node* turned = MakeNode("Turned", root);
  turned->transform.SetLocalEulerAngles({0, 90, 0});
  turned->transform.SetLocalPosition({-10, 0, 0});
  Floor(turned, "Ground", 0, 3, 6);  // local +z turns to world +x: lands at x = -7

  // Mirrored on one axis only: faces would turn inside out if nothing kept them up.
  Node* flipped = MakeNode("Flipped", root);
  flipped->transform.SetLocalScale({-1, 1, 1});
  flipped->transform.SetLocalPosition({0, 0, 20});
  Floor(flipped, "Box", 3, 0, 4);  // lands at x = -3
  Node* mesh = flipped->CreateChild("Mesh");
  mesh->transform.SetLocalPosition({8, 0, 0});
  mesh->AddComponent<MeshCollider>()->SetMesh({{2, 0, -2}, {2, 0, 2}, {6, 0, 2}, {6, 0, -2}},
                                              {0, 1, 2, 0, 2, 3});  // local x in [10, 14]: world [-14, -10]

  ASSERT_TRUE(nav.BuildFromColliders(0, *root));
  EXPECT_TRUE(OnMesh({7, 0, 0}));
  EXPECT_TRUE(OnMesh({-7, 0, 0}));
  // 10 + 3 = 13 is where the mirrored floor would lie if the negative scale were ignored.
  EXPECT_FALSE(OnMesh({13, 0, 0}));
  EXPECT_TRUE(OnMesh({-3, 0, 20}));
  EXPECT_TRUE(OnMesh({-12, 0, 20}));
}

TEST_F(NavColliderCollectorTest, RoundShapesAndMeshesAreObstaclesOrGround) {
  Node* root = MakeNode("Level");
  Floor(root, "Ground", 0, 0, 12);
  Node* ball = MakeNode("Ball", root);
  ball->transform.SetLocalPosition({0, 0, 0});
  // Centred on the floor's surface, the ball rises 1.5 above it and blocks the ground around the
  // origin.
  ball->AddComponent<SphereCollider>()->SetRadius(1.5f);
  Node* ramp = MakeNode("Ramp", root);
  // The ground ends at x = 6, so a hit at x = 13 can only come from this mesh.
  ramp->AddComponent<MeshCollider>()->SetMesh({{10, 0, -2}, {10, 0, 2}, {16, 0, 2}, {16, 0, -2}}, {0, 1, 2, 0, 2, 3});

  ASSERT_TRUE(nav.BuildFromColliders(0, *root));
  EXPECT_FALSE(OnMesh({0, 0, 0})) << "the ball covers the middle";
  EXPECT_TRUE(OnMesh({4, 0, 0}));
  EXPECT_TRUE(OnMesh({13, 0, 0})) << "the mesh floor";
}

TEST_F(NavColliderCollectorTest, NoCollidersIsAClearError) {
  Node* root = MakeNode("Empty");
  EXPECT_FALSE(nav.BuildFromColliders(1, *root));
  // The failed build leaves no mesh behind for that agent type.
  EXPECT_FALSE(nav.HasNavMesh(1));
  EXPECT_TRUE(log.Contains("[error] navigation mesh for agent type 1: no colliders under Empty"));
}

}  // namespace
