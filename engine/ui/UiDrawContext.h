#pragma once
// What graphics need while they build their geometry.
class FontLibrary;
class SpriteTextures;

struct UiDrawContext {
  FontLibrary* fonts = nullptr;
  SpriteTextures* sprites = nullptr;
  float scaleFactor = 1.0f;  // screen pixels per canvas unit
};
