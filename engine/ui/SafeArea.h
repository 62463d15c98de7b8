#pragma once
// Fits its element to the part of the screen outside the notches and the home bar
// (Screen's safe insets): the anchors follow the insets as fractions of the screen, with
// no offset. Put it on a full-screen child of the canvas and lay out below it whatever
// must be touched or read. Insets wider than the screen leave an empty area, not a
// flipped one.
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

class SafeArea : public Behaviour {
 public:
  // Applies the current insets now (also done every frame they change).
  void Apply();

  void Awake() override { Apply(); }
  void Update() override;

  static void Reflect(Reflector<SafeArea>&) {}

 private:
  float applied_[6] = {-1, -1, -1, -1, -1, -1};  // insets and screen size last applied
};
