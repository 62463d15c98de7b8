#pragma once
// The UI scene drawn by a canvas renderer into a recording sink, with the shipped fonts:
// Draw() returns what one frame's drawing sent.
#include <vector>

#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/SpriteTextures.h"
#include "tests/engine/ui/RecordingSink.h"
#include "tests/engine/ui/UiFixture.h"

class CanvasDrawFixture : public UiFixture {
 protected:
  const std::vector<RecordingSink::Item>& Draw() {
    sink.items.clear();
    renderer.Draw(sink, {&fonts, &sprites, 1.0f});
    return sink.items;
  }

  FontLibrary fonts{FontLibrary::DefaultFontsDir()};
  SpriteTextures sprites;
  CanvasRenderer renderer;
  RecordingSink sink;
};
