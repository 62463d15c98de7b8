/*
 * Makes live copies of a template, of a node in the scene and of a scene asset, and checks where
 * the references inside each copy end up. A reference into the copied tree has to move to the
 * matching part of the copy, while one to a node outside it stays as it was. The awake counts show
 * when a copy's hooks run, and that copying doesn't wake the template's own probe. The fixture
 * registers the test types before it parses the template, which uses them.
 */
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/RegisterDataTypes.h"
#include "engine/data/Template.h"
#include "tests/engine/data/TestTypes.h"
#include "tests/support/SceneFixture.h"

namespace {

// The references run in several directions: from the root down to a node and to a component, from
// a list element to a child, and from the child back to the root through the path ".".
constexpr const char* MIRRORED = R"({"$type":"Template","root":{
  "scale":[-1,1,1],
  "components":[{"$type":"Probe","speed":3,"target":"Arm/Hand","buddy":"Arm","flavour":"SOUR",
                 "spawns":[{"where":"Arm","count":2}]}],
  "children":[{"name":"Arm","position":[2,0,0],"components":[{"$type":"Probe","target":"."}],
               "children":[{"name":"Hand","position":[1,0,0]}]}]}})";

class InstantiateTest : public SceneFixture {
 protected:
  InstantiateTest() {
    RegisterTestTypes();
    EXPECT_TRUE(db.LoadTexts({{"templates/Mirrored", MIRRORED}})) << db.Errors().front();
    source = db.Get<Template>("templates/Mirrored");
  }
  AssetDatabase db;
  const Template* source = nullptr;
};

TEST_F(InstantiateTest, CopyPointsItsReferencesAtItsOwnParts) {
  Node* copy = Instantiate(*source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Mirrored");
  auto* probe = copy->GetComponent<Probe>();
  Node* arm = copy->Find("Arm");
  Node* hand = copy->Find("Arm/Hand");
  ASSERT_TRUE(probe && arm && hand);
  EXPECT_FLOAT_EQ(probe->speed, 3.0f);
  EXPECT_EQ(probe->flavour, Flavour::SOUR);
  EXPECT_EQ(probe->target.Get(), hand);
  EXPECT_EQ(probe->buddy.Get(), arm->GetComponent<Probe>());
  ASSERT_EQ(probe->spawns.size(), 1u);
  EXPECT_EQ(probe->spawns[0].where.Get(), arm);
  EXPECT_EQ(arm->GetComponent<Probe>()->target.Get(), copy) << "paths start at the tree's root";
  EXPECT_EQ(probe->awakeCount, 1) << "runtime state starts fresh and Awake runs once";
  // The template's own tree is untouched and never awoken.
  EXPECT_EQ(source->Root()->GetComponent<Probe>()->awakeCount, 0);
  // Redirecting the copy's references must leave those of the template on its own nodes.
  EXPECT_EQ(source->Root()->GetComponent<Probe>()->target.Get(), source->Root()->Find("Arm/Hand"));
}

TEST_F(InstantiateTest, NegativeScaleMirrorsTheCopy) {
  Node* parent = MakeNode("Parent");
  parent->transform.SetLocalPosition({10, 0, 0});
  Node* copy = Instantiate(*source, parent);
  Vector3 hand = copy->Find("Arm/Hand")->transform.Position();
  EXPECT_NEAR(hand.x, 7.0f, 1e-4f);  // 10 - (2 + 1)
  EXPECT_EQ(copy->transform.LocalScale(), (Vector3{-1, 1, 1}));
}

TEST_F(InstantiateTest, ReferencesOutsideTheCopiedTreeAreKept) {
  Node* outside = MakeNode("Outside");
  Node* live = MakeNode("Live");
  auto* p = live->AddComponent<Probe>();
  p->target = outside;
  // The probe refers to itself, so this reference must follow the copy, unlike target.
  p->buddy = p;
  Node* copy = Instantiate(*live);
  auto* cp = copy->GetComponent<Probe>();
  EXPECT_EQ(cp->target.Get(), outside);
  EXPECT_EQ(cp->buddy.Get(), cp);
}

TEST_F(InstantiateTest, InactiveTemplateGivesAnInactiveCopyWithoutHooks) {
  // The copy is made while the template's root is off; turning that root on again afterwards must
  // not reach the copy.
  source->Root()->SetActive(false);
  Node* copy = Instantiate(*source);
  source->Root()->SetActive(true);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->GetComponent<Probe>()->awakeCount, 0);
  // Awake is put off until the copy is activated, and then runs once.
  copy->SetActive(true);
  EXPECT_EQ(copy->GetComponent<Probe>()->awakeCount, 1);
}

TEST_F(InstantiateTest, SceneRootsPointAtEachOthersCopiesAndWakeOnceAllArePlaced) {
  AssetDatabase scenes;
  // First names a node under Second, and Second's child names First, so whichever root is copied
  // first, one link points at a copy that doesn't exist yet.
  ASSERT_TRUE(scenes.LoadTexts({{"scenes/Two", R"({"$type":"Scene","roots":[
      {"name":"First","components":[{"$type":"Probe","target":"Second/Child"}]},
      {"name":"Second","children":[{"name":"Child","components":[{"$type":"Probe","buddy":"First"}]}]}]})"}}))
      << scenes.Errors().front();
  InstantiateScene(*scenes.Get<SceneAsset>("scenes/Two"), scene->Root());
  Node* first = scene->Root().Find("First");
  Node* child = scene->Root().Find("Second/Child");
  ASSERT_TRUE(first && child);
  EXPECT_EQ(first->GetComponent<Probe>()->target.Get(), child) << "not the scene asset's own node";
  EXPECT_EQ(child->GetComponent<Probe>()->buddy.Get(), first->GetComponent<Probe>());
  EXPECT_EQ(first->GetComponent<Probe>()->awakeCount, 1);
  EXPECT_TRUE(child->ActiveInHierarchy());
}

}  // namespace
