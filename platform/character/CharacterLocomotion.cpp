/*
 * Steers the character by setting the velocity of its rigidbody. Each FixedUpdate probes the
 * ground, turns input into a horizontal target, fits that to the slope, a step, a jump or the air,
 * and writes one velocity back; the facing follows the same wish. Awake caches the body and health
 * that the other methods rely on. Death and seating both stop active abilities without force, and
 * a seated character's body is kinematic, so FixedUpdate leaves it alone.
 */
#include "platform/character/CharacterLocomotion.h"

#include <array>

#include "platform/character/Ability.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace pd {

namespace {
constexpr int kMaxHits = 8;
}

// Reuses a capsule or body already on the object, so a second call resizes them instead of adding
// duplicates.
void CharacterLocomotion::SetupBody(float radius, float height) {
  radius_ = radius;
  height_ = height;
  GameObject* go = gameObject();
  auto* capsule = go->GetComponent<CapsuleCollider>();
  if (!capsule) capsule = go->AddComponent<CapsuleCollider>(radius, height, 1);
  capsule->radius = radius;
  capsule->height = height;
  capsule->center = {0.f, height * 0.5f, 0.f};
  auto* rb = go->GetComponent<Rigidbody>();
  if (!rb) rb = go->AddComponent<Rigidbody>();
  rb->mass = 70.f;
  // Turning goes through MoveRotation alone; without the freeze, contacts could tip the capsule
  // over.
  rb->constraints = RigidbodyConstraints::FreezeRotation;
  rb->angularDrag = 0.f;
  body_ = rb;
  capsule_ = capsule;
}

void CharacterLocomotion::Awake() {
  if (auto* capsule = GetComponent<CapsuleCollider>()) {
    capsule_ = capsule;
    radius_ = capsule->radius;
    height_ = capsule->height;
  }
  if (auto* rb = GetComponent<Rigidbody>()) body_ = rb;
  health_ = GetComponent<Health>();
}

void CharacterLocomotion::OnEnable() {
  if (Health* h = health_.get()) h->OnDeath.Subscribe(this, &CharacterLocomotion::OnDied);
}

void CharacterLocomotion::OnDisable() {
  if (Health* h = health_.get()) h->OnDeath.Unsubscribe(this, &CharacterLocomotion::OnDied);
  if (Rigidbody* rb = body_.get(); rb && !rb->isKinematic) {
    Vector3 v = rb->velocity();
    // Drops the horizontal speed so he doesn't glide on with nobody steering, but keeps the
    // vertical speed so a fall continues.
    rb->SetVelocity({0.f, v.y, 0.f});
  }
}

// Unforced, so an ability may refuse: Drive does in every phase but None, and a driver who dies
// stays in the vehicle.
void CharacterLocomotion::OnDied(Vector3, Vector3, GameObject*) { StopAllAbilities(false); }

bool CharacterLocomotion::IsAlive() const {
  Health* h = health_.get();
  // A character without Health counts as alive.
  return !h || h->IsAlive();
}

bool CharacterLocomotion::TakesInput() const { return inputEnabled && !inVehicle_ && IsAlive(); }

Vector3 CharacterLocomotion::velocity() const {
  Rigidbody* rb = body_.get();
  return rb ? rb->velocity() : Vector3{};
}

float CharacterLocomotion::speed() const {
  Vector3 v = velocity();
  return Vector3(v.x, 0.f, v.z).magnitude();
}

void CharacterLocomotion::StopAllAbilities(bool force) {
  std::vector<Ability*> abilities;
  gameObject()->GetComponents<Ability>(abilities);
  for (Ability* a : abilities)
    if (a->IsActive()) a->StopAbility(force);
}

void CharacterLocomotion::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  gameObject()->transform().SetPositionAndRotation(position, rotation);
  if (Rigidbody* rb = body_.get()) {
    rb->MovePosition(position);
    rb->MoveRotation(rotation);
    if (!rb->isKinematic) rb->SetVelocity({});
  }
}

