#pragma once
// Menus on a live canvas: the UI fixture with the animation system and the game's
// interface types, and animator controllers made from JSON texts.
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/data/AssetDatabase.h"
#include "game/ui/framework/UIMenu.h"
#include "game/ui/framework/UIMenusController.h"
#include "tests/engine/ui/UiFixture.h"

class MenusFixture : public UiFixture {
 protected:
  MenusFixture() {
    RegisterAnimTypes();
    loop->AddSystem(animation);
    const std::string clip = R"({ "$type": "AnimationClip", "length": 0.2, "loop": false, "tracks": [
        { "path": "", "property": "scale", "x": [[0, 1], [0.2, 0.9]], "y": [[0, 1], [0.2, 0.9]] } ]})";
    const std::string hideClip = R"({ "$type": "AnimationClip", "length": 0.2, "loop": false, "tracks": [
        { "path": "", "property": "scale", "x": [[0, 1], [0.2, 0.9]], "y": [[0, 1], [0.2, 0.9]] } ],
        "events": [ { "time": 0.2, "functionName": "DisableNow" } ]})";
    auto controllerJson = [](bool withHide) {
      std::string s = R"({ "$type": "AnimatorController", "parameters": [ { "name": "Show", "type": "trigger" })";
      if (withHide) s += R"(, { "name": "Hide", "type": "trigger" })";
      s += R"(], "defaultState": "Idle", "states": [ { "name": "Idle", "clip": "t/Show" },
          { "name": "Showing", "clip": "t/Show" }, { "name": "Hiding", "clip": "t/Hide" } ],
          "anyStateTransitions": [ { "to": "Showing", "conditions": [ { "parameter": "Show" } ], "duration": 0 })";
      if (withHide) s += R"(, { "to": "Hiding", "conditions": [ { "parameter": "Hide" } ], "duration": 0 })";
      return s + "]}";
    };
    EXPECT_TRUE(db.LoadTexts({{"t/Show", clip}, {"t/Hide", hideClip}, {"t/ShowHide", controllerJson(true)},
                              {"t/ShowOnly", controllerJson(false)}}));
    RectTransform* root = Element("Menus", nullptr, {1080, 1920});
    menusNode = &root->node();
    menusNode->SetActive(false);
    controller = menusNode->AddComponent<Toolkit::UIMenusController>();
  }
  ~MenusFixture() override {
    loop.reset();
    scene.reset();
  }

  // A full-screen menu of type T under `parent` (the controller's node by default).
  template <class T = UIMenu>
  T* Menu(const std::string& name, Node* parent = nullptr) {
    RectTransform* rt = Element(name, parent ? parent : menusNode, {1080, 1920});
    return rt->node().AddComponent<T>();
  }
  // Gives the menu an animator playing a test controller ("t/ShowHide" or "t/ShowOnly").
  Animator* Animate(Toolkit::UIMenuBase& menu, const std::string& controller) {
    auto* a = menu.node().AddComponent<Animator>();
    a->SetController(db.Get<AnimatorController>(controller));
    menu.animator = a;
    return a;
  }
  // Activates the menus' root: the controller finds the menus made so far.
  Toolkit::UIMenusController& Open() {
    menusNode->SetActive(true);
    return *controller;
  }

  AssetDatabase db;
  AnimationSystem animation{*scene};
  Node* menusNode = nullptr;
  Toolkit::UIMenusController* controller = nullptr;
};
