#include "engine/core/Transform.h"

#include "engine/core/Node.h"

Transform* Transform::Parent() const {
  Node* p = node_.Parent();
  return p ? &p->transform : nullptr;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkMatrixDirty();
}

void Transform::SetLocalRotation(Quaternion r) {
  localRotation_ = Quaternion::Dot(r, r) == 0.0f ? Quaternion::Identity() : r.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkMatrixDirty();
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion r) {
  localPosition_ = p;
  SetLocalRotation(r);
}

Vector3 Transform::Position() const {
  if (dirty_) {
    // A node under an identity (most hang straight under the scene root) stands where its
    // local position says: no matrix to rebuild. The zeros come out as the product's would.
    const Transform* parent = Parent();
    if (!parent) return localPosition_;
    if (!parent->dirty_ && parent->worldIdentity_)
      return {localPosition_.x + 0.0f, localPosition_.y + 0.0f, localPosition_.z + 0.0f};
  }
  const Matrix4x4& m = LocalToWorldMatrix();
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

Vector3 Transform::LossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = Parent(); p; p = p->Parent()) s = Vector3::Scale(s, p->localScale_);
  return s;
}

void Transform::SetPosition(Vector3 p) {
  const Transform* parent = Parent();
  localPosition_ = parent ? parent->LocalToWorldMatrix().Inverse().MultiplyPoint(p) : p;
  MarkMatrixDirty();
}

void Transform::SetRotation(Quaternion r) {
  const Transform* parent = Parent();
  Quaternion n = Quaternion::Dot(r, r) == 0.0f ? Quaternion::Identity() : r.Normalized();
  localRotation_ = parent ? (Quaternion::Inverse(parent->Rotation()) * n).Normalized() : n;
  MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
  SetRotation(r);
  SetPosition(p);
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
  if (dirty_) Recompute();
  return world_;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
  Vector3 d = worldTarget - Position();
  if (d.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::KeepWorldUnder(const Transform* newParent, const Matrix4x4& oldWorld, Quaternion oldWorldRotation) {
  Matrix4x4 local = newParent ? newParent->LocalToWorldMatrix().Inverse() * oldWorld : oldWorld;
  localPosition_ = {local.m[3][0], local.m[3][1], local.m[3][2]};
  localRotation_ =
      newParent ? (Quaternion::Inverse(newParent->Rotation()) * oldWorldRotation).Normalized() : oldWorldRotation;
  // Scale is what remains once rotation is taken out; projecting each matrix column
  // on its rotated axis keeps the sign of a mirrored axis.
  localScale_ = {Vector3::Dot(local.GetColumn3(0), localRotation_ * Vector3::Right()),
                 Vector3::Dot(local.GetColumn3(1), localRotation_ * Vector3::Up()),
                 Vector3::Dot(local.GetColumn3(2), localRotation_ * Vector3::Forward())};
  MarkDirty();
}

void Transform::MarkDirty() {
  // A clean node always has a clean parent, so a dirty node's subtree is dirty already.
  if (dirty_ && rotationDirty_) return;
  dirty_ = rotationDirty_ = true;
  for (const auto& child : node_.Children()) child->transform.MarkDirty();
}

void Transform::MarkMatrixDirty() {
  // A move or a scale leaves every world rotation below as it was: a body placed by the
  // physics each step keeps the rotation its turn reads.
  if (dirty_) return;
  dirty_ = true;
  for (const auto& child : node_.Children()) child->transform.MarkMatrixDirty();
}

void Transform::Recompute() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  const Transform* parent = Parent();
  if (parent) {
    const Matrix4x4& above = parent->LocalToWorldMatrix();
    if (parent->worldIdentity_) {
      // Most nodes hang straight under the scene root: the product with an identity is the
      // local matrix itself, zeros made positive as the product's sums make them.
      for (auto& column : local.m) {
        for (float& v : column) v += 0.0f;
      }
      world_ = local;
    } else {
      world_ = above * local;
    }
    worldRotation_ = (parent->Rotation() * localRotation_).Normalized();
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  worldIdentity_ = world_.m == Matrix4x4::Identity().m;
  dirty_ = rotationDirty_ = false;
}

// The rotation alone, as Recompute makes it, for readers that need no matrix (a character
// turning toward where it walks).
void Transform::RecomputeRotation() const {
  const Transform* parent = Parent();
  worldRotation_ = parent ? (parent->Rotation() * localRotation_).Normalized() : localRotation_;
  rotationDirty_ = false;
}
