/*
 * Runs a hunt for as long as its object is switched on. OnEnable resets the state and starts two
 * coroutines, one calling SpawnOnce and the other EscapeCheckOnce, each after a wait of
 * `longWait`. Busted and EscapeCheckOnce end a hunt by setting their flag and switching the object
 * off; OnDisable then does the cleaning up and tells the listeners. CountCars prunes the car list
 * and copies its size to the hub, so it has to follow a change to that list.
 */
#include "police/MPoliceController.h"

#include <algorithm>

#include "core/Hub.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace game {

namespace {
pd::GameObject* Officer() {
  ZirodaController* hub = Hub();
  return hub ? hub->player.get() : nullptr;
}
}  // namespace

void MPoliceController::Awake() {
  Instance = pd::Ref<MPoliceController>(this);
  // Room for a busy hunt's cars and crews, so the first crew getting out allocates nothing.
  activePoliceCars.reserve(16);
  activeCrew.reserve(32);
}

void MPoliceController::OnEnable() {
  // Taken again on enabling, so that with several controllers the one enabled last is the one
  // found through Instance.
  Instance = pd::Ref<MPoliceController>(this);
  busted_ = false;
  isEscaped = false;
  tTime = 0.f;
  // Made before CentreCircle, which does nothing without it, and kept for later hunts.
  if (!activePoint) activePoint = pd::Ref<pd::GameObject>(engine().CreateObject("Active Police Point"));
  if (pd::GameObject* panel = starsPanel.get()) panel->SetActive(true);
  CentreCircle();
  CountCars();
  StartCoroutine(SpawnRoutine());
  StartCoroutine(EscapeRoutine());
}

void MPoliceController::OnDisable() {
  StopAllCoroutines();
  // In a scene that is going down the objects go with it, so the lists are just emptied.
  const bool goingDown = engine().IsSceneGoingDown(gameObject()->scene());
  if (ZirodaController* hub = Hub()) {
    // Zeroed before OnHuntEnded is raised: PoliceHuntRule reads this count in its handler as the
    // start for the next hunt.
    hub->normalPeopleKilled = 0;
    hub->policeCarCount = 0;
  }
  SetStarColors(0);
  if (pd::GameObject* panel = starsPanel.get()) panel->SetActive(false);
  if (pd::GameObject* circle = policeEscapeArea.get()) circle->SetActive(false);
  if (!goingDown) {
    for (auto& car : activePoliceCars)
      if (pd::GameObject* go = car.get()) engine().Destroy(go);
    for (auto& man : activeCrew)
      if (pd::GameObject* go = man.get()) engine().Destroy(go);
  }
  activePoliceCars.clear();
  activeCrew.clear();
  // Raised last, so listeners find the lists empty and the hub's counts at zero.
  OnHuntEnded.Raise(busted_);
}

float MPoliceController::EscapeRadius() const {
  if (escapeDistance.empty()) return 0.f;
  // Star 1 reads entry 0, and a level past the end uses the last entry: with two distances, star 3
  // gives index 2, clamped to 1.
  const int i = std::clamp(activeStar - 1, 0, static_cast<int>(escapeDistance.size()) - 1);
  return escapeDistance[static_cast<size_t>(i)];
}

void MPoliceController::UpdateStars(int n) {
  // The shorter list sets the limit: five distances and three icons turn n = 4 into 3. Without
  // icons the distances alone decide, and the lower bound of 1 keeps the clamp's range valid when
  // both are empty.
  int most = static_cast<int>(escapeDistance.size());
  if (!stars.empty()) most = std::min(most, static_cast<int>(stars.size()));
  activeStar = std::clamp(n, 1, std::max(1, most));
  SetStarColors(activeStar);
  if (pd::GameObject* circle = policeEscapeArea.get()) {
    const float d = 2.f * EscapeRadius();
    circle->transform().SetLocalScale({d, d, d});
    circle->SetActive(true);
  }
}

void MPoliceController::SetStarColors(int lit) {
  for (size_t i = 0; i < stars.size(); ++i)
    if (pd::Image* icon = stars[i].get()) icon->color = static_cast<int>(i) < lit ? starLit : starUnlit;
}

