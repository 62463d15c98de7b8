/*
 * Counts and stores quads with the clip depth in force when they arrived, and logs each pushed
 * clip rectangle.
 */
#pragma once
// Keeps what the canvas renderer sent, for tests.
#include <vector>

#include "engine/ui/UiDrawSink.h"

class RecordingSink final : public UiDrawSink {
 public:
  struct Item {
    UiQuad quad;
    UiTexture texture;
    int clipDepth;
  };
  void Quad(const UiQuad& quad, const UiTexture& texture) override {
    // With recording off, quads are still counted but not stored.
    if (recording) items.push_back({quad, texture, clipDepth});
    ++count;
  }
  void PushClip(const Rect& r) override {
    clips.push_back(r);
    ++clipDepth;
  }
  // Popping lowers the depth but leaves the rectangle in clips.
  void PopClip() override { --clipDepth; }

  bool recording = true;
  std::size_t count = 0;
  std::vector<Item> items;
  std::vector<Rect> clips;
  int clipDepth = 0;
};
