/*
 * Carries a walker between the traffic package and his animation. The package's callback stores
 * speed and turn in atomics, Update copies them to the main thread and feeds the locomotion, and
 * Update's measured velocity goes back the same way through CurrentLocalVelocity. Strikes enter by
 * OnTriggerEnter, which either kills him through his Health or starts the timed run. The hit state
 * is kept twice, `isHit` for the main thread and `hitForWorker_` for the callback, and the two
 * must change together.
 */
#include "pedestrians/PedestrianController.h"

#include <algorithm>

#include "city/traffic/CarIndex.h"
#include "city/traffic/TrafficSpawner.h"
#include "core/GameLayers.h"
#include "core/ZirodaController.h"
#include "platform/anim/Animator.h"
#include "platform/character/Health.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/VehicleAI.h"

namespace game {

void PedestrianController::OnWalkerUpdate(float steering, float brake, float throttle, bool) {
  // Throttle 0.8 and brake 0.2 give 0.6, times the default multiplier 1.5 a speed of 0.9. Brake
  // above throttle clamps to 0, so he stops rather than walks backwards.
  const float s = hitForWorker_.load(std::memory_order_acquire) ? kRunSpeed
                                                                 : std::clamp(throttle - brake, 0.f, 1.f) * speedMultiplier;
  reportedSpeed_.store(s, std::memory_order_release);
  reportedDirection_.store(steering, std::memory_order_release);
}

pd::Vector3 PedestrianController::CurrentLocalVelocity() const {
  return {localVelocity_[0].load(std::memory_order_acquire), localVelocity_[1].load(std::memory_order_acquire),
          localVelocity_[2].load(std::memory_order_acquire)};
}

// A walker is reused after being switched off, so health, speed and hit state all start over here.
void PedestrianController::OnEnable() {
  if (auto* h = GetComponent<pd::Health>()) h->ResetToFull();
  speed = 1.f;
  reportedSpeed_.store(1.f, std::memory_order_release);
  isHit = false;
  hitForWorker_.store(false, std::memory_order_release);
  // Forgets where he last stood; otherwise being moved while switched off would be measured as one
  // enormous velocity.
  havePosition_ = false;
}

void PedestrianController::Start() {
  // References that are already set are kept; the lookups only fill the gaps.
  if (!body.get()) body = pd::Ref<pd::Rigidbody>(GetComponent<pd::Rigidbody>());
  if (!animator.get()) animator = pd::Ref<pd::Animator>(GetComponentInChildren<pd::Animator>(true));
  locomotion = std::make_unique<PedestrianLocomotion>(animator.get());
  walker_ = GetComponent<pd::VehicleAI>();
  if (walker_) {
    walker_->SetUpdateCallback([this](float st, float br, float th, bool up) { OnWalkerUpdate(st, br, th, up); });
    walker_->SetCurrentSpeedCallback([this] { return CurrentLocalVelocity(); });
  }
}

// Both callbacks hold a bare `this`, so they are taken away before the component is gone.
void PedestrianController::OnDestroy() {
  if (walker_) {
    walker_->SetUpdateCallback(nullptr);
    walker_->SetCurrentSpeedCallback(nullptr);
  }
}

void PedestrianController::Update() {
  speed = reportedSpeed_.load(std::memory_order_acquire);
  direction = reportedDirection_.load(std::memory_order_acquire);
  // The velocity the walker's current-speed callback answers with, measured here from his moves.
  const float dt = pd::Time::deltaTime();
  const pd::Vector3 at = transform()->position();
  // The first frame after enabling has no earlier position, and a zero dt cannot be divided by; in
  // both cases the previous velocity stands.
  if (havePosition_ && dt > 0.f) {
    const pd::Vector3 local = transform()->InverseTransformDirection((at - lastPosition_) / dt);
    localVelocity_[0].store(local.x, std::memory_order_release);
    localVelocity_[1].store(local.y, std::memory_order_release);
    localVelocity_[2].store(local.z, std::memory_order_release);
  }
  lastPosition_ = at;
  havePosition_ = true;
  if (!animator.get()) return;
  if (pd::Rigidbody* b = body.get()) b->constraints = pd::RigidbodyConstraints::FreezeRotation;
  // Steering is scaled to degrees here: 0.5 becomes a turn of 22.5.
  if (locomotion) locomotion->Move(speed, direction * 45.f, dt);
}

void PedestrianController::IAmHit() {
  if (isHit) return;  // once until the run is over
  // An inactive walker gets no timer; his hit state is then cleared by the next OnEnable.
  if (gameObject()->activeInHierarchy()) StartCoroutine(ResetHit());
  isHit = true;
  hitForWorker_.store(true, std::memory_order_release);
  // Stored directly so that the next Update can already run, without waiting for the package's
  // next report.
  reportedSpeed_.store(kRunSpeed, std::memory_order_release);
}

pd::Routine PedestrianController::ResetHit() {
  co_await pd::WaitForSeconds(longWait);
  isHit = false;
  hitForWorker_.store(false, std::memory_order_release);
}

void PedestrianController::OnTriggerEnter(pd::Collider* other) {
  if (!other) return;
  pd::Rigidbody* car = other->attachedRigidbody();
  // Things without a moving physics body are ignored, and so are other pedestrians, whose own
  // bodies would otherwise count as cars.
  if (!car || car->isKinematic || car->GetComponentInParent<PedestrianController>()) return;
  const float v = car->velocity().magnitude();
  auto* health = GetComponent<pd::Health>();
  // With the default limits a car at 4 m/s or more kills, one at 2 m/s only startles him, and one
  // at 0.3 m/s does nothing. A walker without a Health can only be startled.
  if (v >= kKnockDownSpeed && health && health->IsAlive()) {
    health->Die(transform()->position(), car->velocity(), car->gameObject());
    return;
  }
  if (v >= kStartleSpeed) IAmHit();
}

namespace {
// The spawner whose slot `slot` holds `ai`, at `t` or under it: looked for down the tree rather
// than gathered into a list, so a walker's death takes nothing from the heap.
TrafficSpawner* SpawnerOf(const pd::Transform* t, int slot, const pd::VehicleAI* ai) {
  // The slot number alone is not enough, since several spawners may each have that slot; the car
  // in it must be this very walker.
  if (TrafficSpawner* s = t->gameObject()->GetComponent<TrafficSpawner>(); s && s->TrafficCar(slot) == ai) return s;
  for (const pd::Transform* child : t->children())
    if (TrafficSpawner* s = SpawnerOf(child, slot, ai)) return s;
  return nullptr;
}
}  // namespace

void PedestrianController::BackToTraffic() {
  ZirodaController* hub = ZirodaController::manager.get().get();
  pd::GameObject* holder = hub ? hub->trafficSpawner.get() : nullptr;
  auto* index = GetComponent<CarIndex>();
  auto* ai = GetComponent<pd::VehicleAI>();
  // A missing hub, holder, index or AI and a failed search all give null, which ends in simply
  // switching him off.
  TrafficSpawner* s = holder && index && ai ? SpawnerOf(&holder->transform(), index->myIndex, ai) : nullptr;
  if (!s) {
    gameObject()->SetActive(false);
    return;
  }
  s->WithdrawAgent(index->myIndex);
  s->ReturnAgent(index->myIndex, ai);
}

const pd::MethodTable& PedestrianController::Methods() const {
  // Built once, on the first call, and chained to the base table, so that IAmHit can be called by
  // name alongside the inherited methods.
  static const pd::MethodTable table(&pd::Component::Methods(), {{"IAmHit", &PedestrianController::IAmHit}});
  return table;
}

}  // namespace game
