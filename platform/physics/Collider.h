#pragma once
// Collision shapes on game objects, and what a contact tells the components.
//
// A collider on an object (or below an object) with a Rigidbody moves with that body; a collider
// without one is static: it stays where its transform is, and follows when game code moves that
// transform (picked up before the next physics step).
//
// Contacts: trigger and collision callbacks go to the running components of the collider's object
// and, when the Rigidbody sits on another object (a parent), to that object's components too. A
// pair reports only when at least one side has a Rigidbody (kinematic counts). Two solid colliders
// collide when at least one side is a non-kinematic body. Disabling a collider, or deactivating
// its object, ends its contacts at once: both sides get their exit callbacks right away (an
// inactive object's components get none).
#include <array>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pd {

class Rigidbody;
class Collider;
class PhysicsWorld;
class GameObject;
class Transform;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // pointing from the other collider towards this one
  float separation = 0;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// Handed to OnCollisionEnter/Stay/Exit, seen from the receiving side.
struct Collision {
  static constexpr int kMaxContacts = 4;
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  // Velocity of the other side relative to this one at the moment of contact (m/s).
  Vector3 relativeVelocity;
  Vector3 impulse;  // total impulse the solver applied this step
  std::array<ContactPoint, kMaxContacts> points{};
  int contactCount = 0;

  const ContactPoint& GetContact(int i) const { return points[static_cast<size_t>(i)]; }
  std::span<const ContactPoint> contacts() const { return {points.data(), static_cast<size_t>(contactCount)}; }
};

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
 public:
  bool isTrigger = false;

  // The body this collider moves with: the nearest running Rigidbody on its object or a parent.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider.
  Bounds bounds() const;
  virtual ColliderShape shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Corners of the collider's local box (before the transform), for bounds.
  virtual Bounds LocalBounds() const = 0;

 private:
  friend class PhysicsWorld;
  int physicsSlot_ = -1;
};

// Box of full size `size` around `center`, both in the object's local space.
class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();
  BoxCollider() = default;
  explicit BoxCollider(const Vector3& s, const Vector3& c = {}) : center(c), size(s) {}
  ColliderShape shape() const override { return ColliderShape::Box; }

 protected:
  Bounds LocalBounds() const override { return {center, size * 0.5f}; }
};

class SphereCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  SphereCollider() = default;
  explicit SphereCollider(float r, const Vector3& c = {}) : center(c), radius(r) {}
  ColliderShape shape() const override { return ColliderShape::Sphere; }

 protected:
  Bounds LocalBounds() const override { return {center, Vector3(radius, radius, radius)}; }
};

// Capsule along a local axis (0 = x, 1 = y, 2 = z); `height` includes both caps.
class CapsuleCollider : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;
  CapsuleCollider() = default;
  CapsuleCollider(float r, float h, int dir = 1) : radius(r), height(h), direction(dir) {}
  ColliderShape shape() const override { return ColliderShape::Capsule; }

 protected:
  Bounds LocalBounds() const override;
};

// A static triangle mesh in the object's local space. Meant for the fixed world; on a non-kinematic
// Rigidbody it is ignored (logged).
class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(std::vector<Vector3> vertices, std::vector<int> triangles) {
    SetMesh(std::move(vertices), std::move(triangles));
  }
  // Three indices per triangle.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int meshVersion() const { return version_; }
  ColliderShape shape() const override { return ColliderShape::Mesh; }

 protected:
  Bounds LocalBounds() const override { return localBounds_; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  Bounds localBounds_;
  int version_ = 0;
};

}  // namespace pd
