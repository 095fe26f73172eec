/*
 * Gives game code free functions for ray casts, overlaps, collision filters and gravity, so
 * callers need no world object. Each query or setting looks up the current engine's world through
 * World() and forwards to it, holding no state of its own. Layer names are the exception: they
 * live here in a table indexed by layer number, and the LayerMask functions turn them into the
 * masks that queries take.
 */
#include "platform/physics/Physics.h"

#include <array>
#include <string>

#include "platform/core/ClassWide.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace pd {

// Worked out when asked, not stored at the time of the hit, so the answer follows later changes to
// the body or the hierarchy. A hit without a collider gives null.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->gameObject()->transform() : nullptr; }

namespace {
// The engine's own layer names; the game names its layers at start-up. A new engine run starts
// from these again.
std::array<std::string, Physics::kLayers>& LayerNames() {
  static ClassWide<std::array<std::string, Physics::kLayers>> names([] {
    std::array<std::string, Physics::kLayers> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }());
  return names.get();
}
// Resolved on each call, so a query goes to the engine that is current now instead of a world kept
// from an earlier run.
PhysicsWorld& World() { return PhysicsWorld::Of(Engine::Current()); }
}  // namespace

namespace LayerMask {
int NameToLayer(std::string_view name) {
  auto& n = LayerNames();
  for (int i = 0; i < Physics::kLayers; ++i)
    if (!n[static_cast<size_t>(i)].empty() && n[static_cast<size_t>(i)] == name) return i;
  // Reached for unknown names and also for an empty one, since unnamed slots are skipped above. If
  // two layers share a name, the lower number wins.
  return -1;
}
std::string_view LayerToName(int layer) {
  // An out-of-range number gives an empty view, the same answer as a layer that has no name.
  if (layer < 0 || layer >= Physics::kLayers) return {};
  // The view points into the table, so it must not be kept across a SetLayerName call for the same
  // layer.
  return LayerNames()[static_cast<size_t>(layer)];
}
void SetLayerName(int layer, std::string_view name) {
  // Numbers outside the table are ignored without notice. Setting an empty name makes the layer
  // unnamed again.
  if (layer >= 0 && layer < Physics::kLayers) LayerNames()[static_cast<size_t>(layer)] = std::string(name);
}
int GetMask(std::initializer_list<std::string_view> names) {
  // Unknown names add no bit, so a misspelt name narrows the mask silently. With the built-in
  // names, "Default" and "Water" give 1 | 16 = 17, and a list with no known name gives 0.
  int mask = 0;
  for (std::string_view n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}
}  // namespace LayerMask

namespace Physics {

bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
             QueryTriggerInteraction q) {
  return World().Raycast(origin, direction, hit, maxDistance, layerMask, q);
}
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
             QueryTriggerInteraction q) {
  // The world's query always fills in a hit; this overload drops it and keeps only the yes or no.
  RaycastHit hit;
  return World().Raycast(origin, direction, hit, maxDistance, layerMask, q);
}
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return World().Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}
std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                   QueryTriggerInteraction q) {
  std::vector<RaycastHit> out;
  World().RaycastAll(origin, direction, maxDistance, layerMask, q, out);
  return out;
}
int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results, float maxDistance,
                    int layerMask, QueryTriggerInteraction q) {
  return World().RaycastNonAlloc(origin, direction, results, maxDistance, layerMask, q);
}
bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
                int layerMask, QueryTriggerInteraction q) {
  return World().SphereCast(origin, radius, direction, hit, maxDistance, layerMask, q);
}
int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results, int layerMask,
                          QueryTriggerInteraction q) {
  return World().OverlapSphere(position, radius, results, layerMask, q);
}
std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  World().OverlapSphereAll(position, radius, layerMask, q, out);
  return out;
}
bool CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction q) {
  // One slot is enough, because only whether the count is above zero matters.
  Collider* one[1];
  return World().OverlapSphere(position, radius, one, layerMask, q) > 0;
}

// Both kinds of collision filter, by layer pair and by collider pair, are held by the world, as
// are gravity and the trigger setting below. They belong to the current engine's world, so set
// them once that engine is running.
void IgnoreLayerCollision(int layer1, int layer2, bool ignore) { World().IgnoreLayerCollision(layer1, layer2, ignore); }
bool GetIgnoreLayerCollision(int layer1, int layer2) { return World().GetIgnoreLayerCollision(layer1, layer2); }
void IgnoreCollision(Collider* a, Collider* b, bool ignore) { World().IgnoreCollision(a, b, ignore); }
bool GetIgnoreCollision(const Collider* a, const Collider* b) { return World().GetIgnoreCollision(a, b); }

Vector3 gravity() { return World().gravity(); }
void SetGravity(const Vector3& g) { World().SetGravity(g); }
bool queriesHitTriggers() { return World().queriesHitTriggers; }
void SetQueriesHitTriggers(bool hit) { World().queriesHitTriggers = hit; }

}  // namespace Physics
}  // namespace pd
