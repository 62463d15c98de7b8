/*
 * Registers the user-interface components and Sprite with the type registry under their string
 * names. Where a second template argument is given, it names the base type, and each base is
 * registered before the types that build on it. The calls therefore depend on their order.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "engine/data/RegisterDataTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RenderTargetImage.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InvisibleGraphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

void RegisterUiTypes() {
  RegisterDataTypes();  // bases first: Behaviour's fields come before ours
  TypeRegistry::Register<RectTransform>("RectTransform");
  TypeRegistry::Register<Canvas, Behaviour>("Canvas");
  TypeRegistry::Register<CanvasGroup>("CanvasGroup");
  TypeRegistry::Register<RectMask>("RectMask");
  TypeRegistry::Register<LayoutGroup, Behaviour>("LayoutGroup");
  // Must stay ahead of Image, RenderTargetImage, Text and InvisibleGraphic, which name it as their
  // base.
  TypeRegistry::Register<Graphic, Behaviour>("Graphic");
  TypeRegistry::Register<Image, Graphic>("Image");
  TypeRegistry::Register<RenderTargetImage, Graphic>("RenderTargetImage");
  TypeRegistry::Register<Text, Graphic>("Text");
  TypeRegistry::Register<InvisibleGraphic, Graphic>("InvisibleGraphic");
  // Likewise the base of Button, Toggle and InputField below.
  TypeRegistry::Register<Selectable, Behaviour>("Selectable");
  TypeRegistry::Register<Button, Selectable>("Button");
  TypeRegistry::Register<Toggle, Selectable>("Toggle");
  TypeRegistry::Register<ScrollRect, Behaviour>("ScrollRect");
  // InputField also derives from PointerClickHandler, but that interface has no reflected fields,
  // so only Selectable is named.
  TypeRegistry::Register<InputField, Selectable>("InputField");
  TypeRegistry::Register<SafeArea, Behaviour>("SafeArea");
  TypeRegistry::Register<Sprite>("Sprite");
}