void CharacterLocomotion::SetInVehicle(bool seated) {
  inVehicle_ = seated;
  if (Rigidbody* rb = body_.get()) {
    if (!seated) rb->SetVelocity({});
    rb->isKinematic = seated;
    if (seated) rb->SetEnabled(false);
    else rb->SetEnabled(true);
  }
  std::vector<Collider*> colliders;
  gameObject()->GetComponents<Collider>(colliders);
  for (Collider* c : colliders) c->SetEnabled(!seated);
  // Drive is itself among the active abilities when it calls this from Seat. Its phase is still
  // Entering, so it refuses the unforced stop and the drive goes on while the others end.
  if (seated) StopAllAbilities(false);
}

bool CharacterLocomotion::IsOwnCollider(const Collider* c) const {
  // A null collider counts as his own, which makes both casts skip it.
  if (!c) return true;
  const Transform* mine = transform();
  for (const Transform* t = &c->gameObject()->transform(); t; t = t->parent())
    if (t == mine) return true;
  return false;
}

// Point and normal are written only when this returns true.
bool CharacterLocomotion::CastDown(const Vector3& origin, float distance, Vector3& point, Vector3& normal) const {
  std::array<RaycastHit, kMaxHits> hits;
  int n = Physics::RaycastNonAlloc(origin, Vector3::down(), hits, distance, groundLayers,
                                   QueryTriggerInteraction::Ignore);
  for (int i = 0; i < n; ++i) {
    RaycastHit& h = hits[static_cast<size_t>(i)];
    if (IsOwnCollider(h.collider)) continue;
    if (h.distance > distance) return false;
    point = h.point;
    normal = h.normal;
    return true;
  }
  return false;
}

bool CharacterLocomotion::CastAlong(const Vector3& origin, const Vector3& dir, float distance) const {
  std::array<RaycastHit, kMaxHits> hits;
  int n = Physics::RaycastNonAlloc(origin, dir, hits, distance, groundLayers, QueryTriggerInteraction::Ignore);
  for (int i = 0; i < n; ++i) {
    RaycastHit& h = hits[static_cast<size_t>(i)];
    if (IsOwnCollider(h.collider)) continue;
    if (h.distance > distance) continue;
    // A face that is walkable is a ramp, not a wall or a step.
    if (Vector3::Angle(h.normal, Vector3::up()) <= maxSlopeAngle) continue;
    return true;
  }
  return false;
}

