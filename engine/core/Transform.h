#pragma once
// Position, rotation and scale of a node, local to its parent, with world values
// derived on demand and cached. Scale may be negative on any axis (mirrored pieces);
// world rotation is the product of local rotations and ignores the sign of scale.
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

class Node;

class Transform {
 public:
  explicit Transform(Node& owner) : node_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Node& node() const { return node_; }
  Transform* Parent() const;

  Vector3 LocalPosition() const { return localPosition_; }
  Quaternion LocalRotation() const { return localRotation_; }
  Vector3 LocalScale() const { return localScale_; }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vector3 p);
  // An all-zero quaternion counts as the identity; others are normalised.
  void SetLocalRotation(Quaternion r);
  void SetLocalScale(Vector3 s);
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }
  void SetLocalPositionAndRotation(Vector3 p, Quaternion r);

  Vector3 Position() const;
  Quaternion Rotation() const {
    if (rotationDirty_) RecomputeRotation();
    return worldRotation_;
  }
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  // World scale as the product of local scales (exact without rotated non-uniform parents).
  Vector3 LossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion r);
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  void SetPositionAndRotation(Vector3 p, Quaternion r);

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

  const Matrix4x4& LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint(p); }
  Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }

  void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
  void Rotate(Vector3 eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }
  void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

  // Re-expresses the current world placement as local values under the new parent.
  void KeepWorldUnder(const Transform* newParent, const Matrix4x4& oldWorld, Quaternion oldWorldRotation);
  // Marks this transform and its descendants for recomputation.
  void MarkDirty();

 private:
  void MarkMatrixDirty();
  void Recompute() const;
  void RecomputeRotation() const;

  Node& node_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_ = Vector3::One();
  mutable Matrix4x4 world_;
  mutable Quaternion worldRotation_;
  mutable bool dirty_ = true;         // world_ (and worldRotation_) out of date
  mutable bool rotationDirty_ = true; // worldRotation_ out of date; implies dirty_
  mutable bool worldIdentity_ = false;  // world_ is exactly the identity (children skip the product)
};
