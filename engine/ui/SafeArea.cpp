/*
 * Turns the screen's safe insets into anchors of the element's RectTransform. Update compares the
 * current insets and screen size with those last applied and calls Apply on a difference.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"

void SafeArea::Update() {
  const float now[6] = {Screen::safeTop, Screen::safeBottom, Screen::safeLeft, Screen::safeRight,
                        static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  if (!std::equal(std::begin(now), std::end(now), std::begin(applied_))) Apply();
}

void SafeArea::Apply() {
  RectTransform* rt = GetComponent<RectTransform>();
  // applied_ is left unchanged here, so a later Update can try again.
  if (!rt) return;
  const float w = std::max(1.0f, static_cast<float>(Screen::width));
  const float h = std::max(1.0f, static_cast<float>(Screen::height));
  const float left = std::clamp(Screen::safeLeft / w, 0.0f, 1.0f);
  const float bottom = std::clamp(Screen::safeBottom / h, 0.0f, 1.0f);
  // Clamping from left upwards stops the edges crossing: at width 100, insets of 70 and 60 give
  // 0.7 for both.
  const float right = std::clamp(1.0f - Screen::safeRight / w, left, 1.0f);
  const float top = std::clamp(1.0f - Screen::safeTop / h, bottom, 1.0f);
  rt->SetAnchors({left, bottom}, {right, top});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  const float applied[6] = {Screen::safeTop, Screen::safeBottom, Screen::safeLeft, Screen::safeRight, w, h};
  std::copy(std::begin(applied), std::end(applied), std::begin(applied_));
}
