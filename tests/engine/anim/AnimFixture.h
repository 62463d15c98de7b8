#pragma once
// A scene with the animation system in its frame loop, and designer data loaded from JSON
// texts the way the game loads its files.
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/InstancedAnimationManager.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/data/AssetDatabase.h"
#include "tests/support/SceneFixture.h"

class AnimFixture : public SceneFixture {
 protected:
  AnimFixture() {
    RegisterAnimTypes();
    InstancedAnimationManager::Instance().Reset();
    loop->AddSystem(system);
  }
  ~AnimFixture() override {
    // The scene goes first: its animators still read their assets as they are disabled.
    loop.reset();
    scene.reset();
    InstancedAnimationManager::Instance().Reset();
  }

  // Loads (asset path, JSON) pairs; fails the test with every loader message otherwise.
  void Load(const std::vector<std::pair<std::string, std::string>>& files) {
    if (!db.LoadTexts(files)) {
      std::string all;
      for (const auto& e : db.Errors()) all += e + "\n";
      FAIL() << all;
    }
  }
  template <class T>
  const T& Get(const std::string& path) {
    const T* a = db.Get<T>(path);
    EXPECT_NE(a, nullptr) << path;
    return *a;
  }
  // An active node with an animator playing the controller at `path`.
  Animator& MakeAnimated(const std::string& name, const std::string& controllerPath) {
    Node* n = MakeNode(name);
    auto* a = n->AddComponent<Animator>();
    a->SetController(&Get<AnimatorController>(controllerPath));
    return *a;
  }

  AssetDatabase db;
  AnimationSystem system{*scene};
};
