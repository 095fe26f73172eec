/*
 * Converts between local and world space along the chain of parents and edits the order of
 * children. World position and rotation are worked out from local values on each read by recursing
 * to the root; the world setters convert back through the parent, store the local value and call
 * Touch. Parent changes go through the engine's Reparent.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace pd {

namespace {
// An axis scaled to nearly zero gets an inverse of 0, so points map to 0 on it instead of
// infinity.
Vector3 SafeInverse(const Vector3& s) {
  auto inv = [](float v) { return std::fabs(v) < 1e-8f ? 0.f : 1.f / v; };
  return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale, then rotate, then translate: with scale 2, no rotation and position (10, 0, 0), the
  // point (1, 0, 0) becomes (12, 0, 0).
  Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  // Undoes TransformPoint's steps in reverse order, after the parents have been undone.
  return Vector3::Scale(SafeInverse(localScale_), localRotation_.inverse() * (p - localPosition_));
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

Quaternion Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent * local, so the parent's inverse must stand on the left.
  localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
  Touch();
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  // Multiplies per axis and ignores rotation, so it is only approximate for rotated children of
  // unevenly scaled parents.
  for (Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
  return s;
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vector3& euler, bool worldSpace) {
  Quaternion r = Quaternion::Euler(euler);
  // Multiplying on the left turns about world axes, on the right about the object's own.
  if (worldSpace)
    SetRotation(r * rotation());
  else
    localRotation_ = (localRotation_ * r).normalized();
  Touch();
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  Vector3 dir = worldPoint - position();
  // Too short to give a direction, so the current rotation is kept.
  if (dir.sqrMagnitude() < 1e-10f) return;
  SetRotation(Quaternion::LookRotation(dir, up));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Read before Reparent, because both depend on the current parent. World scale is not preserved.
  Vector3 p = position();
  Quaternion q = rotation();
  owner_->engine().Reparent(this, parent);
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(q);
  }
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Takes the first live match at each level and never backtracks to a namesake. An empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (!c->owner_->destroyed() && c->owner_->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  std::erase(s, this);
  // Clamped after the erase, so index counts the list without this one: moving A to 1 in A, B, C
  // gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::DetachChildren() {
  // Loops over a copy so that reparenting can change children_ meanwhile.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace pd
