#include "police/MPoliceCar.h"

#include <array>

#include "core/GameLayers.h"
#include "core/Hub.h"
#include "core/ZirodaController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarAIController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/WheeledVehicle.h"
#include "police/MPoliceController.h"
#include "police/MPoliceMan.h"

namespace game {

namespace {
bool OnFoot(const ZirodaController& hub) { return !hub.isPlayerInCar && !hub.isPlayerOnBike && !hub.isPlayerFlying; }

// The body of what the officer drives, or nullptr on foot.
pd::Rigidbody* OfficerVehicleBody(const ZirodaController& hub) {
  pd::GameObject* v = nullptr;
  if (hub.isPlayerInCar && hub.carCamera)
    v = hub.carCamera->playerCar.get();
  else if (hub.isPlayerOnBike && hub.bikeCamera)
    v = hub.bikeCamera->target.get();
  return v ? v->GetComponent<pd::Rigidbody>() : nullptr;
}

float SqrDistanceToOfficer(const pd::Transform& t, const ZirodaController& hub) {
  pd::GameObject* officer = hub.player.get();
  return officer ? (officer->transform().position() - t.position()).sqrMagnitude() : 1e30f;
}
}  // namespace

void MPoliceCar::OnEnable() {
  // A way has at most three turns and its end: room for it once, so the chase allocates nothing.
  route_.reserve(kRouteCapacity);
  if (pd::CarAIController* ai = aiController.get()) ai->waypoints.reserve(kRouteCapacity);
  rigid = pd::Ref<pd::Rigidbody>(GetComponent<pd::Rigidbody>());
  TakePlayerBody();
  if (!isActivated) Invoke("OnPoliceActivated", 0.5f);
  StartCoroutine(Watch());
  StartCoroutine(Steer());
  StartCoroutine(Overtake());
}

void MPoliceCar::OnDisable() {
  // Taken away (or parked) in the middle of a bust: the bust is over.
  if (reported_) {
    --reporting_;
    reported_ = false;
    if (ZirodaController* hub = Hub()) hub->Busting(false);
  }
}

void MPoliceCar::TakePlayerBody() {
  ZirodaController* hub = Hub();
  playerRigidbody = pd::Ref<pd::Rigidbody>(hub ? OfficerVehicleBody(*hub) : nullptr);
}

void MPoliceCar::Report(bool busting) {
  ZirodaController* hub = Hub();
  if (!hub) return;
  // Several cars chase at once: only the one that reported a bust reports its end, so a car far
  // away does not clear the bust a near one reports.
  if (!busting && !reported_) return;
  if (busting != reported_) reporting_ += busting ? 1 : -1;
  reported_ = busting;
  hub->Busting(busting);
}

void MPoliceCar::Update() {
  ZirodaController* hub = Hub();
  if (!hub || !(hub->isPlayerInCar || hub->isPlayerOnBike)) return;
  if (SqrDistanceToOfficer(*transform(), *hub) >= kBustDistance * kBustDistance) {
    Report(false);
    return;
  }
  // He changed vehicles since the body was taken: measure the one he is in now.
  pd::Rigidbody* body = playerRigidbody.get();
  if (body != OfficerVehicleBody(*hub)) {
    TakePlayerBody();
    body = playerRigidbody.get();
  }
  if (body) Report(body->velocity().magnitude() < kMaxSpeed);
}

void MPoliceCar::OnPoliceActivated() {
  isActivated = true;
  if (pd::CarAIController* ai = aiController.get(); ai && topSpeed <= 0.f) topSpeed = ai->maxSpeed;
  gameObject()->layer = LayerNumber(Layer::PoliceAI);
  if (pd::Rigidbody* body = rigid.get()) body->isKinematic = false;
  if (pd::WheeledVehicle* car = carController.get()) {
    car->externalController = true;
    car->canControl = true;
    car->StartEngine();
    car->SetEnabled(true);
  }
  if (pd::CarAIController* ai = aiController.get()) ai->SetEnabled(true);
  if (pd::GameObject* lights = policeObjects.get()) lights->SetActive(true);
}

void MPoliceCar::OnPoliceDeActivated() {
  isActivated = false;
  CancelInvoke("OnPoliceActivated");  // stopped before it had started
  if (pd::WheeledVehicle* car = carController.get()) {
    car->externalController = false;
    car->KillEngine();
  }
  if (pd::CarAIController* ai = aiController.get()) ai->SetEnabled(false);
  Invoke("DisableCarController", 2.f);
  if (pd::GameObject* lights = policeObjects.get()) lights->SetActive(false);
  if (pd::Animator* a = anim.get()) a->SetTrigger("PoliceOpen");
  Invoke("GetOutFromCar", 1.f);
}

void MPoliceCar::DisableCarController() {
  if (pd::WheeledVehicle* car = carController.get()) car->SetEnabled(false);
}

void MPoliceCar::GetOutFromCar() {
  if (MPoliceMan* man = driver.get()) {
    pd::GameObject* at = spawnPoint.get();
    man->PoliceDriver(at ? at->transform().position() : transform()->position());
    if (MPoliceController* hunt = MPoliceController::Instance.get().get()) hunt->AddCrew(man->gameObject());
    driver = {};
  }
  Invoke("ChangeLayer", 2.f);
}

void MPoliceCar::ChangeLayer() {
  gameObject()->layer = LayerNumber(Layer::ParkedCar);
  Report(false);
  SetEnabled(false);
}

pd::Routine MPoliceCar::Watch() {
  for (;;) {
    co_await pd::WaitForSeconds(0.25f);
    ZirodaController* hub = Hub();
    if (hub && OnFoot(*hub) && SqrDistanceToOfficer(*transform(), *hub) < kGetOutDistance * kGetOutDistance) {
      OnPoliceDeActivated();
      co_return;
    }
  }
}

pd::Routine MPoliceCar::Steer() {
  using Mode = pd::CarAIController::Mode;
  for (;;) {
    co_await pd::WaitForSeconds(isActivated ? 0.25f : 0.5f);
    ZirodaController* hub = Hub();
    pd::CarAIController* ai = aiController.get();
    pd::GameObject* officer = hub ? hub->player.get() : nullptr;
    if (!isActivated || !ai || !officer || passing_ > 0.f) continue;
    // Slow into a turn of the streets, at full speed on the straight.
    const size_t next = static_cast<size_t>(ai->currentWaypoint);
    const bool turning = ai->mode == Mode::FollowWaypoints && next + 1 < ai->waypoints.size() &&
                         (ai->waypoints[next] - transform()->position()).sqrMagnitude() < kSlowForTurn * kSlowForTurn;
    ai->maxSpeed = turning ? ai->cornerSpeed : topSpeed;
    if (SqrDistanceToOfficer(*transform(), *hub) < kCloseDistance * kCloseDistance) {
      if (ai->mode != Mode::ChaseTarget || ai->target.get() != officer) ai->SetTarget(officer, Mode::ChaseTarget);
      continue;
    }
    // Far: along the streets to where he is now, asked again every second.
    MPoliceController* hunt = MPoliceController::Instance.get().get();
    if (hunt) hunt->streets.Route(transform()->position(), officer->transform().position(), route_, transform()->forward());
    // A turn it is at, or has just driven past, is taken: on to the next.
    const pd::Vector3 at = transform()->position(), ahead = transform()->forward();
    while (route_.size() > 1) {
      const pd::Vector3 d = route_.front() - at;
      if (d.sqrMagnitude() > kTurnReached * kTurnReached && pd::Vector3::Dot(d, ahead) > 0.f) break;
      route_.erase(route_.begin());
    }
    if (!route_.empty()) {
      ai->mode = Mode::FollowWaypoints;
      ai->loop = false;
      ai->waypoints.assign(route_.begin(), route_.end());
      ai->RestartRoute();
    } else {
      ai->SetTarget(officer, Mode::ChaseTarget);
    }
    co_await pd::WaitForSeconds(kRouteEvery - 0.25f);
  }
}

// Every quarter second: a vehicle in its lane ahead, while the officer is still far, is passed.
pd::Routine MPoliceCar::Overtake() {
  for (;;) {
    co_await pd::WaitForSeconds(0.25f);
    pd::CarAIController* ai = aiController.get();
    ZirodaController* hub = Hub();
    if (!isActivated || !ai || !hub) continue;
    if (passing_ > 0.f) {
      passing_ -= 0.25f;
      if (passing_ <= 0.f) ai->avoidObstacles = true;  // past it: the chase takes over again
      continue;
    }
    const bool far = SqrDistanceToOfficer(*transform(), *hub) > kCloseDistance * kCloseDistance;
    pd::Rigidbody* blocker = far ? BlockerAhead() : nullptr;
    heldFor_ = blocker ? heldFor_ + 0.25f : 0.f;
    if (heldFor_ >= kHeldBeforePass) {
      StartPass(*ai, *blocker);
      heldFor_ = 0.f;
    }
  }
}

pd::Rigidbody* MPoliceCar::BlockerAhead() const {
  // From inside its own bonnet (so a car it has run up against is still seen) at the height of its
  // body's middle, where another car's body is; its own body is passed over.
  const pd::Transform& t = *transform();
  const pd::Vector3 ahead = t.forward(), from = t.position() + ahead * 1.5f;
  std::array<pd::RaycastHit, 6> hits;
  const int n = pd::Physics::RaycastNonAlloc(from, ahead, hits, kPassLook, pd::Physics::DefaultRaycastLayers,
                                             pd::QueryTriggerInteraction::Ignore);
  pd::Rigidbody* blocker = nullptr;
  float nearest = 0.f;
  for (int i = 0; i < n; ++i) {
    const pd::RaycastHit& h = hits[static_cast<size_t>(i)];
    pd::Rigidbody* body = h.collider ? h.collider->attachedRigidbody() : nullptr;
    if (!body || body == rigid.get() || (blocker && h.distance >= nearest)) continue;
    blocker = body;
    nearest = h.distance;
  }
  return blocker;
}

void MPoliceCar::StartPass(pd::CarAIController& ai, pd::Rigidbody& blocker) {
  pd::Transform& t = *transform();
  const pd::Vector3 ahead = t.forward();
  // Out to the left, level with it, and past it: then the chase takes over again.
  const pd::Vector3 left = -t.right() * kPassSide, at = blocker.transform()->position();
  const float along = pd::Vector3::Dot(at - t.position(), ahead);
  ai.mode = pd::CarAIController::Mode::FollowWaypoints;
  ai.loop = false;
  ai.waypoints.clear();
  ai.waypoints.push_back(t.position() + ahead * (0.6f * along) + left);
  ai.waypoints.push_back(t.position() + ahead * (along + 10.f) + left);
  ai.RestartRoute();
  ai.avoidObstacles = false;
  passing_ = kPassTime;
}

const pd::MethodTable& MPoliceCar::Methods() const {
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"OnPoliceActivated", &MPoliceCar::OnPoliceActivated},
                                      {"OnPoliceDeActivated", &MPoliceCar::OnPoliceDeActivated},
                                      {"DisableCarController", &MPoliceCar::DisableCarController},
                                      {"GetOutFromCar", &MPoliceCar::GetOutFromCar},
                                      {"ChangeLayer", &MPoliceCar::ChangeLayer}});
  return table;
}

}  // namespace game
