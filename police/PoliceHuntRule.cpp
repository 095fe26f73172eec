/*
 * Turns the hub's count of killed pedestrians into stars and starts the hunt, and moves the cop
 * bar for kills, arrests and passed missions. Update watches the count and compares it with
 * `seen_`, while the rest arrives through events subscribed in OnEnable and released in OnDisable.
 * A bust of the officer is handed to the running controller, whose OnHuntEnded then resets the
 * stars and the count seen here.
 */
#include "police/PoliceHuntRule.h"

#include <algorithm>

#include "core/GameLayers.h"
#include "core/Hub.h"
#include "core/ZirodaController.h"
#include "missions/MMissionPassed.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/ChaseCamera.h"
#include "police/BustMe.h"
#include "police/Busted.h"
#include "police/MPoliceController.h"

namespace game {

namespace {
// Climbs from the object through its parents, so a part or a carried child counts as its owner.
// The root itself counts too, and a null root matches nothing.
bool Under(const pd::GameObject* go, const pd::GameObject* root) {
  if (!root) return false;
  for (const pd::Transform* t = &go->transform(); t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

// The officer, or what he drives, did it.
bool ByOfficer(const ZirodaController& hub, const pd::GameObject* attacker) {
  if (!attacker) return false;
  if (Under(attacker, hub.player.get())) return true;
  if (hub.isPlayerInCar && hub.carCamera && Under(attacker, hub.carCamera->playerCar.get())) return true;
  return hub.isPlayerOnBike && hub.bikeCamera && Under(attacker, hub.bikeCamera->target.get());
}
}  // namespace

int PoliceHuntRule::StarsFor(int kills) const {
  // Whole stars only: with 3 kills per star, 7 kills give 2. The inner limits prevent a division
  // by zero and a negative upper bound.
  return std::clamp(kills / std::max(1, killsPerStar), 0, std::max(0, maxStars));
}

void PoliceHuntRule::OnEnable() {
  pd::Health::OnAnyDeath.Subscribe(this, &PoliceHuntRule::OnAnyDeath);
  BustMe::OnBusted.Subscribe(this, &PoliceHuntRule::OnArrest);
  Busted::OnBustComplete.Subscribe(this, &PoliceHuntRule::OnArrest);
  Busted::OnOfficerBusted.Subscribe(this, &PoliceHuntRule::OnOfficerBusted);
  MMissionPassed::MissionPassedEvent.Subscribe(this, &PoliceHuntRule::OnPassed);
  MPoliceController::OnHuntEnded.Subscribe(this, &PoliceHuntRule::OnHuntEnded);
  ZirodaController* hub = Hub();
  // Kills counted before this was enabled are not charged to the cop bar.
  seen_ = hub ? hub->normalPeopleKilled : 0;
}

void PoliceHuntRule::OnDisable() {
  pd::Health::OnAnyDeath.Unsubscribe(this, &PoliceHuntRule::OnAnyDeath);
  BustMe::OnBusted.Unsubscribe(this, &PoliceHuntRule::OnArrest);
  Busted::OnBustComplete.Unsubscribe(this, &PoliceHuntRule::OnArrest);
  Busted::OnOfficerBusted.Unsubscribe(this, &PoliceHuntRule::OnOfficerBusted);
  MMissionPassed::MissionPassedEvent.Unsubscribe(this, &PoliceHuntRule::OnPassed);
  MPoliceController::OnHuntEnded.Unsubscribe(this, &PoliceHuntRule::OnHuntEnded);
}

void PoliceHuntRule::OnAnyDeath(pd::Health* health, pd::GameObject* attacker) {
  ZirodaController* hub = Hub();
  pd::GameObject* victim = health ? health->gameObject() : nullptr;
  if (!hub || !victim) return;
  if (!victim->CompareTag(tags::Pedestrain) && !victim->CompareTag(tags::FemalePedestrain)) return;
  // No count changes here; Update reacts once `normalPeopleKilled` has moved.
  if (ByOfficer(*hub, attacker)) hub->StartTimer();
}

// One comparison a frame: the count moves only when someone was killed.
void PoliceHuntRule::Update() {
  ZirodaController* hub = Hub();
  if (!hub || hub->normalPeopleKilled == seen_) return;
  const int kills = hub->normalPeopleKilled;
  // Kills since the last look are charged together: from 4 to 6 costs twice `copKill`. A count
  // that fell, as at the end of a hunt, costs nothing.
  if (kills > seen_) hub->UpdateCopBar(-copKill * static_cast<float>(kills - seen_));
  seen_ = kills;
  const int n = StarsFor(kills);
  pd::GameObject* hunt = policeController.get();
  // An unchanged level stops here, so further kills within the same star leave the hunt as it is.
  if (n < 1 || !hunt || n == stars_) return;
  stars_ = n;
  // Switched on before UpdateStars, so that OnEnable has centred the circle by the time it is
  // sized and shown.
  if (!hunt->activeSelf()) hunt->SetActive(true);
  if (auto* c = hunt->GetComponent<MPoliceController>()) c->UpdateStars(n);
}

void PoliceHuntRule::OnArrest() {
  if (ZirodaController* hub = Hub()) hub->UpdateCopBar(copArrest);
}

void PoliceHuntRule::OnOfficerBusted() {
  // A controller between hunts is passed over, so a bust then ends nothing.
  if (MPoliceController* hunt = MPoliceController::Instance.get().get(); hunt && hunt->isActiveAndEnabled())
    hunt->Busted();
}

void PoliceHuntRule::OnPassed() {
  if (ZirodaController* hub = Hub()) hub->UpdateCopBar(copPassedJob);
}

void PoliceHuntRule::OnHuntEnded(bool) {
  // With the level back at 0, the first star of the next hunt counts as a change again. The
  // controller has already zeroed the hub's kills, so that star needs new ones.
  stars_ = 0;
  ZirodaController* hub = Hub();
  seen_ = hub ? hub->normalPeopleKilled : 0;
}

}  // namespace game
