#pragma once
// Queries against the running engine's physics world, the layer collision matrix and gravity.
//
// Layers are the 32 numbers of GameObject::layer; a layer mask has bit i set for layer i. Queries
// skip layer 2 ("Ignore Raycast") unless the mask names it. Trigger colliders are hit by queries
// when queriesHitTriggers is set (the default) unless the call says otherwise.
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Ray.h"

namespace pd {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

namespace LayerMask {
// 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; others unnamed unless set.
int NameToLayer(std::string_view name);  // -1 when unknown
std::string_view LayerToName(int layer);
void SetLayerName(int layer, std::string_view name);
int GetMask(std::initializer_list<std::string_view> names);
}  // namespace LayerMask

namespace Physics {
inline constexpr int kLayers = 32;
inline constexpr int AllLayers = ~0;
inline constexpr int IgnoreRaycastLayer = 1 << 2;
inline constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// Nearest hit along the ray within maxDistance.
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
             int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
             int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
// Every collider the ray meets, nearest first (one hit per collider).
std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                                   int layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
// Same into a caller's buffer; returns how many were written (nearest first).
int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                    float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                    QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
// Sweeps a sphere of `radius` from origin along direction; the first collider it touches.
bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
// Colliders touching the sphere, written into the caller's buffer; returns how many were written.
int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                          int layerMask = AllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                     QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                 QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
bool GetIgnoreLayerCollision(int layer1, int layer2);
void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
bool GetIgnoreCollision(const Collider* a, const Collider* b);

Vector3 gravity();
void SetGravity(const Vector3& g);
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool hit);
}  // namespace Physics

}  // namespace pd
