#pragma once
// Scales a node of the weapon with its size: defaultScale + scaleInc * size, reached over
// sizeUpDuration along sizeUpAnim (which may overshoot) from the scale of the previous size.
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/AnimationCurve.h"
#include "engine/data/Reflector.h"
#include "game/weapons/IWeaponSizeHandler.h"

class WeaponSizeScaler : public IWeaponSizeHandler {
 public:
  Ref<Node> scaleTransform;  // the node to scale; this node when unset
  Vector3 defaultScale = Vector3::One();
  Vector3 scaleInc{};
  float sizeUpDuration = 0.3f;  // seconds
  AnimationCurve sizeUpAnim = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float sizingUpStartSize = 0.0f;
  float sizingUpStartTime = -1.0f;  // game clock; -1: not animating

  void SizeUpInternal(float prevSize, float newSize) override;

  void Awake() override;
  void Update() override;

  static void Reflect(Reflector<WeaponSizeScaler>& r) {
    r.Field("scaleTransform", &WeaponSizeScaler::scaleTransform)
        .Field("defaultScale", &WeaponSizeScaler::defaultScale)
        .Field("scaleInc", &WeaponSizeScaler::scaleInc)
        .Field("sizeUpDuration", &WeaponSizeScaler::sizeUpDuration)
        .Field("sizeUpAnim", &WeaponSizeScaler::sizeUpAnim);
  }

 private:
  Node& Target() const;
};
