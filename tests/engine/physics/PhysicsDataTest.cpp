/*
 * Feeds JSON text through an AssetDatabase and checks what reaches the running physics world.
 * Settings are loaded, fetched as PhysicsSettings and handed to ApplySettings, which sets layer
 * names, ignored pairs and gravity. Templates are loaded and instantiated, and their components
 * are read back. The last test uses no JSON and drives a PositionConstraint through the frame
 * loop. Layer names live outside the world and the database, so the fixture resets them after a
 * test.
 */
#include "engine/core/Layers.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PositionConstraint.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/ShippedAssets.h"

namespace {

class PhysicsDataTest : public PhysicsFixture {
 protected:
  // The types are registered before a test body runs, because the JSON names them in "$type".
  PhysicsDataTest() { RegisterPhysicsTypes(); }
  // Layers is static state shared by the whole process; without the reset, names applied by one
  // test would still be there for the next.
  ~PhysicsDataTest() override { Layers::ResetNames(); }
  AssetDatabase db;
};

TEST_F(PhysicsDataTest, SettingsNameLayersAndFillTheCollisionMatrix) {
  // A name's position in "layers" is its layer number: PlayerWall is 8, Player 9, Enemy 10 and
  // Pickup 11. The streamed Errors()[0] is evaluated only when the assertion fails, so a clean
  // load does not index an empty list.
  ASSERT_TRUE(db.LoadTexts({{"settings/Physics", R"({"$type": "PhysicsSettings",
      "layers": ["Default", "", "", "", "", "", "", "", "PlayerWall", "Player", "Enemy", "Pickup"],
      "ignore": [["Player", "Enemy"], ["Pickup", "Enemy"], ["Pickup", "Pickup"]],
      "gravity": [0, -20, 0], "solverIterations": 6})"}}))
      << db.Errors()[0];
  world->ApplySettings(*db.Get<PhysicsSettings>("settings/Physics"));
  EXPECT_EQ(Layers::NameToLayer("Enemy"), 10);
  EXPECT_EQ(LayerMask::GetMask({"Player", "Pickup"}), LayerMask::Bit(9) | LayerMask::Bit(11));
  EXPECT_EQ(Layers::LayerToName(5), "UI");  // "" keeps the built-in name
  EXPECT_TRUE(world->GetIgnoreLayerCollision(9, 10));
  // The file lists this pair as Pickup then Enemy, 11 then 10, and it is asked here the other way
  // round: a pair counts in both directions.
  EXPECT_TRUE(world->GetIgnoreLayerCollision(10, 11));
  EXPECT_TRUE(world->GetIgnoreLayerCollision(11, 11));
  EXPECT_FALSE(world->GetIgnoreLayerCollision(9, 11));
  // Enemy appears in two ignored pairs, so its mask is every layer except 9 and 11.
  EXPECT_EQ(world->CollisionMask(10), LayerMask::ALL & ~LayerMask::Bit(9) & ~LayerMask::Bit(11));
  EXPECT_EQ(world->Gravity().y, -20.0f);
}

TEST_F(PhysicsDataTest, ShippedSettingsLoadAndNameEveryGameLayer) {
  ASSERT_TRUE(db.LoadTexts({{"settings/PhysicsSettings", ShippedText("settings/PhysicsSettings")}})) << db.Errors()[0];
  world->ApplySettings(*db.Get<PhysicsSettings>("settings/PhysicsSettings"));
  // An unknown name is expected to give a negative number, since 0 is already a valid layer. The
  // streamed name tells which one failed.
  for (const char* name :
       {"Default", "PlayerWall", "Player", "Enemy", "Follower", "FollowerProtected", "Pickup", "Projectile"})
    EXPECT_GE(Layers::NameToLayer(name), 0) << name;
  EXPECT_TRUE(world->GetIgnoreLayerCollision(Layers::NameToLayer("Pickup"), Layers::NameToLayer("Enemy")));
  // The invented settings of the test above ignore Player against Enemy; the shipped ones must let
  // them collide.
  EXPECT_FALSE(world->GetIgnoreLayerCollision(Layers::NameToLayer("Player"), Layers::NameToLayer("Enemy")));
}

TEST_F(PhysicsDataTest, BadSettingsNameTheFileAndThePlace) {
  // One load must report four separate faults, so checking has to go on after the first bad value.
  EXPECT_FALSE(db.LoadTexts({{"settings/Physics", R"({"$type": "PhysicsSettings",
      "layers": ["Default", "Player", "Player"],
      "ignore": [["Player", "Ghost"], ["Player"]], "solverIterations": 0})"}}));
  // The lists are compared whole, so the order of the messages matters as well as their text. Each
  // message starts with the asset key plus ".json", then the path to the value, with indices
  // counted from 0: the second "Player" is $.layers[2].
  const std::vector<std::string> expected = {
      "settings/Physics.json: $.layers[2]: expected a layer name used once, got \"Player\" again",
      "settings/Physics.json: $.ignore[0][1]: expected a layer name, got \"Ghost\"",
      "settings/Physics.json: $.ignore[1]: expected a pair of layer names, got 1 names",
      "settings/Physics.json: $.solverIterations: expected at least 1, got 0",
  };
  EXPECT_EQ(db.Errors(), expected);
}

TEST_F(PhysicsDataTest, TemplatesCarryColliderAndBodyFields) {
  ASSERT_TRUE(db.LoadTexts({{"templates/Crate", R"({"$type": "Template", "root": {"name": "Crate",
      "components": [
        {"$type": "RigidBody", "mass": 4, "drag": 2, "isKinematic": true, "collisionDetectionMode": "Continuous"},
        {"$type": "BoxCollider", "size": [1, 2, 3], "center": [0, 1, 0], "isTrigger": true},
        {"$type": "CapsuleCollider", "radius": 0.4, "height": 1, "direction": 2, "enabled": false}]}})"}}))
      << db.Errors()[0];
  const Template* t = db.Get<Template>("templates/Crate");
  ASSERT_NE(t, nullptr);
  Node* crate = Instantiate(*t, nullptr);
  ASSERT_NE(crate, nullptr);
  auto* body = crate->GetComponent<RigidBody>();
  EXPECT_EQ(body->Mass(), 4.0f);
  EXPECT_EQ(body->Drag(), 2.0f);
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_EQ(body->GetCollisionDetectionMode(), CollisionDetectionMode::CONTINUOUS);
  auto* box = crate->GetComponent<BoxCollider>();
  EXPECT_EQ(box->Size(), (Vector3{1, 2, 3}));
  EXPECT_TRUE(box->IsTrigger());
  auto* cap = crate->GetComponent<CapsuleCollider>();
  EXPECT_EQ(cap->GetDirection(), 2);
  EXPECT_FALSE(cap->Enabled());
  // The capsule was loaded with "enabled": false, so it exists on the node but stays out of the
  // world, while the box beside it has joined.
  EXPECT_FALSE(cap->IsInWorld());
  EXPECT_TRUE(box->IsInWorld());
  EXPECT_EQ(box->AttachedRigidbody(), body);
}

TEST_F(PhysicsDataTest, PositionConstraintFollowsWeightedSources) {
  Node* a = MakeNode("A");
  Node* b = MakeNode("B");
  a->transform.SetPosition({0.0f, 0.0f, 0.0f});
  b->transform.SetPosition({4.0f, 0.0f, 0.0f});
  Node* follower = MakeNode("Follower");
  follower->transform.SetPosition({0.0f, 9.0f, 0.0f});
  auto* c = follower->AddComponent<PositionConstraint>();
  c->AddSource({a, 1.0f});
  c->AddSource({b, 3.0f});
  // The offset is added to the weighted mean of the sources; the follower's own starting height of
  // 9 plays no part once the constraint is active.
  c->translationOffset = {0.0f, 1.0f, 0.0f};
  Step();
  EXPECT_EQ(follower->transform.Position(), (Vector3{0.0f, 9.0f, 0.0f}));  // not active yet
  c->constraintActive = true;
  Step();
  // The weights sum to 4, so x is (1 * 0 + 3 * 4) / 4 = 3, and y is 0 plus the offset of 1.
  EXPECT_EQ(follower->transform.Position(), (Vector3{3.0f, 1.0f, 0.0f}));
  // A destroyed source drops out; the rest still count.
  scene->DestroyImmediate(*b);
  Step();
  // Only A at the origin is left, so the mean is 0 and the offset alone remains.
  EXPECT_EQ(follower->transform.Position(), (Vector3{0.0f, 1.0f, 0.0f}));
}

}  // namespace