void MPoliceController::CentreCircle() {
  pd::GameObject* officer = Officer();
  pd::GameObject* point = activePoint.get();
  if (!officer || !point) return;
  pd::Vector3 at = officer->transform().position();
  point->transform().SetPosition(at);
  if (pd::GameObject* circle = policeEscapeArea.get()) {
    // The circle keeps its own height, so one lifted for the large map stays lifted when it is
    // centred again.
    at.y = circle->transform().position().y;
    circle->transform().SetPosition(at);
  }
}

void MPoliceController::RemoveFromList(pd::GameObject* car) {
  // Empty references go out in the same pass as the car.
  activePoliceCars.erase(std::remove_if(activePoliceCars.begin(), activePoliceCars.end(),
                                        [car](const pd::Ref<pd::GameObject>& r) { return !r || r.get() == car; }),
                         activePoliceCars.end());
  CountCars();
}

void MPoliceController::AddCrew(pd::GameObject* man) {
  if (man && isActiveAndEnabled()) activeCrew.emplace_back(man);
}

void MPoliceController::Busted() {
  if (!isActiveAndEnabled()) return;
  // Set before switching off, because OnDisable passes it on to the listeners.
  busted_ = true;
  gameObject()->SetActive(false);
}

int MPoliceController::liveCars() const {
  int n = 0;
  for (const auto& car : activePoliceCars)
    if (car) ++n;
  return n;
}

void MPoliceController::CountCars() {
  activePoliceCars.erase(std::remove_if(activePoliceCars.begin(), activePoliceCars.end(),
                                        [](const pd::Ref<pd::GameObject>& r) { return !r; }),
                         activePoliceCars.end());
  if (ZirodaController* hub = Hub()) hub->policeCarCount = static_cast<int>(activePoliceCars.size());
}

void MPoliceController::SpawnOnce() {
  pd::GameObject* officer = Officer();
  if (!officer || policeCars.empty()) return;
  CountCars();
  if (static_cast<int>(activePoliceCars.size()) >= activeStar) return;
  const pd::Vector3 at = officer->transform().position();
  // Squared distances save the root. With 50 and 200 the range is above 2500 up to and including
  // 40000, so a point at exactly 50 m is refused and one at exactly 200 m is taken.
  const float min2 = minSpawnDistance * minSpawnDistance, max2 = spawnRadius * spawnRadius;
  for (const SpawnPoint& p : spawnPoints) {
    const float d2 = (p.position - at).sqrMagnitude();
    if (d2 <= min2 || d2 > max2) continue;
    pd::GameObject* car = engine().Instantiate(policeCars[0], p.position, p.rotation);
    if (!car) return;
    activePoliceCars.emplace_back(car);
    CountCars();
    return;
  }
}

bool MPoliceController::EscapeCheckOnce() {
  // Time advances by a whole wait per call, so this counts right when called once per `longWait`.
  // With 5 and 60, the twelfth check reaches 60, which is not yet above the limit; the thirteenth,
  // at 65, centres the circle again.
  tTime += longWait;
  pd::GameObject* officer = Officer();
  pd::GameObject* point = activePoint.get();
  // Without an officer or a centre nothing can be measured; true keeps the routine checking.
  if (!officer || !point) return true;
  const float r = EscapeRadius();
  if ((officer->transform().position() - point->transform().position()).sqrMagnitude() > r * r) {
    isEscaped = true;
    gameObject()->SetActive(false);
    return false;
  }
  if (tTime > escapeTime) {
    CentreCircle();
    tTime = 0.f;
  }
  return true;
}

pd::Routine MPoliceController::SpawnRoutine() {
  for (;;) {
    co_await pd::WaitForSeconds(longWait);
    SpawnOnce();
  }
}

pd::Routine MPoliceController::EscapeRoutine() {
  for (;;) {
    co_await pd::WaitForSeconds(longWait);
    if (!EscapeCheckOnce()) co_return;
  }
}

}  // namespace game