void CharacterLocomotion::FixedUpdate() {
  Rigidbody* rb = body_.get();
  if (!rb || inVehicle_ || rb->isKinematic) return;
  float dt = Time::fixedDeltaTime();
  Transform& t = gameObject()->transform();
  Vector3 pos = t.position();
  Vector3 v = rb->velocity();

  // Ground under the feet.
  const float probeStart = 0.5f;
  Vector3 gp, gn;
  // Starting 0.5 m above the feet still finds ground the feet have sunk into slightly. With the
  // default check distance the ray is 0.75 m long and so reaches 0.25 m below the feet.
  bool hitGround = CastDown(pos + Vector3::up() * probeStart, probeStart + groundCheckDistance, gp, gn);
  // Rising at half the jump speed or more (2.5 of 5 m/s) counts as airborne. Just after take-off
  // the ground is still within reach, and treating him as grounded would overwrite the jump.
  grounded_ = hitGround && v.y < jumpSpeed * 0.5f;
  groundNormal_ = grounded_ ? gn : Vector3::up();

  // Input.
  Vector2 in;
  bool run = false;
  if (TakesInput()) {
    if (hasMoveOverride_) {
      in = moveOverride_;
    } else {
      in = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
      run = Input::GetButton("Run");
      if (Input::GetButtonDown("Jump")) jumpQueued_ = true;
    }
  }
  // Diagonal input (1, 1) has length 1.41 and is cut to 1 so it isn't faster than straight ahead;
  // shorter input keeps its size and walks slower.
  if (in.sqrMagnitude() > 1.f) in = in.normalized();
  Vector3 fwd = Vector3::forward();
  if (GameObject* look = lookSource.get()) {
    Vector3 f = look->transform().forward();
    f.y = 0.f;
    // Looking straight up or down leaves no heading once y is removed, so world forward stays in
    // use.
    if (f.sqrMagnitude() > 1e-4f) fwd = f.normalized();
  }
  Vector3 right = Vector3::Cross(Vector3::up(), fwd);
  Vector3 wish = fwd * in.y + right * in.x;
  Vector3 target = wish * (run ? runSpeed : walkSpeed);

  Vector3 next = v;
  if (grounded_) {
    float slope = Vector3::Angle(gn, Vector3::up());
    if (slope <= maxSlopeAngle) {
      float s = target.magnitude();
      Vector3 along = Vector3::ProjectOnPlane(target, gn);
      // Projection shortens the vector, so it is stretched back to the wanted speed: straight up a
      // 30 degree ramp, 2.5 m/s would otherwise fall to about 2.17.
      next = s > 1e-4f ? along.normalized() * s : Vector3{};
      // When the body rises slower than the slope asks, it gets up to 1 m/s less than asked, but
      // never less than it has: 1.25 wanted with v.y at 0 gives 0.25.
      if (v.y < next.y) next.y = std::max(v.y, next.y - 1.f);
    } else {
      // Too steep: no walking uphill; gravity slides the character down.
      Vector3 downhill(gn.x, 0.f, gn.z);
      downhill = downhill.normalized();
      float into = Vector3::Dot(target, downhill);
      // The horizontal part of the normal points downhill, so a negative dot means walking uphill.
      // Only that share is removed; moving sideways or down still works.
      if (into < 0.f) target -= downhill * into;
      next = {target.x, v.y, target.z};
    }
    if (jumpQueued_) {
      next.y = jumpSpeed;
      grounded_ = false;
    }

    // A step in the way: lift onto it when its top is low enough.
    Vector3 dir(target.x, 0.f, target.z);
    if (!jumpQueued_ && dir.sqrMagnitude() > 0.01f) {
      dir = dir.normalized();
      float reach = radius_ + 0.15f;
      bool low = CastAlong(pos + Vector3::up() * 0.08f, dir, reach);
      // A hit 0.08 m above the feet with a clear ray at 0.45 m (default step height plus 0.05)
      // means a step, not a wall.
      bool high = CastAlong(pos + Vector3::up() * (maxStepHeight + 0.05f), dir, reach + 0.05f);
      if (low && !high) {
        Vector3 sp, sn;
        // From ahead of the capsule and above the highest allowed step, a ray down finds the top
        // of the step.
        Vector3 above = pos + dir * reach + Vector3::up() * (maxStepHeight + 0.05f);
        if (CastDown(above, maxStepHeight + 0.05f, sp, sn) && Vector3::Angle(sn, Vector3::up()) <= maxSlopeAngle) {
          float rise = sp.y - pos.y;
          if (rise > 0.02f && rise <= maxStepHeight) {
            // Lifts him 2 cm clear of the top and 5 cm forward: a 0.3 m step moves him up 0.32 m.
            rb->MovePosition(pos + Vector3::up() * (rise + 0.02f) + dir * 0.05f);
            next.y = std::max(next.y, 0.f);
          }
        }
      }
    }
  } else {
    // Each physics step closes the airControl share of the gap: from rest towards 2.5 m/s, 0.3
    // gives 0.75 and then 1.275. Vertical speed is left to gravity.
    next.x = Mathf::Lerp(v.x, target.x, airControl);
    next.z = Mathf::Lerp(v.z, target.z, airControl);
  }
  // Cleared whether or not he jumped, so a press in the air is dropped, not saved for the landing.
  jumpQueued_ = false;
  rb->SetVelocity(next);

  Vector3 face(wish.x, 0.f, wish.z);
  if (face.sqrMagnitude() > 0.01f) {
    Quaternion want = Quaternion::LookRotation(face.normalized());
    // Limits the turn per step: 720 degrees per second over a 0.02 s step allows 14.4 degrees.
    rb->MoveRotation(Quaternion::RotateTowards(t.rotation(), want, turnSpeed * dt));
  }
}

const MethodTable& CharacterLocomotion::Methods() const {
  static const MethodTable table(&Component::Methods(), {
      {"StopAllAbilities", &CharacterLocomotion::StopAllByName},
  });
  return table;
}

}  // namespace pd
