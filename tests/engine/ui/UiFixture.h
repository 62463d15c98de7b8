#pragma once
// A live scene with one overlay canvas on a 540 x 960 screen (half the reference
// resolution, so one canvas unit is half a pixel), an event system fed by a scripted
// pointer, and helpers to build elements.
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "tests/support/SceneFixture.h"

class UiFixture : public SceneFixture {
 protected:
  UiFixture() {
    RegisterUiTypes();
    Screen::width = 540;
    Screen::height = 960;
    canvasNode = MakeNode("Canvas");
    canvas = canvasNode->AddComponent<Canvas>();
    loop->AddSystem(events);
  }
  ~UiFixture() override { Screen::Reset(); }

  // An element with point anchors at `anchor`, centred pivot, of that size and offset.
  RectTransform* Element(const std::string& name, Node* parent, Vector2 size, Vector2 pos = {},
                         Vector2 anchor = {0.5f, 0.5f}) {
    Node* n = MakeNode(name, parent ? parent : canvasNode);
    auto* rt = n->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  // One frame, then the pointer settles as a finger would.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Step();
      pointer.Settle();
    }
  }
  void Tap(Vector2 p) {
    pointer.Press(p);
    Frame();
    pointer.Release(p);
    Frame();
  }

  Node* canvasNode = nullptr;
  Canvas* canvas = nullptr;
  ScriptedPointer pointer;
  EventSystem events{pointer};
};
