/*
 * Keeps the engine's colliders and rigid bodies mirrored in a Bullet world, steps that world, and
 * answers ray, sweep and overlap queries. Adding, removing or regrouping components only marks
 * flags; Reconcile later decides where a collider lives, and it must run before Bullet objects are
 * used, which is why the step, the queries and the body calls begin with it. A fixed step copies
 * transforms into Bullet, simulates, writes dynamic poses back, moves the colliders that follow
 * bodies, and then turns the contact manifolds into enter, stay and exit callbacks. Rays split the
 * work: fixed boxes are answered by a static box tree, and the rest by a short object list or by
 * Bullet. Slots link components, entries and Bullet objects, while serials tell a reused slot from
 * its earlier owner.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/ExactRay.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/StaticBoxTree.h"

namespace pd {
namespace {

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// These two tags sit in a Bullet object's second user index and say how to read the first: as an
// index into the entries for an own object, or into the bodies for a compound.
constexpr int kOwnObject = 1;   // a collision object of one collider
constexpr int kBodyObject = 2;  // a rigid body holding a compound of colliders
constexpr float kContactOffset = 0.01f;  // solid shapes this close count as touching
// Caps the length of rays and sweeps. A caller may pass an infinite distance, and the end point
// origin + direction * length must still be finite.
constexpr float kFarQuery = 100000.f;

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
// Compares each axis on its own, so the tolerance is a box around the point and not a distance.
bool Near(const Vector3& a, const Vector3& b, float eps) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}
bool Near(const Quaternion& a, const Quaternion& b, float eps) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps &&
         std::fabs(a.w - b.w) <= eps;
}

// Everything that decides a collider's Bullet shape. A change rebuilds the shape.
struct ShapeKey {
  ColliderShape kind = ColliderShape::Box;
  Vector3 center;
  Vector3 size;
  float radius = 0, height = 0;
  int direction = 1;
  int meshVersion = 0;
  Vector3 scale;
  bool trigger = false;
  int layer = 0;
  // Compares the floats exactly, so the smallest edit to a field counts as a change.
  bool operator==(const ShapeKey&) const = default;
};

// Reads the collider's present state into a key. Fields that a kind doesn't use keep their
// defaults, so two keys of the same kind differ only where something that matters differs.
ShapeKey KeyOf(const Collider* c) {
  ShapeKey k;
  k.kind = c->shape();
  k.scale = c->gameObject()->transform().lossyScale();
  k.trigger = c->isTrigger;
  k.layer = c->gameObject()->layer;
  switch (k.kind) {
    case ColliderShape::Box: {
      auto* b = static_cast<const BoxCollider*>(c);
      k.center = b->center;
      k.size = b->size;
      break;
    }
    case ColliderShape::Sphere: {
      auto* s = static_cast<const SphereCollider*>(c);
      k.center = s->center;
      k.radius = s->radius;
      break;
    }
    case ColliderShape::Capsule: {
      auto* s = static_cast<const CapsuleCollider*>(c);
      k.center = s->center;
      k.radius = s->radius;
      k.height = s->height;
      k.direction = s->direction;
      break;
    }
    case ColliderShape::Mesh:
      // The triangles themselves are not compared. A mesh edit is noticed only through a new
      // version number.
      k.meshVersion = static_cast<const MeshCollider*>(c)->meshVersion();
      break;
  }
  return k;
}

// Whether a collider's own fields still give `k`, leaving out the scale, which only a transform
// change can alter.
// A collider's kind is that of its class, which the key was made from.
bool SameFields(const Collider* c, const ShapeKey& k) {
  // Trigger and layer are shared by the four kinds and don't depend on the shape's size, so they
  // are checked before the switch.
  if (c->isTrigger != k.trigger || c->gameObject()->layer != k.layer) return false;
  switch (k.kind) {
    case ColliderShape::Box: {
      auto* b = static_cast<const BoxCollider*>(c);
      return b->center == k.center && b->size == k.size;
    }
    case ColliderShape::Sphere: {
      auto* sp = static_cast<const SphereCollider*>(c);
      return sp->center == k.center && sp->radius == k.radius;
    }
    case ColliderShape::Capsule: {
      auto* cp = static_cast<const CapsuleCollider*>(c);
      return cp->center == k.center && cp->radius == k.radius && cp->height == k.height && cp->direction == k.direction;
    }
    case ColliderShape::Mesh:
      return static_cast<const MeshCollider*>(c)->meshVersion() == k.meshVersion;
  }
  return false;
}

// Where a collider lives in Bullet: nowhere yet, in a collision object of its own, or as one shape
// inside a body's compound. Reconcile moves colliders between these states.
enum class Placement { None, Own, Child };

// The world's record of one registered collider. It owns the Bullet shape and, for placement Own,
// the Bullet object. For a child the object stays null and the body's compound points at the
// shape.
struct ColliderEntry {
  Collider* c = nullptr;
  int slot = -1;
  // Unique to one registration. Slots are reused, so contact pairs and ignored pairs name
  // colliders by serial, and a pair kept from before can't be mistaken for the slot's next user.
  uint32_t serial = 0;
  bool alive = false;
  Placement placement = Placement::None;
  int body = -1;    // body slot when a child of its compound
  int child = -1;   // index in that compound
  int rbSlot = -1;  // the attached body (also for own objects that follow a body)
  // The state the present shape was made from. SyncEntry compares it with a fresh key to find out
  // whether something must be rebuilt.
  ShapeKey key;
  std::unique_ptr<btCollisionShape> shape;
  // The triangles behind a mesh shape. Bullet's mesh shape points into this data instead of
  // copying it, so it has to live as long as the shape does.
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionObject> object;
  Vector3 pos;  // pose last given to Bullet (own objects), or local pose in the body (children)
  Quaternion rot;
  // Number of the last overlap query that reported this collider, so that several contact points
  // give one result.
  uint32_t queryStamp = 0;
  bool inTree = false;  // answered by the static box tree, not Bullet's ray test
  bool fixedObject = false;  // in the broadphase only, not in Bullet's list of objects
  bool mover = false;   // a fixed collider that has moved or changed: never in the tree again
  uint64_t stamp = 0;   // its transform's change stamp when `key` and the pose were last checked
  int stillSteps = 0;   // a follower: steps its pose has not changed (it sleeps at kStillStepsToSleep)
};

// The world's record of one rigid body: the compound of its solid colliders, the Bullet body, and
// the values last given to Bullet, kept so that a step passes on only what has changed.
struct BodyEntry {
  Rigidbody* rb = nullptr;
  bool alive = false;
  // The compound no longer matches the colliders attached to the body. The next Reconcile builds
  // it again.
  bool dirty = true;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> body;
  // Entry slots in the order of the compound's child shapes. Bullet reports a child index with a
  // hit or contact, and EntryOf looks it up here, so the two orders must stay the same.
  std::vector<int> children;
  // The pose last passed between the transform and Bullet in either direction. A transform that
  // differs from it was moved by something other than the simulation.
  Vector3 writtenPos;
  Quaternion writtenRot;
  // Parameters last applied to Bullet.
  float mass = -1, drag = -1, angularDrag = -1, dragDt = -1;
  bool kinematic = false, gravity = true;
  // -1 means not applied yet. RebuildBody goes back to it so that ApplyParams sets the freeze
  // factors on the new Bullet body.
  int constraints = -1;
  int layer = 0;
  // Linear velocity just before the step. Enter callbacks work out the relative velocity from it,
  // since the solver has already changed the current one by the time they run.
  Vector3 preVelocity;
  uint64_t stamp = 0;  // the transform's change stamp when the body last took or gave its pose
  int stillSteps = 0;  // kinematic: steps its pose has not changed (it sleeps at kStillStepsToSleep)
};

// Two colliders that touch, with the contact points of one step folded together. The side with the
// lower serial is a, whatever order Bullet reported them in, so that the key, the normals and the
// impulse sign agree from step to step.
struct ContactPair {
  uint64_t key = 0;
  int a = -1, b = -1;  // entry slots, a has the lower serial
  uint32_t serialA = 0, serialB = 0;
  bool trigger = false;
  bool announced = false;  // its enter callback has run
  // Number of filled places in the three arrays, at most Collision::kMaxContacts. Further points
  // are not stored but still add to the impulse.
  int count = 0;
  std::array<btVector3, Collision::kMaxContacts> points{};
  std::array<btVector3, Collision::kMaxContacts> normals{};  // from b towards a
  std::array<float, Collision::kMaxContacts> separations{};
  // Sum over the pair's points of normal times applied impulse. It points the way a is pushed;
  // Deliver turns it round for b.
  btVector3 impulse{0, 0, 0};
};

// Names the component callback that an event leads to. The trigger and collision forms take
// different arguments, and Deliver picks between them.
enum class Hook { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

}  // namespace

struct PhysicsWorld::Impl {
  // Lets Bullet's pair cache ask ShouldPair before it stores a pair. The answer is kept with the
  // pair, so a later change to the rules takes effect only when the object is taken out and added
  // again.
  struct Filter : btOverlapFilterCallback {
    Impl* w = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return w->ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                           static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
  };

  // The world is handed the addresses of the configuration, dispatcher, broadphase and solver, so
  // these are declared before it: members are built in this order and destroyed in the reverse
  // one.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;

  // Held by pointer so that an entry's address survives growth of the vector. The watch lists and
  // many local references rely on that, and a slot is an index into it.
  std::vector<std::unique_ptr<ColliderEntry>> entries;
  std::vector<int> freeEntries;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<int> freeBodies;
  // Shapes that have been replaced but that a compound may still point at. Reconcile frees them
  // once the dirty bodies have been rebuilt.
  std::vector<std::unique_ptr<btCollisionShape>> graveyard;
  std::vector<std::unique_ptr<btTriangleMesh>> meshGraveyard;
  uint32_t nextSerial = 1;
  uint32_t queryStamp = 0;
  // Set when colliders or bodies came, went or changed group. Several changes in a row cost one
  // Reconcile, at the next step or query.
  bool structureDirty = false;
  // Set when a layer or pair rule changed. The next Reconcile takes the objects out of the
  // broadphase and puts them back, so that their pairs are filtered again.
  bool refilterAll = false;
  // One bit row per layer: bit b of row a is set when the two layers collide. Both halves are kept
  // in step by IgnoreLayerCollision.
  uint32_t collide[Physics::kLayers];
  std::unordered_set<uint64_t> ignoredPairs;  // serials of collider pairs

  // Fixed boxes for ray queries. Boxes made since the last build, and boxes that left it, are
  // counted: enough of either rebuilds it at the next query.
  StaticBoxTree tree;
  std::vector<StaticBoxTree::Box> treeScratch;
  int treePending = 0, treeStale = 0;
  bool useTree = true;
  // What Bullet's ray test would still look at besides the tree (bodies, other fixed shapes,
  // movers): while it is short, rays test these one by one instead of walking Bullet's tree of
  // the whole city.
  std::vector<btCollisionObject*> rayObjects;
  bool rayListDirty = true;
  // Up to this many objects are tested one by one. With more, RayTestMoving hands the ray to
  // Bullet's own tree.
  static constexpr size_t kRayListMax = 64;
  // The boxes of what `rayObjects` holds as last seen, so a ray looks closely only at those near
  // it: the narrow ones sorted by their low x, the wide ones apart. Made again after anything moved
  // a box in the broadphase (`boundsVersion` counts those changes).
  struct RayBound {
    float lox, hix, loy, hiy, loz, hiz;
    int index;  // in rayObjects
  };
  std::vector<RayBound> rayBounds;
  std::vector<int> rayWide;
  std::vector<int> rayCandidates;  // scratch of RayTestMoving
  float rayNarrowWidth = 0.f;
  // The two start unequal, so the first ray builds the bounds. Code that moves, adds or removes a
  // box in the broadphase has to raise boundsVersion, or rays go on using old boxes.
  uint64_t boundsVersion = 1, rayBoundsVersion = 0;
  // Width in x above which a box is kept apart. The search window of the sorted list grows by its
  // widest member, so one very long box in there would make a ray scan nearly everything.
  static constexpr float kRayWide = 32.f;
  // Colliders of their own that follow a body (triggers on a vehicle), in slot order.
  std::vector<int> followers;
  bool followersDirty = true;
  // What the pose sync looks at: the fixed colliders with their transforms, and the colliders on
  // or following bodies; made again after any change of the colliders' placement.
  struct FixedWatch {
    ColliderEntry* entry;
    const Transform* transform;
  };
  std::vector<FixedWatch> fixedWatch;
  std::vector<ColliderEntry*> movingWatch;
  bool syncListsDirty = true;
  // Lower limit for both rebuild thresholds, so a small tree isn't rebuilt after each single
  // change.
  static constexpr int kTreeRebuildAt = 8;

  std::vector<ContactPair> pairs;      // touching now, sorted by key
  std::vector<ContactPair> newPairs;   // scratch
  struct PairPoint {
    uint64_t key = 0;
    // Breaks ties when sorting by key. std::sort isn't stable, and without it the points kept for
    // a crowded pair could change from run to run.
    int order = 0;  // place in the manifolds
    int a = -1, b = -1;
    uint32_t serialA = 0, serialB = 0;
    bool trigger = false;
    btVector3 point, normal, impulse;
    float separation = 0;
  };
  std::vector<PairPoint> points;        // scratch of CollectPairs
  struct Event {
    Hook hook;
    ContactPair pair;
    bool fromOld;
  };
  std::vector<Event> events;
  std::vector<Event> orderedEvents;  // scratch: events by kind, exits first
  std::vector<RaycastHit> rayHits;   // scratch of RaycastNonAlloc
  std::vector<StaticBoxTree::Hit> treeHits;  // scratch of RaycastAll
  std::vector<int> overlapSlots;     // scratch of the overlap tests
  std::vector<Collider*> overlapHits;
  std::vector<ContactPair> endedPairs;  // scratch of RemoveCollider (taken while in use)
  std::vector<std::vector<Component*>> receiverStack;  // one list per nested delivery
  size_t receiverDepth = 0;
  // Step length that RebuildBody uses for the damping when it runs outside a step. The value here
  // serves until the first FixedStep.
  double lastDt = 0.02;

  Impl() {
    // The scratch lists start at a busy scene's size, so play does not grow them.
    pairs.reserve(256);
    newPairs.reserve(256);
    points.reserve(1024);
    events.reserve(512);
    orderedEvents.reserve(512);
    rayHits.reserve(64);
    rayObjects.reserve(kRayListMax + 1);
    rayBounds.reserve(kRayListMax + 1);
    rayWide.reserve(kRayListMax + 1);
    rayCandidates.reserve(kRayListMax + 1);
    followers.reserve(64);
    treeHits.reserve(64);
    overlapSlots.reserve(64);
    overlapHits.reserve(64);
    endedPairs.reserve(32);
    // A vehicle going back to its pool frees its slots, and one coming out takes them again.
    freeEntries.reserve(256);
    freeBodies.reserve(64);
    graveyard.reserve(64);
    // Every layer collides with every other one until IgnoreLayerCollision clears a bit.
    for (auto& row : collide) row = ~0u;
    filter.w = this;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, -9.81f, 0));
    // By default Bullet redoes the box of each object in its list on every step. Switched off, it
    // skips sleeping ones, so code that moves such an object must call updateSingleAabb itself.
    world.setForceUpdateAllAabbs(false);
  }

  // The entries and bodies are destroyed before the world because they are declared after it.
  // Their Bullet objects are taken out here first, or the world's destructor would walk freed
  // objects.
  ~Impl() {
    for (auto& b : bodies)
      if (b && b->body && b->body->isInWorld()) world.removeRigidBody(b->body.get());
    for (auto& e : entries)
      if (e && e->object) RemoveObject(*e);
  }

  // A fixed collider's object lives in the broadphase only. Bullet's world walks its own list of
  // objects several times a step (bounds, islands, kinematic state); with the city's thousands of
  // fixed boxes out of that list, those walks cost what the moving things cost. Rays, sweeps,
  // overlaps and contacts all start from the broadphase, so they still meet the fixed boxes.
  void AddObject(ColliderEntry& e) {
    ++boundsVersion;
    btCollisionObject* o = e.object.get();
    // Remembered at the time of adding. RemoveObject has to go the same way out as the object came
    // in, whatever rbSlot says by then.
    e.fixedObject = e.rbSlot < 0;
    if (!e.fixedObject) {
      world.addCollisionObject(o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
      return;
    }
    // Does by hand what the world does for an object it lists: works out the box and makes a
    // broadphase proxy that leads back to the object.
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    o->setBroadphaseHandle(broadphase.createProxy(lo, hi, o->getCollisionShape()->getShapeType(), o,
                                                  btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter,
                                                  &dispatcher));
  }
  void RemoveObject(ColliderEntry& e) {
    ++boundsVersion;
    btCollisionObject* o = e.object.get();
    if (!e.fixedObject) {
      world.removeCollisionObject(o);
      return;
    }
    if (btBroadphaseProxy* p = o->getBroadphaseHandle()) {
      // Drops the cached pairs together with their contact manifolds before the proxy goes, since
      // both still refer to this object.
      broadphase.getOverlappingPairCache()->cleanProxyFromPairs(p, &dispatcher);
      broadphase.destroyProxy(p, &dispatcher);
      o->setBroadphaseHandle(nullptr);
    }
  }

  // --- lookups ---------------------------------------------------------------------------------
  ColliderEntry* Entry(int slot) {
    if (slot < 0 || slot >= static_cast<int>(entries.size())) return nullptr;
    ColliderEntry* e = entries[static_cast<size_t>(slot)].get();
    return e && e->alive ? e : nullptr;
  }
  BodyEntry* Body(int slot) {
    if (slot < 0 || slot >= static_cast<int>(bodies.size())) return nullptr;
    BodyEntry* b = bodies[static_cast<size_t>(slot)].get();
    return b && b->alive ? b : nullptr;
  }
  BodyEntry* BodyOf(const Rigidbody* rb) { return rb ? Body(rb->physicsSlot_) : nullptr; }
  // The collider behind a Bullet object; `child` picks a compound's child.
  ColliderEntry* EntryOf(const btCollisionObject* o, int child) {
    if (!o) return nullptr;
    if (o->getUserIndex2() == kOwnObject) return Entry(o->getUserIndex());
    if (o->getUserIndex2() == kBodyObject) {
      BodyEntry* b = Body(o->getUserIndex());
      // A body without solid colliders has an empty compound, so there is no collider to name.
      if (!b || b->children.empty()) return nullptr;
      // Some reports carry no child index, for example -1. The first child then stands for the
      // whole compound.
      if (child < 0 || child >= static_cast<int>(b->children.size())) child = 0;
      return Entry(b->children[static_cast<size_t>(child)]);
    }
    return nullptr;
  }

  // --- pair rules ------------------------------------------------------------------------------
  struct Side {
    int layer = 0;
    int rbSlot = -1;
    bool dynamic = false;
    bool trigger = false;
    int entry = -1;  // single collider, when known
  };
  // Fills in a side from the world's own records and not from Bullet's flags, so those records
  // must be up to date before an object is added. Returns false for an object whose slot is dead
  // or that carries neither tag.
  bool Describe(const btCollisionObject* o, Side& s) {
    if (o->getUserIndex2() == kOwnObject) {
      ColliderEntry* e = Entry(o->getUserIndex());
      if (!e) return false;
      s.layer = e->key.layer;
      s.rbSlot = e->rbSlot;
      s.trigger = e->key.trigger;
      s.dynamic = false;  // own objects only follow
      s.entry = o->getUserIndex();
      return true;
    }
    if (o->getUserIndex2() == kBodyObject) {
      BodyEntry* b = Body(o->getUserIndex());
      if (!b) return false;
      s.layer = b->layer;
      s.rbSlot = o->getUserIndex();
      s.dynamic = !b->kinematic;
      s.trigger = false;
      // A pair of colliders can be ruled out at this level only if the object stands for exactly
      // one collider. With several children the side is left unnamed.
      s.entry = b->children.size() == 1 ? b->children[0] : -1;
      return true;
    }
    return false;
  }
  bool LayersCollide(int a, int b) const {
    return (collide[a & 31] >> (b & 31)) & 1u;
  }
  // Puts the lower serial in the high half, so the order of the arguments doesn't matter: serials
  // 7 and 3 give (3 << 32) | 7 either way. Sorting by key therefore sorts by the lower serial
  // first.
  static uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
  }
  bool Ignored(const ColliderEntry* a, const ColliderEntry* b) const {
    // The empty test avoids hashing a key for each contact point in a scene that ignores no pairs.
    return !ignoredPairs.empty() && ignoredPairs.count(PairKey(a->serial, b->serial));
  }
  // The rules in order: both objects known, not parts of the same body, not both fixed, at least
  // one dynamic side unless a trigger is involved, layers that collide, and no ignored pair. Two
  // kinematic bodies are thus no pair, but a kinematic body and a fixed trigger are.
  bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) {
    Side sa, sb;
    if (!Describe(a, sa) || !Describe(b, sb)) return false;
    if (sa.rbSlot >= 0 && sa.rbSlot == sb.rbSlot) return false;
    if (sa.rbSlot < 0 && sb.rbSlot < 0) return false;
    if (!sa.trigger && !sb.trigger && !sa.dynamic && !sb.dynamic) return false;
    if (!LayersCollide(sa.layer, sb.layer)) return false;
    if (sa.entry >= 0 && sb.entry >= 0 && Ignored(Entry(sa.entry), Entry(sb.entry))) return false;
    return true;
  }

  // --- shapes ----------------------------------------------------------------------------------
  void BuildShape(ColliderEntry& e) {
    if (e.shape) graveyard.push_back(std::move(e.shape));
    if (e.mesh) meshGraveyard.push_back(std::move(e.mesh));
    const ShapeKey& k = e.key;
    // Sizes use the scale without its sign, since Bullet's boxes, spheres and capsules need
    // positive extents. Mesh vertices use the signed scale below, so a mirrored mesh is really
    // mirrored.
    Vector3 s = Abs(k.scale);
    switch (k.kind) {
      case ColliderShape::Box: {
        Vector3 half = Vector3::Scale(Abs(k.size), s) * 0.5f;
        // A flat or zero-sized box still gets a millimetre of half extent, which keeps its bounds
        // and inertia from collapsing.
        half = {std::max(half.x, 1e-3f), std::max(half.y, 1e-3f), std::max(half.z, 1e-3f)};
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // Bullet's collision margin is taken from inside the box. Half the thinnest extent is the
        // limit for thin boxes: with half extents 1, 0.05 and 1 the margin is 0.025 and not 0.04,
        // so a core remains.
        float m = std::min({half.x, half.y, half.z});
        box->setMargin(std::min(0.04f, m * 0.5f));
        e.shape = std::move(box);
        break;
      }
      case ColliderShape::Sphere:
        // A sphere can't be stretched, so the largest axis of the scale decides: radius 0.5 under
        // scale (1, 2, 1) gives 1.
        e.shape = std::make_unique<btSphereShape>(std::max(1e-3f, k.radius * std::max({s.x, s.y, s.z})));
        break;
      case ColliderShape::Capsule: {
        // 0, 1 and 2 choose the x, y and z axis. Values outside are pulled to the nearest of
        // these.
        int d = std::clamp(k.direction, 0, 2);
        float along = d == 0 ? s.x : (d == 1 ? s.y : s.z);
        float across = d == 0 ? std::max(s.y, s.z) : (d == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
        float r = std::max(1e-3f, k.radius * across);
        // The key's height counts the end caps, Bullet's doesn't. Height 2 and radius 0.5 at scale
        // 1 give a middle part of 1; height 0.8 with the same radius would be negative and becomes
        // 0, a plain sphere.
        float h = std::max(0.f, k.height * along - 2.f * r);
        if (d == 0) e.shape = std::make_unique<btCapsuleShapeX>(r, h);
        else if (d == 1) e.shape = std::make_unique<btCapsuleShape>(r, h);
        else e.shape = std::make_unique<btCapsuleShapeZ>(r, h);
        break;
      }
      case ColliderShape::Mesh: {
        auto* mc = static_cast<const MeshCollider*>(e.c);
        auto mesh = std::make_unique<btTriangleMesh>();
        const auto& v = mc->vertices();
        const auto& t = mc->triangles();
        int nv = static_cast<int>(v.size());
        // Takes indices three at a time, so one or two left over at the end are ignored.
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
          // A triangle that names a vertex outside the array is left out whole.
          if (t[i] < 0 || t[i] >= nv || t[i + 1] < 0 || t[i + 1] >= nv || t[i + 2] < 0 || t[i + 2] >= nv) continue;
          mesh->addTriangle(ToBt(Vector3::Scale(v[static_cast<size_t>(t[i])], k.scale)),
                            ToBt(Vector3::Scale(v[static_cast<size_t>(t[i + 1])], k.scale)),
                            ToBt(Vector3::Scale(v[static_cast<size_t>(t[i + 2])], k.scale)), false);
        }
        if (mesh->getNumTriangles() == 0) {
          // An empty mesh collides with nothing; keep a tiny stand-in so the collider still has bounds.
          e.shape = std::make_unique<btSphereShape>(1e-3f);
        } else {
          // The shape keeps a pointer to the triangle data, which is why the mesh moves into the
          // entry on the next line and doesn't end with this block.
          e.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
          e.mesh = std::move(mesh);
        }
        break;
      }
    }
  }

  // World pose of the shape's centre.
  static void ShapePose(const Collider* c, const ShapeKey& k, Vector3& pos, Quaternion& rot) {
    const Transform& t = c->gameObject()->transform();
    rot = t.rotation();
    pos = t.position();
    // The centre is offset in the collider's own scaled and turned space. Mesh vertices already
    // hold their place, so a mesh has no offset.
    if (k.kind != ColliderShape::Mesh) pos += rot * Vector3::Scale(k.center, k.scale);
  }

  // --- own objects -----------------------------------------------------------------------------
  void AddOwn(int slot) {
    ColliderEntry& e = *entries[static_cast<size_t>(slot)];
    BuildShape(e);
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    e.object->setUserIndex(slot);
    e.object->setUserIndex2(kOwnObject);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (e.rbSlot >= 0) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    // A trigger still produces contact points, which CollectPairs reads, but the solver doesn't
    // push anything with them.
    if (e.key.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    ShapePose(e.c, e.key, e.pos, e.rot);
    e.object->setWorldTransform(ToBt(e.pos, e.rot));
    AddObject(e);
    // Fixed colliders sleep: Bullet then skips their boxes, and we refresh them when they move.
    e.object->forceActivationState(e.rbSlot >= 0 ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    e.placement = Placement::Own;
    e.stillSteps = 0;
    // A new fixed collider may appear inside a sleeping kinematic one, whose pairs Bullet would
    // not test again by itself.
    if (e.rbSlot < 0) Stir(e.object.get());
    followersDirty = syncListsDirty = true;
    // Counted only. Until enough have gathered for a rebuild, the box is answered through the ray
    // list, so rays see it at once.
    if (TreeEligible(e)) ++treePending;
    rayListDirty = true;
  }
  // Which colliders the tree may hold: live, fixed boxes with their own object that have not moved
  // or changed since they were added.
  static bool TreeEligible(const ColliderEntry& e) {
    return e.alive && e.placement == Placement::Own && e.rbSlot < 0 && e.key.kind == ColliderShape::Box && !e.mover;
  }
  // The box stays in the tree's data but is refused by AcceptBox from now on, and the ray list
  // takes the collider over. The count of such leftovers helps to decide when to rebuild.
  void LeaveTree(ColliderEntry& e) {
    if (!e.inTree) return;
    rayListDirty = true;
    e.inTree = false;
    ++treeStale;
  }
  // Run by the ray queries before they look at the tree. It rebuilds when enough boxes wait
  // outside or enough dead ones remain inside, and otherwise leaves the tree as it is.
  void EnsureTree() {
    if (!useTree) {
      if (tree.size() > 0) {
        // The flags have to go together with the tree, because RayAll skips whatever is marked as
        // being in it.
        for (auto& e : entries)
          if (e) e->inTree = false;
        tree.Clear();
        rayListDirty = true;
        treeStale = 0;
        treePending = std::numeric_limits<int>::max() / 2;  // built again once switched back on
      }
      return;
    }
    int n = tree.size();
    // The limits grow with the tree, so a large one is rebuilt less often for its size. With 40
    // boxes, 8 waiting or 10 stale ones start a rebuild; with 1000 boxes it takes 125 or 250.
    if (treePending < std::max(kTreeRebuildAt, n / 8) && treeStale < std::max(kTreeRebuildAt, n / 4)) return;
    treeScratch.clear();
    for (auto& e : entries) {
      if (!e) continue;
      // Set afresh for the whole list, so the flag and the tree's contents agree after the build.
      e->inTree = TreeEligible(*e) && e->object;
      if (!e->inTree) continue;
      StaticBoxTree::Box b;
      b.center = e->pos;
      // The box's own axes in world space. Turned boxes are kept as such and not as larger upright
      // ones.
      b.axis[0] = e->rot * Vector3::right();
      b.axis[1] = e->rot * Vector3::up();
      b.axis[2] = e->rot * Vector3::forward();
      const btBoxShape* box = static_cast<const btBoxShape*>(e->shape.get());
      // Taken from the built shape and not from the key, so that scaling and the lower size limit
      // are already in it.
      b.half = FromBt(box->getHalfExtentsWithMargin());
      b.slot = e->slot;
      b.layer = e->key.layer;
      b.trigger = e->key.trigger;
      treeScratch.push_back(b);
    }
    tree.Build(treeScratch);
    rayListDirty = true;
    treePending = treeStale = 0;
  }
  // Undoes AddOwn. The object goes before its shape is parked, and the entry can then be placed
  // again, as its own object or in a compound.
  void RemoveOwn(ColliderEntry& e) {
    LeaveTree(e);
    rayListDirty = true;
    if (e.object) {
      RemoveObject(e);
      e.object.reset();
    }
    if (e.shape) graveyard.push_back(std::move(e.shape));
    if (e.mesh) meshGraveyard.push_back(std::move(e.mesh));
    e.placement = Placement::None;
    followersDirty = syncListsDirty = true;
  }
  // Bullet filters a pair when the boxes first meet. Leaving and entering the broadphase throws
  // the old pairs away and has ShouldPair asked again.
  void Readd(ColliderEntry& e) {
    RemoveObject(e);
    AddObject(e);
    Stir(e.object.get());
  }

  // --- still movers ----------------------------------------------------------------------------
  // A kinematic body, or a collider following a body, whose pose has not changed for a few steps
  // sleeps in Bullet: its box is not redone, Bullet does not work out its velocity, and its pairs
  // with fixed or sleeping things are not tested again (unchanged poses would give the same
  // contacts, which the manifolds keep). The step it is moved, re-added or reshaped, it wakes; a
  // fixed collider that moves or comes in wakes the sleepers it reaches, so their pairs are tested.
  // Waiting two steps lets Bullet see the body still once, which sets its velocity to zero.
  static constexpr int kStillStepsToSleep = 2;
  // The state is changed only if the object is really asleep; the count starts over in either
  // case.
  static void WakeStill(btCollisionObject* o, int& stillSteps) {
    stillSteps = 0;
    if (o->getActivationState() == ISLAND_SLEEPING) o->forceActivationState(DISABLE_DEACTIVATION);
  }
  // Called once per step for a pose that didn't change. The counter stops at the limit, so the
  // object is put to sleep once and not on each later step.
  static void CountStill(btCollisionObject* o, int& stillSteps) {
    if (stillSteps < kStillStepsToSleep && ++stillSteps == kStillStepsToSleep &&
        o->getActivationState() == DISABLE_DEACTIVATION)
      o->forceActivationState(ISLAND_SLEEPING);
  }
  // Whatever could be touching `o` anew is tested in the coming step.
  void Stir(btCollisionObject* o) {
    if (o->getUserIndex2() == kBodyObject) {
      if (BodyEntry* b = Body(o->getUserIndex()); b && b->kinematic) WakeStill(o, b->stillSteps);
      return;
    }
    ColliderEntry* e = Entry(o->getUserIndex());
    if (!e) return;
    if (e->rbSlot >= 0) {
      WakeStill(o, e->stillSteps);
      return;
    }
    // The object is fixed, so it has nothing of its own to wake. Its box is used to find sleeping
    // kinematic objects in reach.
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    struct Waker : btBroadphaseAabbCallback {
      Impl* w = nullptr;
      bool process(const btBroadphaseProxy* p) override {
        auto* other = static_cast<btCollisionObject*>(p->m_clientObject);
        // Stir is called again here, but one level deep at most: a kinematic object is a body or a
        // follower, and both of those branches return without searching.
        if (other->getActivationState() == ISLAND_SLEEPING && other->isKinematicObject()) w->Stir(other);
        return true;
      }
    } waker;
    waker.w = this;
    broadphase.aabbTest(lo, hi, waker);
  }

  // --- bodies ----------------------------------------------------------------------------------
  int AttachedBodySlot(const Collider* c) {
    for (const Transform* t = &c->gameObject()->transform(); t; t = t->parent()) {
      if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>())
        if (Body(rb->physicsSlot_)) return rb->physicsSlot_;
    }
    return -1;
  }

  // Hands changed body settings to Bullet. Each group is compared with the last value applied, so
  // the call is cheap enough to make for each body on every step.
  void ApplyParams(BodyEntry& b, double dt) {
    Rigidbody* rb = b.rb;
    btRigidBody* body = b.body.get();
    bool massChanged = rb->mass != b.mass || rb->isKinematic != b.kinematic;
    if (massChanged) {
      // Mass 0 is Bullet's mark for a body that forces don't move, which suits a kinematic one. A
      // dynamic body is kept just above 0 so that it doesn't turn into that by accident.
      float m = rb->isKinematic ? 0.f : std::max(rb->mass, 1e-4f);
      btVector3 inertia(0, 0, 0);
      // An empty compound has no extent to work out an inertia from, so it stays zero and the body
      // can't be turned by torques.
      if (m > 0 && b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(m, inertia);
      bool wasIn = body->isInWorld();
      // The world sorts a body into its lists by kind when it is added, so it is taken out while
      // the mass and the flags change.
      if (wasIn) world.removeRigidBody(body);
      ++boundsVersion;
      body->setMassProps(m, inertia);
      int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
      if (rb->isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      body->setCollisionFlags(flags);
      body->updateInertiaTensor();
      // Old momentum would otherwise stay on a body that is now moved by its transform.
      if (rb->isKinematic) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
      } else {
        body->forceActivationState(ACTIVE_TAG);
      }
      // The new kind before the add: the broadphase pairs the body as it goes in, by this kind.
      b.mass = rb->mass;
      b.kinematic = rb->isKinematic;
      b.stillSteps = 0;
      if (wasIn) world.addRigidBody(body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
      b.gravity = !rb->useGravity;  // force the gravity refresh below
    }
    if (rb->useGravity != b.gravity || massChanged) {
      // Without this flag Bullet would put the world's gravity back when the body is added again
      // or the world's gravity changes.
      body->setFlags((body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY) | (rb->useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY));
      body->setGravity(rb->useGravity ? world.getGravity() : btVector3(0, 0, 0));
      b.gravity = rb->useGravity;
    }
    if (rb->drag != b.drag || rb->angularDrag != b.angularDrag || dt != b.dragDt) {
      // Velocity loses drag * v per second: over one step of dt it keeps 1 / (1 + drag * dt).
      // Bullet keeps (1 - damping)^dt, so damping = 1 - (1 / (1 + drag dt))^(1 / dt).
      auto damping = [dt](float d) {
        // No drag, or no step length to work with, means no damping. This also keeps 1 / dt from
        // dividing by zero.
        if (d <= 0 || dt <= 0) return 0.f;
        // With drag 2 and dt 0.02 a step keeps 1 / 1.04, about 0.962. Over a second that is 0.962
        // to the power 50, about 0.14, so the damping comes to about 0.86.
        return static_cast<float>(1.0 - std::pow(1.0 / (1.0 + d * dt), 1.0 / dt));
      };
      body->setDamping(damping(rb->drag), damping(rb->angularDrag));
      b.drag = rb->drag;
      b.angularDrag = rb->angularDrag;
      b.dragDt = static_cast<float>(dt);
    }
    if (rb->constraints != b.constraints) {
      int c = rb->constraints;
      using namespace RigidbodyConstraints;
      // A factor of 0 removes that axis from the effect of forces and impulses, and 1 leaves it
      // alone.
      body->setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
      body->setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
      // Bullet only scales new forces by the factors; a frozen axis also stops what it had.
      body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
      body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
      b.constraints = c;
    }
  }

  // Builds the compound and the Bullet body anew from the entries placed as its children.
  // Velocities are carried over, and the parameters are reset so that ApplyParams sends them
  // again.
  void RebuildBody(int slot) {
    rayListDirty = true;
    BodyEntry& b = *bodies[static_cast<size_t>(slot)];
    b.dirty = false;
    btVector3 lin(0, 0, 0), ang(0, 0, 0);
    bool had = b.body != nullptr;
    if (had) {
      lin = b.body->getLinearVelocity();
      ang = b.body->getAngularVelocity();
      if (b.body->isInWorld()) world.removeRigidBody(b.body.get());
      ++boundsVersion;
    }
    b.compound = std::make_unique<btCompoundShape>(true, 4);
    b.children.clear();
    const Transform& bt = b.rb->gameObject()->transform();
    Vector3 bodyPos = bt.position();
    Quaternion bodyRot = bt.rotation();
    // Going through the entries in slot order fixes the child order, so the same colliders give
    // the same compound.
    for (size_t i = 0; i < entries.size(); ++i) {
      ColliderEntry* e = entries[i].get();
      if (!e || !e->alive || e->placement != Placement::Child || e->body != slot) continue;
      BuildShape(*e);
      LocalPose(*e, b, bodyPos, bodyRot, e->pos, e->rot);
      // The index is taken just before the push, and the shape is added to the compound straight
      // after, which keeps entry, children list and compound in step.
      e->child = static_cast<int>(b.children.size());
      b.children.push_back(static_cast<int>(i));
      b.compound->addChildShape(ToBt(e->pos, e->rot), e->shape.get());
    }
    if (!b.motion) b.motion = std::make_unique<btDefaultMotionState>();
    b.motion->setWorldTransform(ToBt(bodyPos, bodyRot));
    // Starts with mass 0. The real mass and inertia come from ApplyParams below, once the compound
    // is complete.
    btRigidBody::btRigidBodyConstructionInfo info(0.f, b.motion.get(), b.compound.get());
    info.m_startWorldTransform = ToBt(bodyPos, bodyRot);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setWorldTransform(ToBt(bodyPos, bodyRot));
    b.body->setInterpolationWorldTransform(ToBt(bodyPos, bodyRot));
    b.body->setUserIndex(slot);
    b.body->setUserIndex2(kBodyObject);
    b.body->setFriction(0.6f);
    b.body->setRollingFriction(0.f);
    b.writtenPos = bodyPos;
    b.writtenRot = bodyRot;
    b.layer = b.rb->gameObject()->layer;
    // These values match no normal setting, so ApplyParams treats mass, drag and constraints as
    // changed for the new body.
    b.mass = -1;
    b.drag = -1;
    b.constraints = -1;
    world.addRigidBody(b.body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    ApplyParams(b, lastDt);
    // Velocities go back last, because ApplyParams may have zeroed them or changed the kind. A
    // kinematic body gets its velocity from its movement instead.
    if (had && !b.kinematic) {
      b.body->setLinearVelocity(lin);
      b.body->setAngularVelocity(ang);
    }
  }

  // Pose of a child shape as seen from its body: with the body at (10, 0, 0) unturned and the
  // shape at (11, 0, 2), the result is (1, 0, 2).
  static void LocalPose(const ColliderEntry& e, const BodyEntry& b, const Vector3& bodyPos, const Quaternion& bodyRot,
                        Vector3& pos, Quaternion& rot) {
    // A collider on the body's own object needs no trip through world space, so its local pose is
    // free of rounding and doesn't change as the body moves.
    if (e.c->gameObject() == b.rb->gameObject()) {
      pos = Vector3::Scale(e.key.center, e.key.scale);
      rot = Quaternion::identity();
      return;
    }
    Vector3 wp;
    Quaternion wr;
    ShapePose(e.c, e.key, wp, wr);
    Quaternion inv = bodyRot.inverse();
    pos = inv * (wp - bodyPos);
    rot = (inv * wr).normalized();
  }

  // --- structure -------------------------------------------------------------------------------
  void Reconcile() {
    if (!structureDirty) return;
    structureDirty = false;
    syncListsDirty = true;
    for (size_t i = 0; i < entries.size(); ++i) {
      ColliderEntry* e = entries[i].get();
      if (!e || !e->alive) continue;
      int slot = static_cast<int>(i);
      e->key = KeyOf(e->c);
      int rbSlot = AttachedBodySlot(e->c);
      // Only solid primitive shapes go into a compound. Bullet's no-response flag covers a whole
      // object, so a trigger inside would make the body a trigger, and its triangle mesh shape is
      // not made for moving bodies.
      bool asChild = rbSlot >= 0 && !e->key.trigger && e->key.kind != ColliderShape::Mesh;
      if (asChild) {
        if (e->placement == Placement::Own) RemoveOwn(*e);
        if (e->placement != Placement::Child || e->body != rbSlot) {
          // Both the body that loses the collider and the one that gains it need a new compound.
          if (BodyEntry* old = (e->placement == Placement::Child ? Body(e->body) : nullptr)) old->dirty = true;
          bodies[static_cast<size_t>(rbSlot)]->dirty = true;
          e->placement = Placement::Child;
          e->body = rbSlot;
        }
        e->rbSlot = rbSlot;
      } else {
        if (e->placement == Placement::Child) {
          if (BodyEntry* old = Body(e->body)) old->dirty = true;
          e->placement = Placement::None;
          e->body = -1;
        }
        // A change between fixed and following, or from one body to another, needs a new object,
        // because the Bullet kind and the way it was added depend on it.
        if (e->placement == Placement::Own && e->rbSlot != rbSlot) RemoveOwn(*e);
        e->rbSlot = rbSlot;
        if (e->placement == Placement::None) AddOwn(slot);
      }
    }
    // Runs after the loop above has placed the colliders, so a body that gained and lost several
    // of them is built once.
    for (size_t i = 0; i < bodies.size(); ++i)
      if (bodies[i] && bodies[i]->alive && bodies[i]->dirty) RebuildBody(static_cast<int>(i));
    // No compound points at the replaced shapes any more, so they can be freed here and not
    // earlier.
    graveyard.clear();
    meshGraveyard.clear();
    if (refilterAll) {
      refilterAll = false;
      for (auto& e : entries)
        if (e && e->alive && e->object) Readd(*e);
      for (auto& b : bodies)
        if (b && b->alive && b->body) {
          world.removeRigidBody(b->body.get());
          world.addRigidBody(b->body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
          ++boundsVersion;
          Stir(b->body.get());
        }
    }
  }

  // A dynamic body whose transform game code has moved since the body last took or gave its pose
  // is put there. Done before the step and before any force or point velocity is worked out, so
  // that forces applied at a point right after a move turn the body about where it now is.
  void FollowTransform(BodyEntry& b) {
    const Transform& t = b.rb->gameObject()->transform();
    const uint64_t stamp = t.changeStamp();
    // A transform that wasn't touched is dismissed by one comparison, without working out its
    // world pose.
    if (stamp == b.stamp) return;
    b.stamp = stamp;
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    // The stamp can change while the pose ends up the same. Going on would wake a sleeping body
    // for nothing.
    if (p == b.writtenPos && q == b.writtenRot) return;
    btTransform tr = ToBt(p, q);
    b.body->setWorldTransform(tr);
    // Bullet keeps a second pose for interpolation. Left behind, it would make the jump look like
    // movement.
    b.body->setInterpolationWorldTransform(tr);
    b.motion->setWorldTransform(tr);
    b.body->activate(true);
    b.writtenPos = p;
    b.writtenRot = q;
    world.updateSingleAabb(b.body.get());
    boundsVersion++;
  }

  // Puts fixed colliders, kinematic bodies and moved bodies where their transforms are.
  void SyncPoses(double dt) {
    for (size_t i = 0; i < bodies.size(); ++i) {
      BodyEntry* b = bodies[i].get();
      if (!b || !b->alive || !b->body) continue;
      // Comes before the pose handling, since a switch between kinematic and dynamic decides which
      // branch below applies.
      ApplyParams(*b, dt);
      int layer = b->rb->gameObject()->layer;
      if (layer != b->layer) {
        b->layer = layer;
        // The layer is part of the pair rules, so the body has to enter the broadphase again to be
        // paired by the new one.
        world.removeRigidBody(b->body.get());
        world.addRigidBody(b->body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        ++boundsVersion;
        Stir(b->body.get());
      }
      if (b->kinematic) {
        const Transform& t = b->rb->gameObject()->transform();
        Vector3 p = t.position();
        Quaternion q = t.rotation();
        if (p != b->writtenPos || q != b->writtenRot) {
          // Bullet fetches a kinematic body's pose from its motion state during the step and works
          // out the velocity from the difference. Setting the world transform directly would lose
          // that velocity.
          b->motion->setWorldTransform(ToBt(p, q));
          b->writtenPos = p;
          b->writtenRot = q;
          WakeStill(b->body.get(), b->stillSteps);
        } else {
          CountStill(b->body.get(), b->stillSteps);
        }
      } else {
        FollowTransform(*b);
      }
    }
    // Must come before the loops: after a removal the old lists could still name entries that are
    // gone.
    RefreshSyncLists();
    bool rebuild = false;
    // A fixed collider whose transform chain has not changed and whose fields are as they were
    // needs neither its key nor its pose worked out again.
    for (const FixedWatch& f : fixedWatch) {
      ColliderEntry* e = f.entry;
      const uint64_t stamp = f.transform->changeStamp();
      if (stamp == e->stamp && SameFields(e->c, e->key)) continue;
      e->stamp = stamp;
      SyncEntry(e, rebuild);
    }
    // Followers and children are checked on every step, because the pose they are compared by
    // depends on a body that moves.
    for (ColliderEntry* e : movingWatch)
      if (e->alive) SyncEntry(e, rebuild);
    // Reconcile is left until the loops are done, so several changed children lead to one rebuild
    // of their body.
    if (rebuild || structureDirty) {
      structureDirty = true;
      Reconcile();
    }
  }

  // Fixed colliders in slot order, and the colliders on or following bodies in slot order: what
  // the pose sync looks at each step.
  void RefreshSyncLists() {
    if (!syncListsDirty) return;
    syncListsDirty = false;
    fixedWatch.clear();
    movingWatch.clear();
    for (auto& e : entries) {
      if (!e || !e->alive) continue;
      if (e->placement == Placement::Own && e->rbSlot < 0)
        fixedWatch.push_back({e.get(), &e->c->gameObject()->transform()});
      else if (e->placement != Placement::None)
        movingWatch.push_back(e.get());
    }
  }

  // Brings one collider's key and pose up to date with its component and transform.
  void SyncEntry(ColliderEntry* e, bool& rebuild) {
    ShapeKey k = KeyOf(e->c);
    if (e->placement == Placement::Own) {
      if (!(k == e->key)) {
        // A fixed collider that changes once is taken for one that may change again, and is kept
        // out of the tree from then on so it can't cause repeated rebuilds.
        if (e->inTree || (e->rbSlot < 0 && !e->mover)) {
          LeaveTree(*e);
          e->mover = true;
        }
        // A trigger and a solid collider on a body are placed differently, so the grouping has to
        // be worked out again.
        if (k.trigger != e->key.trigger) structureDirty = true;
        bool layerOnly = k.kind == e->key.kind && k.trigger == e->key.trigger;
        ShapeKey old = e->key;
        e->key = k;
        // With the layer evened out, equal keys mean that the layer was the only difference. The
        // shape is then kept and the object just gets new pairs.
        old.layer = k.layer;
        if (layerOnly && old == k) {
          Readd(*e);
        } else {
          RemoveOwn(*e);
          AddOwn(e->slot);
          // AddOwn has already set the pose from the transform, so the comparison below isn't
          // needed.
          return;
        }
      }
      Vector3 p;
      Quaternion q;
      ShapePose(e->c, e->key, p, q);
      if (p != e->pos || q != e->rot) {
        if (e->rbSlot < 0 && !e->mover) {
          LeaveTree(*e);
          e->mover = true;
        }
        e->pos = p;
        e->rot = q;
        e->object->setWorldTransform(ToBt(p, q));
        // Bullet doesn't refresh the box of a fixed or sleeping object by itself.
        world.updateSingleAabb(e->object.get());
        boundsVersion++;
        Stir(e->object.get());
      }
    } else if (e->placement == Placement::Child) {
      BodyEntry* b = Body(e->body);
      if (!b) return;
      // A child's shape is inside the compound, so any change to its key means a new compound. The
      // work is left to the Reconcile after the sync.
      if (!(k == e->key)) {
        if (k.trigger != e->key.trigger) structureDirty = true;
        e->key = k;
        b->dirty = true;
        rebuild = true;
        return;
      }
      // A collider on the body's own object has a local pose that depends only on its key, which
      // was just compared.
      if (e->c->gameObject() != b->rb->gameObject()) {
        Vector3 p;
        Quaternion q;
        const Transform& bt = b->rb->gameObject()->transform();
        LocalPose(*e, *b, bt.position(), bt.rotation(), p, q);
        // This pose is worked out from two world poses and picks up rounding as the body moves.
        // The tolerance keeps that noise from updating the compound on every step.
        if (!Near(p, e->pos, 1e-4f) || !Near(q, e->rot, 1e-4f)) {
          e->pos = p;
          e->rot = q;
          // The last argument makes the compound work out its bounds again, which a moved child
          // may have outgrown.
          b->compound->updateChildTransform(e->child, ToBt(p, q), true);
          Stir(b->body.get());
        }
      }
    }
  }

  // --- contacts --------------------------------------------------------------------------------
  Vector3 VelocityOf(const ColliderEntry& e, bool pre) {
    BodyEntry* b = Body(e.rbSlot);
    if (!b || !b->body) return {};
    return pre ? b->preVelocity : FromBt(b->body->getLinearVelocity());
  }

  // The touching collider pairs of this step, sorted by key, from the manifolds' points: the points
  // are gathered and sorted by pair (in manifold order within a pair) and then folded, so nothing
  // is allocated once the scratch lists have grown to the scene.
  void CollectPairs() {
    newPairs.clear();
    points.clear();
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      int nc = m->getNumContacts();
      if (nc == 0) continue;
      const btCollisionObject* oa = m->getBody0();
      const btCollisionObject* ob = m->getBody1();
      for (int j = 0; j < nc; ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        // For a compound the manifold's index is the child's place in it, which EntryOf turns into
        // the collider. Points of one manifold can therefore belong to different colliders and end
        // up in different pairs.
        ColliderEntry* ea = EntryOf(oa, pt.m_index0);
        ColliderEntry* eb = EntryOf(ob, pt.m_index1);
        if (!ea || !eb || ea == eb) continue;
        bool trigger = ea->key.trigger || eb->key.trigger;
        float d = pt.getDistance();
        // Bullet keeps points that are still slightly apart. A gap of 0.004 counts for two solid
        // colliders but not with a trigger, which needs real overlap.
        if (d > (trigger ? 0.f : kContactOffset)) continue;
        if (!LayersCollide(ea->key.layer, eb->key.layer) || Ignored(ea, eb)) continue;
        btVector3 normal = pt.m_normalWorldOnB;  // from b towards a
        // Bullet's order of the two bodies may change between steps. Swapping by serial, and
        // turning the normal with it, keeps the meaning of a pair the same.
        if (ea->serial > eb->serial) {
          std::swap(ea, eb);
          normal = -normal;
        }
        PairPoint p;
        p.key = PairKey(ea->serial, eb->serial);
        p.order = static_cast<int>(points.size());
        p.a = ea->slot;
        p.b = eb->slot;
        p.serialA = ea->serial;
        p.serialB = eb->serial;
        p.trigger = trigger;
        p.point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
        p.normal = normal;
        p.separation = d;
        p.impulse = normal * pt.getAppliedImpulse();
        points.push_back(p);
      }
    }
    std::sort(points.begin(), points.end(),
              [](const PairPoint& x, const PairPoint& y) { return x.key < y.key || (x.key == y.key && x.order < y.order); });
    for (size_t i = 0; i < points.size(); ++i) {
      const PairPoint& pp = points[i];
      // The points are sorted, so a new key means the previous pair is complete.
      if (newPairs.empty() || newPairs.back().key != pp.key) {
        ContactPair p;
        p.key = pp.key;
        p.a = pp.a;
        p.b = pp.b;
        p.serialA = pp.serialA;
        p.serialB = pp.serialB;
        p.trigger = pp.trigger;
        newPairs.push_back(p);
      }
      ContactPair& p = newPairs.back();
      if (p.count < Collision::kMaxContacts) {
        size_t k = static_cast<size_t>(p.count++);
        p.points[k] = pp.point;
        p.normals[k] = pp.normal;
        p.separations[k] = pp.separation;
      }
      // Outside the limit check, so the total is right even when not every point could be stored.
      p.impulse += pp.impulse;
    }
  }
  // Checks the serials as well as the slots. A callback may have removed a collider and another
  // may have taken its slot, and the pair must not speak for the newcomer.
  bool PairLive(const ContactPair& p) {
    ColliderEntry* a = Entry(p.a);
    ColliderEntry* b = Entry(p.b);
    return a && b && a->serial == p.serialA && b->serial == p.serialB;
  }

  // Collects the components that hear about a collider: those on its own object, then those on its
  // body's object if that is a different one. Inactive objects are left out.
  void Receivers(const ColliderEntry& e, std::vector<Component*>& receivers) {
    receivers.clear();
    GameObject* go = e.c->gameObject();
    auto add = [&receivers](GameObject* o) {
      if (!o->activeInHierarchy()) return;
      for (auto& c : o->components()) receivers.push_back(c.get());
    };
    add(go);
    if (BodyEntry* b = Body(e.rbSlot))
      if (b->rb->gameObject() != go) add(b->rb->gameObject());
  }

  // Calls one hook on the receivers of `self`, about `other`.
  void Deliver(Hook hook, ColliderEntry& self, ColliderEntry& other, const ContactPair& p, bool selfIsA, bool pre) {
    // A callback can remove a collider, which delivers again from inside this call. Each depth has
    // its own list, so the inner delivery doesn't overwrite the one being walked here.
    if (receiverStack.size() <= receiverDepth) receiverStack.resize(receiverDepth + 1);
    std::vector<Component*>& receivers = receiverStack[receiverDepth];
    Receivers(self, receivers);
    if (receivers.empty()) return;
    // Gives the depth back on each way out, including the early return in the loop below.
    struct Depth {
      size_t& d;
      explicit Depth(size_t& x) : d(x) { ++d; }
      ~Depth() { --d; }
    } depth(receiverDepth);
    Collision col;
    bool isCollision = hook == Hook::CollisionEnter || hook == Hook::CollisionStay || hook == Hook::CollisionExit;
    if (isCollision) {
      col.collider = other.c;
      BodyEntry* ob = Body(other.rbSlot);
      col.rigidbody = ob ? ob->rb : nullptr;
      col.gameObject = other.c->gameObject();
      col.transform = &other.c->gameObject()->transform();
      // The other side's velocity as seen from this one: if self moves at 5 along x towards
      // something still, the result is (-5, 0, 0).
      col.relativeVelocity = VelocityOf(other, pre) - VelocityOf(self, pre);
      // The stored impulse and normals are those of side a, so they are turned round when b is the
      // one being told.
      btVector3 imp = selfIsA ? p.impulse : -p.impulse;
      col.impulse = FromBt(imp);
      // After an exit nothing touches any more, so no contact points are passed on.
      col.contactCount = hook == Hook::CollisionExit ? 0 : p.count;
      for (int i = 0; i < col.contactCount; ++i) {
        size_t k = static_cast<size_t>(i);
        ContactPoint& cp = col.points[k];
        cp.point = FromBt(p.points[k]);
        cp.normal = FromBt(selfIsA ? p.normals[k] : -p.normals[k]);
        cp.separation = p.separations[k];
        cp.thisCollider = self.c;
        cp.otherCollider = other.c;
      }
    }
    // Gathered first: callbacks may add components. Nested deliveries use the next list.
    for (size_t i = 0, n = receivers.size(); i < n; ++i) {
      // Reads through the stack again and not through the reference above, because a nested
      // delivery may have enlarged the stack and moved the lists.
      Component* c = receiverStack[depth.d - 1][i];
      // Asked again for each component, since an earlier callback in this loop may have switched
      // it off.
      if (!c->isActiveAndEnabled() || !c->gameObject()->activeInHierarchy()) continue;
      switch (hook) {
        case Hook::TriggerEnter: c->OnTriggerEnter(other.c); break;
        case Hook::TriggerStay: c->OnTriggerStay(other.c); break;
        case Hook::TriggerExit: c->OnTriggerExit(other.c); break;
        case Hook::CollisionEnter: c->OnCollisionEnter(col); break;
        case Hook::CollisionStay: c->OnCollisionStay(col); break;
        case Hook::CollisionExit: c->OnCollisionExit(col); break;
      }
      // An enter or stay stops as soon as a callback has removed one of the two colliders. Exits
      // go on, because they are also sent for a collider that is already gone.
      if (hook != Hook::TriggerExit && hook != Hook::CollisionExit && !PairLive(p)) return;
    }
  }

  // Tells a about b, then b about a. The entries are looked up again in between, since the first
  // side's callbacks may have removed either collider.
  void DeliverBoth(Hook hook, const ContactPair& p, bool pre) {
    ColliderEntry* a = Entry(p.a);
    ColliderEntry* b = Entry(p.b);
    if (!a || !b) return;
    // Receivers are gathered per side; a side's collider may be switched off by the first side.
    Deliver(hook, *a, *b, p, true, pre);
    if (hook != Hook::TriggerExit && hook != Hook::CollisionExit && !PairLive(p)) return;
    a = Entry(p.a);
    b = Entry(p.b);
    if (!a || !b) return;
    Deliver(hook, *b, *a, p, false, pre);
  }

  // Compares this step's pairs with those of the step before and runs the callbacks. With old keys
  // 3, 5, 9 and new keys 5, 7 the merge gives exit 3, stay 5, enter 7, exit 9, and the order sent
  // is exit 3, exit 9, enter 7, stay 5.
  void ProcessContacts() {
    CollectPairs();
    events.clear();
    // Merge the sorted lists: only old = exit, only new = enter, both = stay.
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < newPairs.size()) {
      if (j == newPairs.size() || (i < pairs.size() && pairs[i].key < newPairs[j].key)) {
        events.push_back({pairs[i].trigger ? Hook::TriggerExit : Hook::CollisionExit, pairs[i], true});
        ++i;
      } else if (i == pairs.size() || newPairs[j].key < pairs[i].key) {
        newPairs[j].announced = false;
        events.push_back({newPairs[j].trigger ? Hook::TriggerEnter : Hook::CollisionEnter, newPairs[j], false});
        ++j;
      } else {
        newPairs[j].announced = true;
        if (newPairs[j].trigger != pairs[i].trigger) {
          // The pair turned from trigger to solid or back: end the old kind, start the new one.
          events.push_back({pairs[i].trigger ? Hook::TriggerExit : Hook::CollisionExit, pairs[i], true});
          newPairs[j].announced = false;
          events.push_back({newPairs[j].trigger ? Hook::TriggerEnter : Hook::CollisionEnter, newPairs[j], false});
        } else {
          events.push_back({newPairs[j].trigger ? Hook::TriggerStay : Hook::CollisionStay, newPairs[j], false});
        }
        ++i;
        ++j;
      }
    }
    // Swapped before any callback runs. RemoveCollider works on the pairs list, so it must already
    // hold the present contacts.
    pairs.swap(newPairs);
    auto order = [](Hook h) {
      switch (h) {
        case Hook::TriggerExit: case Hook::CollisionExit: return 0;
        case Hook::TriggerEnter: case Hook::CollisionEnter: return 1;
        default: return 2;
      }
    };
    // Exits, then enters, then stays, each kind in its merge order.
    orderedEvents.clear();
    for (int kind = 0; kind < 3; ++kind)
      for (const Event& ev : events)
        if (order(ev.hook) == kind) orderedEvents.push_back(ev);
    events.swap(orderedEvents);
    for (size_t k = 0; k < events.size(); ++k) {
      // A copy, so the event stays the same whatever the callbacks do to the lists.
      Event ev = events[k];
      if (!PairLive(ev.pair)) continue;
      int o = order(ev.hook);
      // A pair whose enter was never delivered gets no exit either, so the receivers see the two
      // in matching numbers.
      if (o == 0 && !ev.pair.announced) continue;
      if (o != 0) {
        // The pair must still be touching (a callback may have ended it).
        auto it = std::lower_bound(pairs.begin(), pairs.end(), ev.pair.key,
                                   [](const ContactPair& p, uint64_t key) { return p.key < key; });
        if (it == pairs.end() || it->key != ev.pair.key) continue;
        // Marked before the callbacks run, so that a collider removed by its own enter callback
        // still sends the exit.
        if (o == 1) it->announced = true;
        else if (!it->announced) continue;
      }
      DeliverBoth(ev.hook, ev.pair, o == 1);
    }
  }

  // --- queries ---------------------------------------------------------------------------------
  bool Accept(const ColliderEntry* e, int mask, bool hitTriggers) const {
    if (!e) return false;
    // The cast keeps the shift well behaved for a mask with the top bit set, such as -1 for all
    // layers.
    if (!((static_cast<uint32_t>(mask) >> (e->key.layer & 31)) & 1u)) return false;
    if (e->key.trigger && !hitTriggers) return false;
    return true;
  }
  void RefreshRayList() {
    if (!rayListDirty) return;
    rayListDirty = false;
    rayObjects.clear();
    for (auto& e : entries)
      if (e && e->alive && e->placement == Placement::Own && e->object && !e->inTree) rayObjects.push_back(e->object.get());
    for (auto& b : bodies)
      if (b && b->alive && b->body && b->body->isInWorld()) rayObjects.push_back(b->body.get());
    // The bounds hold indices into this list, so they have to be made again along with it, even if
    // no box moved.
    ++boundsVersion;
  }
  // Copies the boxes out of the broadphase for a quick search by x. Nothing is done while the
  // version is the one seen last.
  void RefreshRayBounds() {
    if (rayBoundsVersion == boundsVersion) return;
    rayBoundsVersion = boundsVersion;
    rayBounds.clear();
    rayWide.clear();
    rayNarrowWidth = 0.f;
    for (size_t i = 0; i < rayObjects.size(); ++i) {
      const btBroadphaseProxy* proxy = rayObjects[i]->getBroadphaseHandle();
      if (!proxy) continue;
      const btVector3& mn = proxy->m_aabbMin;
      const btVector3& mx = proxy->m_aabbMax;
      float width = mx.x() - mn.x();
      // Written as a negated comparison so that a box with an invalid width also lands in the wide
      // list, where it is looked at and not sorted.
      if (!(width <= kRayWide)) {
        rayWide.push_back(static_cast<int>(i));
        continue;
      }
      rayNarrowWidth = std::max(rayNarrowWidth, width);
      rayBounds.push_back({mn.x(), mx.x(), mn.y(), mx.y(), mn.z(), mx.z(), static_cast<int>(i)});
    }
    std::sort(rayBounds.begin(), rayBounds.end(), [](const RayBound& a, const RayBound& b) {
      return a.lox < b.lox || (a.lox == b.lox && a.index < b.index);
    });
  }
  // Bullet's ray test over what is not in the tree.
  void RayTestMoving(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb) {
    RefreshRayList();
    if (!useTree || rayObjects.size() > kRayListMax) {
      world.rayTest(from, to, cb);
      return;
    }
    btTransform fromT, toT;
    fromT.setIdentity();
    fromT.setOrigin(from);
    toT.setIdentity();
    toT.setOrigin(to);
    btVector3 dir = to - from;
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    // The objects whose boxes may meet the ray's, in their list's order (which decides between
    // equally near hits), then each looked at as closely as before.
    RefreshRayBounds();
    rayCandidates.clear();
    rayCandidates.insert(rayCandidates.end(), rayWide.begin(), rayWide.end());
    const float slack = 0.05f;
    const float x0 = lo.x() - slack, x1 = hi.x() + slack;
    // Starts early enough to include a box that begins before the ray but reaches it. If the ray
    // starts at x 100 and the widest narrow box is 10, the search starts at 90: a box beginning at
    // 89 ends at 99 at the latest.
    auto first = std::lower_bound(rayBounds.begin(), rayBounds.end(), x0 - rayNarrowWidth,
                                  [](const RayBound& b, float x) { return b.lox < x; });
    for (auto it = first; it != rayBounds.end() && it->lox <= x1; ++it)
      if (it->hix >= x0 && it->loz <= hi.z() + slack && it->hiz >= lo.z() - slack && it->loy <= hi.y() + slack &&
          it->hiy >= lo.y() - slack)
        rayCandidates.push_back(it->index);
    // Back to list order, because the wide ones came first and the others in order of x.
    std::sort(rayCandidates.begin(), rayCandidates.end());
    for (int index : rayCandidates) {
      btCollisionObject* o = rayObjects[static_cast<size_t>(index)];
      const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
      if (!proxy) continue;
      // Boxes away from the ray's own box first: that rejects most at the cost of six compares.
      if (proxy->m_aabbMin.x() > hi.x() || proxy->m_aabbMax.x() < lo.x() || proxy->m_aabbMin.z() > hi.z() ||
          proxy->m_aabbMax.z() < lo.z() || proxy->m_aabbMin.y() > hi.y() || proxy->m_aabbMax.y() < lo.y())
        continue;
      // Asks the callback before any shape work. This is where RayAll leaves out tree boxes and
      // the body that is to be passed through.
      if (!cb.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) continue;
      // The ray against the object's box, as far as the nearest hit so far.
      float t0 = 0.f, t1 = cb.m_closestHitFraction;
      bool miss = false;
      for (int i = 0; i < 3 && !miss; ++i) {
        float d = dir[i], lo = proxy->m_aabbMin[i] - from[i], hi = proxy->m_aabbMax[i] - from[i];
        // The ray hardly moves along this axis, so dividing is no use. It misses if its start lies
        // outside the box here, and otherwise the axis sets no limit.
        if (std::fabs(d) < 1e-12f) {
          miss = lo > 0.f || hi < 0.f;
          continue;
        }
        float a = lo / d, b = hi / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        miss = t0 > t1;
      }
      if (miss) continue;
      btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(), cb);
    }
  }

  struct TreeQuery {
    const Impl* w;
    int mask;
    bool triggers;
  };
  // The tree calls this for a box before counting it as a hit. Left boxes stay in the tree's data,
  // and their slot may even belong to another collider by now, so the entry has to be alive and
  // still marked as in the tree.
  static bool AcceptBox(const void* context, const StaticBoxTree::Box& b) {
    auto* q = static_cast<const TreeQuery*>(context);
    if (b.slot < 0 || b.slot >= static_cast<int>(q->w->entries.size())) return false;
    const ColliderEntry* e = q->w->entries[static_cast<size_t>(b.slot)].get();
    return e && e->alive && e->inTree && q->w->Accept(e, q->mask, q->triggers);
  }
  // A query can decide about triggers for itself; only UseGlobal falls back to the world's
  // setting.
  bool HitTriggers(QueryTriggerInteraction q, bool global) const {
    return q == QueryTriggerInteraction::UseGlobal ? global : q == QueryTriggerInteraction::Collide;
  }
};

namespace {

// Receives ray hits and works in two ways. In closest mode it keeps the best hit and shortens the
// ray to it; otherwise it adds each accepted hit to the list and leaves the ray at full length.
struct RayAll : btCollisionWorld::RayResultCallback {
  PhysicsWorld::Impl* w;
  int mask;
  bool triggers;
  std::vector<RaycastHit>* out;
  btVector3 from, to;
  bool closestOnly;
  int skipBody = -1;  // the body slot whose colliders the ray passes through
  RaycastHit best;
  RayAll(PhysicsWorld::Impl* w_, int m, bool t, std::vector<RaycastHit>* o, const btVector3& f, const btVector3& to_,
         bool closest)
      : w(w_), mask(m), triggers(t), out(o), from(f), to(to_), closestOnly(closest) {
    m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    m_collisionFilterMask = btBroadphaseProxy::AllFilter;
  }
  // Boxes in the static tree were answered by it.
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
};

}  // namespace

// Defined outside the anonymous namespace's class body so it can reach Impl.
bool RayAll::needsCollision(btBroadphaseProxy* proxy) const {
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (o->getUserIndex2() != kOwnObject) return skipBody < 0 || o->getUserIndex() != skipBody;
  ColliderEntry* e = w->Entry(o->getUserIndex());
  return !(e && (e->inTree || (skipBody >= 0 && e->rbSlot == skipBody)));
}

btScalar RayAll::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  // For a compound Bullet puts the child's index in the triangle field. For a mesh it is a real
  // triangle, which EntryOf ignores because a mesh has its own object.
  int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
  ColliderEntry* e = w->EntryOf(r.m_collisionObject, child);
  // A refused collider leaves the hit fraction as it was, so the ray goes on to whatever lies
  // behind it.
  if (!w->Accept(e, mask, triggers)) return m_closestHitFraction;
  if (closestOnly && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
  btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  RaycastHit h;
  h.collider = e->c;
  h.point = FromBt(from.lerp(to, r.m_hitFraction));
  // A normal of almost zero length can't be scaled to 1 without dividing by zero, so it is passed
  // on as it is.
  h.normal = FromBt(n.fuzzyZero() ? n : n.normalized());
  h.distance = (to - from).length() * r.m_hitFraction;
  // hasHit looks at this field, so RaycastPast depends on it being set.
  m_collisionObject = r.m_collisionObject;
  if (closestOnly) {
    m_closestHitFraction = r.m_hitFraction;
    best = h;
  } else {
    out->push_back(h);
  }
  // Returning 1 tells Bullet to keep looking along the whole ray, so nearer hits don't hide
  // farther ones.
  return closestOnly ? m_closestHitFraction : btScalar(1);
}

namespace {

// Receives the hits of a moving shape and keeps the nearest one that passes the filter. The filter
// is applied per collider in addSingleResult, since one compound can hold colliders on different
// layers.
struct Sweep : btCollisionWorld::ConvexResultCallback {
  PhysicsWorld::Impl* w;
  int mask;
  bool triggers;
  RaycastHit best;
  bool found = false;
  float length;
  Sweep(PhysicsWorld::Impl* w_, int m, bool t, float len) : w(w_), mask(m), triggers(t), length(len) {
    m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    m_collisionFilterMask = btBroadphaseProxy::AllFilter;
  }
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override;
};

// Receives the contacts between a probe shape and the world and collects the slots of the
// colliders it overlaps, one time each.
struct Overlap : btCollisionWorld::ContactResultCallback {
  PhysicsWorld::Impl* w;
  const btCollisionObject* self;
  int mask;
  bool triggers;
  uint32_t stamp;
  std::vector<int>& found;
  Overlap(PhysicsWorld::Impl* w_, const btCollisionObject* s, int m, bool t, uint32_t st, std::vector<int>& f)
      : w(w_), self(s), mask(m), triggers(t), stamp(st), found(f) {
    // The list is scratch shared by successive queries, so the results of the last one are thrown
    // out first.
    found.clear();
    m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    m_collisionFilterMask = btBroadphaseProxy::AllFilter;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject) != self;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override;
};

}  // namespace

btScalar Sweep::addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) {
  int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
  ColliderEntry* e = w->EntryOf(r.m_hitCollisionObject, child);
  if (!w->Accept(e, mask, triggers)) return m_closestHitFraction;
  // The first accepted hit is taken even at fraction 1, the very end of the sweep. After that,
  // only a nearer one replaces it.
  if (r.m_hitFraction >= m_closestHitFraction && found) return m_closestHitFraction;
  m_closestHitFraction = r.m_hitFraction;
  btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                   : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  best.collider = e->c;
  best.point = FromBt(r.m_hitPointLocal);
  best.normal = FromBt(n.fuzzyZero() ? n : n.normalized());
  // The sweep covers the whole length, so the fraction times the length is how far the shape moved
  // before touching.
  best.distance = length * r.m_hitFraction;
  found = true;
  return m_closestHitFraction;
}

btScalar Overlap::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                  const btCollisionObjectWrapper* w1, int, int index1) {
  // Bullet also reports points that are close but apart. Only touching or overlapping ones count
  // here.
  if (cp.getDistance() > 0.f) return 0;
  // The probe can be on either side of the contact, so the collider is whichever side is not the
  // probe, and its child index has to come from that same side.
  const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
  int index = other == w0 ? index0 : index1;
  ColliderEntry* e = w->EntryOf(other->getCollisionObject(), index);
  // A large collider can touch the probe at several points. The stamp marks it as reported in this
  // query without a search through the list.
  if (!w->Accept(e, mask, triggers) || e->queryStamp == stamp) return 0;
  e->queryStamp = stamp;
  found.push_back(e->slot);
  return 0;
}

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the full Impl type to delete it, and that type exists
// only in this source.
PhysicsWorld::~PhysicsWorld() = default;

// Creates the world the first time it is asked for, whereas Find leaves the engine as it is and
// can return null.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (PhysicsWorld* w = engine.GetSystem<PhysicsWorld>()) return *w;
  return engine.AddSystem<PhysicsWorld>();
}
PhysicsWorld* PhysicsWorld::Find(Engine& engine) { return engine.GetSystem<PhysicsWorld>(); }

// Runs one step. The order matters: structure and poses go in, velocities are noted before the
// solver changes them, the results go back to the transforms, followers catch up, and callbacks
// come last, when poses are final.
void PhysicsWorld::FixedStep(Engine&, double dt) {
  Impl& w = *impl_;
  w.lastDt = dt;
  w.Reconcile();
  w.SyncPoses(dt);
  for (auto& b : w.bodies)
    if (b && b->alive && b->body) b->preVelocity = FromBt(b->body->getLinearVelocity());
  // With 0 substeps Bullet makes a single step of exactly dt and does no interpolation of its own,
  // since the engine already calls with a fixed step.
  w.world.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
  ++w.boundsVersion;
  for (auto& b : w.bodies) {
    // Kinematic bodies are led by their transforms, so writing them back would be going in a
    // circle. Sleeping ones have not moved.
    if (!b || !b->alive || !b->body || b->kinematic || !b->body->isActive()) continue;
    const btTransform& tr = b->body->getWorldTransform();
    Transform& t = b->rb->gameObject()->transform();
    t.SetPositionAndRotation(FromBt(tr.getOrigin()), FromBt(tr.getRotation()));
    // Read back from the transform and not taken from Bullet. FollowTransform compares with what
    // the transform returns, so rounding on the way must not look like a move by game code.
    b->writtenPos = t.position();
    b->writtenRot = t.rotation();
    b->stamp = t.changeStamp();
  }
  // Colliders that follow a body (triggers on it) move with it now, so queries see them there.
  if (w.followersDirty) {
    w.followersDirty = false;
    w.followers.clear();
    for (auto& e : w.entries)
      if (e && e->alive && e->placement == Placement::Own && e->rbSlot >= 0) w.followers.push_back(e->slot);
  }
  // Uses the transforms written just above. The lookup by slot guards against an entry that has
  // changed its placement since the list was made.
  for (int slot : w.followers) {
    ColliderEntry* e = w.Entry(slot);
    if (!e || e->placement != Placement::Own || e->rbSlot < 0) continue;
    Vector3 p;
    Quaternion q;
    Impl::ShapePose(e->c, e->key, p, q);
    if (p != e->pos || q != e->rot) {
      e->pos = p;
      e->rot = q;
      e->object->setWorldTransform(ToBt(p, q));
      w.world.updateSingleAabb(e->object.get());
      w.boundsVersion++;
      Impl::WakeStill(e->object.get(), e->stillSteps);
    } else {
      Impl::CountStill(e->object.get(), e->stillSteps);
    }
  }
  // Contacts of this step: pairs first need fresh boxes for the followers moved above.
  w.ProcessContacts();
}

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->world.getGravity()); }
// Bullet passes a new gravity on to awake bodies only, so the loop sets it on sleeping ones too
// and wakes them. Bodies that don't use gravity are left alone.
void PhysicsWorld::SetGravity(const Vector3& g) {
  impl_->world.setGravity(ToBt(g));
  for (auto& b : impl_->bodies)
    if (b && b->alive && b->body && b->gravity) {
      b->body->setGravity(ToBt(g));
      b->body->activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The getter masks its indices, but here a layer out of range is ignored, since it would write
  // outside the table.
  if (a < 0 || a >= Physics::kLayers || b < 0 || b >= Physics::kLayers) return;
  uint32_t ba = 1u << b, bb = 1u << a;
  if (ignore) {
    // Both rows are changed, so the answer is the same whichever layer is named first.
    impl_->collide[a] &= ~ba;
    impl_->collide[b] &= ~bb;
  } else {
    impl_->collide[a] |= ba;
    impl_->collide[b] |= bb;
  }
  // Only marks the change. Existing broadphase pairs are filtered again at the next step or query.
  impl_->refilterAll = true;
  impl_->structureDirty = true;
}
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !impl_->LayersCollide(a, b); }

void PhysicsWorld::IgnoreCollision(const Collider* a, const Collider* b, bool ignore) {
  Impl& w = *impl_;
  w.Reconcile();
  ColliderEntry* ea = a ? w.Entry(a->physicsSlot_) : nullptr;
  ColliderEntry* eb = b ? w.Entry(b->physicsSlot_) : nullptr;
  if (!ea || !eb) return;
  // Keyed by serial, so the rule doesn't pass to another collider that later takes over one of the
  // slots.
  uint64_t key = Impl::PairKey(ea->serial, eb->serial);
  if (ignore) w.ignoredPairs.insert(key);
  else w.ignoredPairs.erase(key);
  w.refilterAll = true;
  w.structureDirty = true;
}
bool PhysicsWorld::GetIgnoreCollision(const Collider* a, const Collider* b) const {
  ColliderEntry* ea = a ? impl_->Entry(a->physicsSlot_) : nullptr;
  ColliderEntry* eb = b ? impl_->Entry(b->physicsSlot_) : nullptr;
  return ea && eb && impl_->Ignored(ea, eb);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& dir, RaycastHit& hit, float maxDistance, int mask,
                           QueryTriggerInteraction q) {
  return RaycastPast(nullptr, origin, dir, hit, maxDistance, mask, q);
}

// Finds the nearest hit while passing through the given body. The tree and the remaining objects
// are asked separately and the nearer answer wins. It returns false and leaves hit untouched if
// nothing was struck.
bool PhysicsWorld::RaycastPast(const Rigidbody* skip, const Vector3& origin, const Vector3& dir, RaycastHit& hit,
                               float maxDistance, int mask, QueryTriggerInteraction q) {
  Impl& w = *impl_;
  w.Reconcile();
  Vector3 d = dir.normalized();
  // The negated comparison also turns away a distance that is not a number, which a plain test for
  // zero or less would let through.
  if (d == Vector3::zero() || !(maxDistance > 0)) return false;
  float len = std::min(maxDistance, kFarQuery);
  bool triggers = w.HitTriggers(q, queriesHitTriggers);
  w.EnsureTree();
  // The fixed boxes first; Bullet then looks only as far as their nearest hit (and a little on,
  // for the shapes it sees a margin short).
  StaticBoxTree::Hit fixed;
  Impl::TreeQuery tq{&w, mask, triggers};
  // The skipped body needs no mention here, because the tree holds only colliders that belong to
  // no body.
  bool haveFixed = w.tree.size() > 0 && w.tree.Raycast(origin, d, len, &Impl::AcceptBox, &tq, fixed);
  // With a length of 100 and a fixed hit at 12 the second ray ends at 13. A fixed hit at 99.5
  // gives 100, because the ray must not reach past what the caller asked for.
  float reach = haveFixed ? std::min(len, fixed.distance + 1.f) : len;
  btVector3 from = ToBt(origin), to = ToBt(origin + d * reach);
  RayAll cb(&w, mask, triggers, nullptr, from, to, true);
  // A body that isn't registered has slot -1, which means that nothing is skipped.
  if (skip) cb.skipBody = skip->physicsSlot_;
  w.RayTestMoving(from, to, cb);
  if (cb.hasHit()) {
    RaycastHit moving = cb.best;
    RefineRaycastHit(origin, d, moving);
    // Compared after the refinement, so both distances are final values. At equal distance the
    // fixed box wins.
    if (!haveFixed || moving.distance < fixed.distance) {
      hit = moving;
      return true;
    }
  }
  if (!haveFixed) return false;
  hit = RaycastHit{};
  hit.collider = w.entries[static_cast<size_t>(fixed.slot)]->c;
  hit.point = fixed.point;
  hit.normal = fixed.normal;
  hit.distance = fixed.distance;
  return true;
}

// Collects the hits along the whole ray, sorted by distance with one per collider, and returns
// their number. The list is cleared even when the call returns early.
int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, int mask,
                             QueryTriggerInteraction q, std::vector<RaycastHit>& out) {
  Impl& w = *impl_;
  w.Reconcile();
  out.clear();
  Vector3 d = dir.normalized();
  if (d == Vector3::zero() || !(maxDistance > 0)) return 0;
  float len = std::min(maxDistance, kFarQuery);
  bool triggers = w.HitTriggers(q, queriesHitTriggers);
  w.EnsureTree();
  btVector3 from = ToBt(origin), to = ToBt(origin + d * len);
  // Open mode: each hit goes straight into the caller's list and the ray is not shortened.
  RayAll cb(&w, mask, triggers, &out, from, to, false);
  w.RayTestMoving(from, to, cb);
  for (RaycastHit& h : out) RefineRaycastHit(origin, d, h);
  if (w.tree.size() > 0) {
    w.treeHits.clear();
    Impl::TreeQuery tq{&w, mask, triggers};
    w.tree.RaycastAll(origin, d, len, &Impl::AcceptBox, &tq, w.treeHits);
    for (const StaticBoxTree::Hit& f : w.treeHits) {
      RaycastHit h;
      h.collider = w.entries[static_cast<size_t>(f.slot)]->c;
      h.point = f.point;
      h.normal = f.normal;
      h.distance = f.distance;
      out.push_back(h);
    }
  }
  // Colliders at the same distance are ordered by address, which puts the hits of one collider
  // next to each other.
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.collider < b.collider);
  });
  // One hit per collider, its nearest: a mesh can be crossed several times.
  size_t k = 0;
  // Moves the kept hits to the front in place. The list is sorted, so the first hit of a collider
  // is its nearest: A at 2, B at 3, A at 5 becomes A at 2, B at 3.
  for (size_t i = 0; i < out.size(); ++i) {
    const Collider* c = out[i].collider;
    if (std::any_of(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(k),
                    [c](const RaycastHit& h) { return h.collider == c; }))
      continue;
    out[k++] = out[i];
  }
  out.resize(k);
  return static_cast<int>(k);
}

// Works out all hits in a reused list and copies as many as fit. The nearest ones come first, so a
// short span loses the farthest.
int PhysicsWorld::RaycastNonAlloc(const Vector3& origin, const Vector3& dir, std::span<RaycastHit> results,
                                  float maxDistance, int mask, QueryTriggerInteraction q) {
  std::vector<RaycastHit>& all = impl_->rayHits;
  RaycastAll(origin, dir, maxDistance, mask, q, all);
  size_t n = std::min(all.size(), results.size());
  std::copy_n(all.begin(), n, results.begin());
  return static_cast<int>(n);
}

// Sweeps a sphere along the ray and gives the first touch. It goes through Bullet's broadphase,
// where fixed boxes are present too, so the static tree isn't needed.
bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& dir, RaycastHit& hit,
                              float maxDistance, int mask, QueryTriggerInteraction q) {
  Impl& w = *impl_;
  w.Reconcile();
  Vector3 d = dir.normalized();
  if (d == Vector3::zero() || !(maxDistance > 0) || !(radius > 0)) return false;
  float len = std::min(maxDistance, kFarQuery);
  btSphereShape sphere(radius);
  btTransform from = ToBt(origin, Quaternion::identity());
  btTransform to = ToBt(origin + d * len, Quaternion::identity());
  Sweep cb(&w, mask, w.HitTriggers(q, queriesHitTriggers), len);
  w.world.convexSweepTest(&sphere, from, to, cb, 0.f);
  if (!cb.found) return false;
  hit = cb.best;
  return true;
}

// Fills the list with the colliders a sphere touches. The probe is a local object that never joins
// the world, so nothing has to be taken out afterwards.
int PhysicsWorld::OverlapSphereAll(const Vector3& center, float radius, int mask, QueryTriggerInteraction q,
                                   std::vector<Collider*>& out) {
  Impl& w = *impl_;
  w.Reconcile();
  out.clear();
  if (!(radius > 0)) return 0;
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(ToBt(center, Quaternion::identity()));
  // The number is raised for each query, so marks left on entries by earlier ones don't count.
  Overlap cb(&w, &probe, mask, w.HitTriggers(q, queriesHitTriggers), ++w.queryStamp, w.overlapSlots);
  w.world.contactTest(&probe, cb);
  // Slot order makes the result independent of the order in which Bullet walked its tree.
  std::sort(cb.found.begin(), cb.found.end());
  for (int slot : cb.found) out.push_back(w.entries[static_cast<size_t>(slot)]->c);
  return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> out, int mask,
                                QueryTriggerInteraction q) {
  std::vector<Collider*>& all = impl_->overlapHits;
  OverlapSphereAll(center, radius, mask, q, all);
  // If more colliders overlap than fit, those with the lowest slots are returned, not the nearest
  // ones.
  size_t n = std::min(all.size(), out.size());
  std::copy_n(all.begin(), n, out.begin());
  return static_cast<int>(n);
}

// Sets a switch that the next ray query acts on, where EnsureTree drops or builds the tree. Until
// then staticTreeSize gives the old value.
void PhysicsWorld::SetStaticTree(bool on) { impl_->useTree = on; }
int PhysicsWorld::staticTreeSize() const { return impl_->tree.size(); }

int PhysicsWorld::colliderCount() const {
  int n = 0;
  // Freed slots keep a dead entry, so the size of the vector would count too many.
  for (auto& e : impl_->entries) n += e && e->alive;
  return n;
}
int PhysicsWorld::bodyCount() const {
  int n = 0;
  for (auto& b : impl_->bodies) n += b && b->alive;
  return n;
}
// Pairs touching as of the last step, less those of colliders removed since.
int PhysicsWorld::contactCount() const { return static_cast<int>(impl_->pairs.size()); }

// --- components ------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
  Impl& w = *impl_;
  // Registering a collider twice would give it two entries, so a second call does nothing.
  if (w.Entry(c->physicsSlot_)) return;
  int slot;
  if (!w.freeEntries.empty()) {
    slot = w.freeEntries.back();
    w.freeEntries.pop_back();
  } else {
    slot = static_cast<int>(w.entries.size());
    w.entries.push_back(nullptr);
  }
  // A freed slot keeps its dead entry, which is made over in place (pooled vehicles come and go).
  std::unique_ptr<ColliderEntry>& e = w.entries[static_cast<size_t>(slot)];
  if (e) {
    *e = ColliderEntry{};
  } else {
    e = std::make_unique<ColliderEntry>();
  }
  e->c = c;
  w.syncListsDirty = true;
  // A new number even when the slot is an old one, which makes pairs recorded for the previous
  // owner invalid.
  e->serial = w.nextSerial++;
  e->alive = true;
  e->slot = slot;
  c->physicsSlot_ = slot;
  // Nothing is created in Bullet yet. Reconcile works out the key and the placement, so a collider
  // can still be set up after it was added.
  w.structureDirty = true;
}

// Takes a collider out and sends the exits of the pairs it was in. The Bullet side is cleared
// first and the slot is freed last, since the callbacks in between may add or remove colliders
// themselves.
void PhysicsWorld::RemoveCollider(Collider* c) {
  Impl& w = *impl_;
  ColliderEntry* e = w.Entry(c->physicsSlot_);
  if (!e) return;
  int slot = c->physicsSlot_;
  if (e->placement == Placement::Own) w.RemoveOwn(*e);
  if (e->placement == Placement::Child) {
    if (BodyEntry* b = w.Body(e->body)) b->dirty = true;
    // The compound still points at the shape until it is rebuilt.
    if (e->shape) w.graveyard.push_back(std::move(e->shape));
  }
  e->alive = false;
  c->physicsSlot_ = -1;
  w.structureDirty = w.syncListsDirty = true;
  // Exits go out after the entry is gone, so a callback that queries the world no longer sees it.
  ColliderEntry ghost;
  ghost.c = c;
  ghost.serial = e->serial;
  ghost.rbSlot = e->rbSlot;
  ghost.key = e->key;
  std::vector<ContactPair> ended = std::move(w.endedPairs);  // a removal from an exit callback makes its own
  ended.clear();
  auto keep = std::remove_if(w.pairs.begin(), w.pairs.end(), [&](const ContactPair& p) {
    bool hit = p.serialA == ghost.serial || p.serialB == ghost.serial;
    // Pairs whose enter callback was never sent are dropped quietly.
    if (hit && p.announced) ended.push_back(p);
    return hit;
  });
  // Done before any exit goes out, so a nested removal works on a list without these pairs and
  // doesn't send them again.
  w.pairs.erase(keep, w.pairs.end());
  // The slot is given back only after the exits, so they can still name this collider.
  for (const ContactPair& p : ended) {
    int otherSlot = p.serialA == ghost.serial ? p.b : p.a;
    ColliderEntry* other = w.Entry(otherSlot);
    // The other collider may have been removed by an earlier callback in this loop.
    if (!other) continue;
    Hook hook = p.trigger ? Hook::TriggerExit : Hook::CollisionExit;
    bool ghostIsA = p.serialA == ghost.serial;
    // The last argument asks for the present velocities, since no step is being processed for this
    // event.
    w.Deliver(hook, *other, ghost, p, !ghostIsA, false);
    // An object that is being switched off as a whole doesn't hear about its own exits, but the
    // other side does.
    if (c->gameObject()->activeInHierarchy()) w.Deliver(hook, ghost, *other, p, ghostIsA, false);
  }
  // Gives the storage back for the next removal. If a nested call left a larger list there, that
  // one is kept.
  if (ended.capacity() >= w.endedPairs.capacity()) w.endedPairs = std::move(ended);
  w.freeEntries.push_back(slot);
}

// Registers a body in a free or new slot. The Bullet body is made by Reconcile, which also
// attaches the colliders below it.
void PhysicsWorld::AddBody(Rigidbody* rb) {
  Impl& w = *impl_;
  if (w.Body(rb->physicsSlot_)) return;
  int slot;
  if (!w.freeBodies.empty()) {
    slot = w.freeBodies.back();
    w.freeBodies.pop_back();
  } else {
    slot = static_cast<int>(w.bodies.size());
    w.bodies.push_back(nullptr);
  }
  std::unique_ptr<BodyEntry>& b = w.bodies[static_cast<size_t>(slot)];
  if (b) {
    std::vector<int> children = std::move(b->children);  // keeps its storage
    *b = BodyEntry{};
    b->children = std::move(children);
    b->children.clear();
  } else {
    b = std::make_unique<BodyEntry>();
    b->children.reserve(8);  // a car's body, wheels and doors
  }
  b->rb = rb;
  b->alive = true;
  b->dirty = true;
  rb->physicsSlot_ = slot;
  w.structureDirty = true;
}

// Takes a body out and lets its colliders go. They are detached here and placed again by the
// Reconcile at the end: as fixed colliders, or on a body further up.
void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  Impl& w = *impl_;
  BodyEntry* b = w.Body(rb->physicsSlot_);
  if (!b) return;
  int slot = rb->physicsSlot_;
  // The Bullet body leaves the world while it is still whole, since it is deleted a few lines
  // below.
  if (b->body && b->body->isInWorld()) w.world.removeRigidBody(b->body.get());
  ++w.boundsVersion;
  for (auto& e : w.entries) {
    if (!e || !e->alive) continue;
    if (e->placement == Placement::Child && e->body == slot) {
      // The compound is still alive and points at the shape, so it is parked and not freed.
      if (e->shape) w.graveyard.push_back(std::move(e->shape));
      e->placement = Placement::None;
      e->body = -1;
    }
    if (e->rbSlot == slot) {
      if (e->placement == Placement::Own) w.RemoveOwn(*e);
      e->rbSlot = -1;
    }
  }
  b->alive = false;
  w.rayListDirty = w.syncListsDirty = true;
  b->body.reset();
  b->compound.reset();
  b->motion.reset();
  // Cleared before Reconcile runs, so that the search for an attached body no longer finds this
  // one.
  rb->physicsSlot_ = -1;
  w.freeBodies.push_back(slot);
  w.structureDirty = true;
  w.Reconcile();
}

namespace {
// The common start of the body calls: structure up to date, and a dynamic body put where its
// transform now is. It gives null for a body that isn't registered or has no Bullet body yet.
BodyEntry* ReadyBody(PhysicsWorld::Impl& w, const Rigidbody* rb) {
  w.Reconcile();
  BodyEntry* b = w.BodyOf(rb);
  if (!b || !b->body) return nullptr;
  if (!b->kinematic) w.FollowTransform(*b);
  return b;
}
}  // namespace

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody* rb) const {
  BodyEntry* b = ReadyBody(*impl_, rb);
  return b ? FromBt(b->body->getLinearVelocity()) : Vector3{};
}
void PhysicsWorld::SetBodyVelocity(Rigidbody* rb, const Vector3& v) {
  // A kinematic body's velocity follows from how its transform moves, so a value set from outside
  // is ignored.
  if (BodyEntry* b = ReadyBody(*impl_, rb); b && !b->kinematic) {
    b->body->setLinearVelocity(ToBt(v));
    // Bullet doesn't move a sleeping body, so a new velocity would have no effect without this.
    b->body->activate(true);
  }
}
Vector3 PhysicsWorld::BodyAngularVelocity(const Rigidbody* rb) const {
  BodyEntry* b = ReadyBody(*impl_, rb);
  return b ? FromBt(b->body->getAngularVelocity()) : Vector3{};
}
void PhysicsWorld::SetBodyAngularVelocity(Rigidbody* rb, const Vector3& v) {
  if (BodyEntry* b = ReadyBody(*impl_, rb); b && !b->kinematic) {
    b->body->setAngularVelocity(ToBt(v));
    b->body->activate(true);
  }
}
void PhysicsWorld::BodyForce(Rigidbody* rb, const Vector3& f, ForceMode mode) {
  BodyEntry* b = ReadyBody(*impl_, rb);
  if (!b || b->kinematic) return;
  btRigidBody* body = b->body.get();
  // The same lower limit as in ApplyParams, so that the mass cancels out exactly with the one
  // Bullet uses.
  float m = std::max(rb->mass, 1e-4f);
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(ToBt(f)); break;
    // Bullet divides a force by the mass. Multiplying first cancels that out: an acceleration of
    // 10 on mass 2 becomes a force of 20 and gives 10 again.
    case ForceMode::Acceleration: body->applyCentralForce(ToBt(f * m)); break;
    case ForceMode::Impulse: body->applyCentralImpulse(ToBt(f)); break;
    // Written straight into the velocity, which bypasses Bullet's axis factors. They are
    // multiplied in here so that a frozen axis stays still.
    case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + body->getLinearFactor() * ToBt(f)); break;
  }
  body->activate(true);
}
void PhysicsWorld::BodyForceAtPosition(Rigidbody* rb, const Vector3& f, const Vector3& p, ForceMode mode) {
  BodyEntry* b = ReadyBody(*impl_, rb);
  if (!b || b->kinematic) return;
  btRigidBody* body = b->body.get();
  float m = std::max(rb->mass, 1e-4f);
  // Bullet takes the point of attack relative to the centre of mass and in world directions.
  // ReadyBody has already moved the body, so this uses its present place.
  btVector3 rel = ToBt(p) - body->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body->applyForce(ToBt(f), rel); break;
    case ForceMode::Acceleration: body->applyForce(ToBt(f * m), rel); break;
    case ForceMode::Impulse: body->applyImpulse(ToBt(f), rel); break;
    // Multiplied by the mass, the impulse changes the velocity by f, while the turning it causes
    // still depends on the inertia.
    case ForceMode::VelocityChange: body->applyImpulse(ToBt(f * m), rel); break;
  }
  body->activate(true);
}
void PhysicsWorld::BodyTorque(Rigidbody* rb, const Vector3& t, ForceMode mode) {
  BodyEntry* b = ReadyBody(*impl_, rb);
  if (!b || b->kinematic) return;
  btRigidBody* body = b->body.get();
  btVector3 tt = ToBt(t);
  btMatrix3x3 inertia = body->getInvInertiaTensorWorld();
  // A body without solid colliders has no inertia, and its inverse tensor is all zeros. That can't
  // be inverted.
  bool invertible = inertia.determinant() != 0;
  switch (mode) {
    case ForceMode::Force: body->applyTorque(tt); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(tt); break;
    case ForceMode::Acceleration:
      // Inverting the inverse tensor gives the inertia, and inertia times the wanted angular
      // acceleration is the torque to apply.
      if (invertible) body->applyTorque(inertia.inverse() * tt);
      break;
    case ForceMode::VelocityChange:
      // Needs no inertia, so it works even for a body without colliders. The factors keep frozen
      // axes from turning.
      body->setAngularVelocity(body->getAngularVelocity() + body->getAngularFactor() * tt);
      break;
  }
  body->activate(true);
}
// Velocity of the body at a world point: its linear velocity plus what its turning adds at that
// distance from the centre of mass.
Vector3 PhysicsWorld::BodyPointVelocity(const Rigidbody* rb, const Vector3& p) const {
  BodyEntry* b = ReadyBody(*impl_, rb);
  if (!b) return {};
  return FromBt(b->body->getVelocityInLocalPoint(ToBt(p) - b->body->getCenterOfMassPosition()));
}
// Puts a body somewhere at once, transform and Bullet side together. Its velocities are kept, and
// the transform is moved even if the body isn't registered.
void PhysicsWorld::BodyMove(Rigidbody* rb, const Vector3& p, const Quaternion& q) {
  Transform& t = rb->gameObject()->transform();
  t.SetPositionAndRotation(p, q);
  BodyEntry* b = ReadyBody(*impl_, rb);
  if (!b || b->kinematic) return;  // kinematic bodies pick the transform up at the next step
  btTransform tr = ToBt(t.position(), t.rotation());
  b->body->setWorldTransform(tr);
  b->body->setInterpolationWorldTransform(tr);
  b->motion->setWorldTransform(tr);
  b->writtenPos = t.position();
  b->writtenRot = t.rotation();
  b->body->activate(true);
  impl_->world.updateSingleAabb(b->body.get());
  impl_->boundsVersion++;
  // Noted last, so that FollowTransform doesn't take this move for a new one by game code.
  b->stamp = t.changeStamp();
}
void PhysicsWorld::BodySleep(Rigidbody* rb, bool sleep) {
  BodyEntry* b = ReadyBody(*impl_, rb);
  if (!b || b->kinematic) return;
  if (sleep) {
    // The velocities are cleared first, or the body would go on with its old movement when it
    // wakes.
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
  } else {
    b->body->activate(true);
  }
}
// Tells whether something that can move and push is within the margin of the body's box. Boxes are
// compared and not shapes, so a near miss can count too.
bool PhysicsWorld::BodyNearMover(const Rigidbody* rb, float margin) const {
  BodyEntry* b = ReadyBody(*impl_, rb);
  if (!b || !b->body->isInWorld()) return false;
  btVector3 lo, hi;
  b->body->getCollisionShape()->getAabb(b->body->getWorldTransform(), lo, hi);
  const btVector3 m(margin, margin, margin);
  struct Near : btBroadphaseAabbCallback {
    PhysicsWorld::Impl* w = nullptr;
    const btCollisionObject* self = nullptr;
    bool found = false;
    bool process(const btBroadphaseProxy* p) override {
      auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
      // A still kinematic collider sleeps in Bullet but still counts here: it may move this step.
      if (found || o == self || o->isStaticObject() || (!o->isActive() && !o->isKinematicObject()) ||
          !o->hasContactResponse())
        return true;
      // Only an object that would really be paired counts, so ignored layers and parts of the same
      // body don't.
      if (w->ShouldPair(self, o)) found = true;
      return true;
    }
  } near;
  near.w = impl_.get();
  near.self = b->body.get();
  impl_->broadphase.aabbTest(lo - m, hi + m, near);
  return near.found;
}

// False for a kinematic body, whose sleep in Bullet is just a saving made here, and false for one
// that isn't registered.
bool PhysicsWorld::BodySleeping(const Rigidbody* rb) const {
  BodyEntry* b = ReadyBody(*impl_, rb);
  return b && !b->kinematic && !b->body->isActive();
}

}  // namespace pd
