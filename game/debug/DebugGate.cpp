/*
 * Assembles the debug gate in code as a small node tree under the first canvas: a corner toggle, a
 * password box and a panel. Element places the boxes, Label adds their text, and Build hands the
 * finished parts to the UIDebugToggle. The host stays inactive until the gate has its references.
 */
#include "game/debug/DebugGate.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/debug/DebugPanelOpener.h"
#include "game/ui/widgets/UIDebugToggle.h"

namespace {

// The one anchor serves as both anchor corners and as pivot, so position is the gap between that
// point of the parent and the same point of the element: {1, 1} with {0, 0} puts the toggle's top
// right corner on the host's.
RectTransform* Element(Node& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
  Node* n = parent.CreateChild(name);
  auto* rt = n->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return rt;
}

// Moves the anchors to the parent's corners; with a size delta of zero the text then fills the
// parent. It takes no raycasts, so a touch goes to the button or input field underneath.
Text* Label(Node& parent, const char* text) {
  RectTransform* rt = Element(parent, "Label", {0.5f, 0.5f}, {0, 0}, {0, 0});
  rt->SetAnchors({0, 0}, {1, 1});
  auto* label = rt->node().AddComponent<Text>();
  label->text = text;
  label->fontSize = 48.0f;
  label->alignment = TextAnchor::MIDDLE_CENTER;
  label->raycastTarget = false;
  return label;
}

}  // namespace

Toolkit::UIDebugToggle* DebugGate::Build(Node& sceneRoot) {
  Canvas* canvas = sceneRoot.GetComponentInChildren<Canvas>(true);
  if (!canvas) return nullptr;
  Node* host = canvas->node().CreateChild("DebugGate");
  host->SetActive(false);
  host->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});

  RectTransform* corner = Element(*host, "Toggle", {1, 1}, {0, 0}, {140, 140});
  corner->node().AddComponent<Image>()->color = Color(1, 1, 1, 0.35f);
  corner->node().AddComponent<Button>();
  auto* group = corner->node().AddComponent<CanvasGroup>();

  RectTransform* password = Element(*host, "Password", {0.5f, 0.5f}, {0, 200}, {800, 420});
  password->node().AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.12f, 0.92f);
  // Down the 420 high box: 60 free, 130 input, 50 free, 130 button, 50 free.
  RectTransform* field = Element(password->node(), "Input", {0.5f, 1}, {0, -60}, {680, 130});
  field->node().AddComponent<Image>()->color = Color(0.25f, 0.25f, 0.3f, 1);
  auto* input = field->node().AddComponent<InputField>();
  input->contentType = InputContentType::PASSWORD;
  input->textComponent = Label(field->node(), "");
  RectTransform* ok = Element(password->node(), "Ok", {0.5f, 0}, {0, 50}, {320, 130});
  ok->node().AddComponent<Image>()->color = Color(0.3f, 0.55f, 0.9f, 1);
  auto* submit = ok->node().AddComponent<Button>();
  Label(ok->node(), "OK");

  Node* panel = host->CreateChild("Panel");
  panel->AddComponent<DebugPanelOpener>();

  auto* gate = host->AddComponent<Toolkit::UIDebugToggle>();
  gate->debugToggle = group;
  gate->passwordPanel = &password->node();
  gate->lockedPanel = panel;
  gate->passInput = input;
  gate->passSumbitButton = submit;
  gate->lockInEditor = false;  // development runs open without the code
  gate->forceUnlockHideToggle = true;  // and the corner stays invisible there too
  host->SetActive(true);
  return gate;
}
