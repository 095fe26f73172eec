#include "scenes/combat/CombatCommands.h"

#include <array>
#include <cmath>
#include <vector>

#include "combat/CombatRules.h"
#include "core/ZirodaController.h"
#include "mission_kinds/elimination/EliminationJob.h"
#include "platform/character/CameraController.h"
#include "platform/character/EquipUnequip.h"
#include "platform/character/GunShot.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "scenes/GameRegistry.h"

namespace game::combat {

namespace {

ZirodaController* Hub() { return ZirodaController::manager.get().get(); }

bool Live(pd::GameObject* go) {
  if (!go || !go->activeInHierarchy() || !go->CompareTag("Enemy")) return false;
  auto* c = go->GetComponent<pd::Collider>();
  return c && c->enabled();
}

// The nearest live enemy within shooting distance of any gun (the gangs on far street corners are
// no target of a fight here).
constexpr float kNearestWithin = 300.f;

pd::GameObject* NearestEnemy(pd::Engine& e, const pd::Vector3& from) {
  std::vector<pd::GameObject*> all;
  e.FindGameObjectsWithTag("Enemy", all);
  pd::GameObject* best = nullptr;
  float bestSqr = 0.f;
  for (pd::GameObject* go : all) {
    if (!Live(go)) continue;
    float d = pd::Vector3::SqrDistance(go->transform().position(), from);
    if (d > kNearestWithin * kNearestWithin) continue;
    if (!best || d < bestSqr) {
      best = go;
      bestSqr = d;
    }
  }
  return best;
}

// Where a shot at `go` should go: the middle of its body.
pd::Vector3 AimPoint(pd::GameObject* go) {
  if (auto* capsule = go->GetComponent<pd::CapsuleCollider>()) return go->transform().TransformPoint(capsule->center);
  return go->transform().position();
}

std::string Aim(pd::Engine& e, const pd::ScriptLine& l) {
  ZirodaController* hub = Hub();
  pd::GameObject* officer = hub ? hub->player.get() : nullptr;
  if (!officer) return "there is no officer";
  pd::GameObject* target = l.words.size() > 1 ? e.Find(l.words[1]) : NearestEnemy(e, officer->transform().position());
  if (!target) return l.words.size() > 1 ? "no object " + l.words[1] : "no live enemy";
  const pd::Vector3 at = AimPoint(target);
  pd::Vector3 flat = at - officer->transform().position();
  flat.y = 0.f;
  if (flat.sqrMagnitude() > 1e-6f) officer->transform().SetRotation(pd::Quaternion::LookRotation(flat.normalized()));
  auto* rig = hub->playerCamera ? hub->playerCamera->GetComponent<pd::CameraController>() : nullptr;
  if (!rig) return "";
  // The rig orbits the officer, so turning it moves it: settle it on the line to the target in a
  // few steps, then turn it, where it stands, to look straight at the target. (Its last step moved
  // it off the line it was turned for: a shot from a steep look missed a man 7 m off.)
  auto lookAt = [&] {
    const pd::Vector3 d = (at - rig->transform()->position()).normalized();
    const float yaw = pd::Mathf::Rad2Deg * std::atan2(d.x, d.z);
    const float pitch = -pd::Mathf::Rad2Deg * std::asin(pd::Mathf::Clamp(d.y, -1.f, 1.f));
    rig->SetYawPitch(yaw, pitch);
  };
  for (int i = 0; i < 4; ++i) {
    lookAt();
    rig->SnapToTarget();
  }
  lookAt();
  rig->transform()->SetRotation(pd::Quaternion::Euler(rig->pitch(), rig->yaw(), 0.f));
  return "";
}

// Whether a shot of the gun in hand would reach the nearest live enemy now: the officer aims at
// him as `shoot` does (a player tracking his target), and the gun's own ray, within its range,
// meets him before anything else.
std::string EnemyInSight(pd::Engine& e) {
  ZirodaController* hub = Hub();
  pd::GameObject* officer = hub ? hub->player.get() : nullptr;
  if (!officer) return "no";
  pd::GameObject* target = NearestEnemy(e, officer->transform().position());
  auto* equip = officer->GetComponent<pd::EquipUnequip>();
  auto* gun = officer->GetComponent<pd::GunShot>();
  const pd::ItemSet* item = equip ? equip->activeItemSet() : nullptr;
  if (!target || !item || !gun) return "no";
  pd::ScriptLine aimLine;
  aimLine.words = {"aim"};
  if (!Aim(e, aimLine).empty()) return "no";
  pd::Transform& self = officer->transform();
  pd::Vector3 from = self.position() + pd::Vector3::up() * gun->chestHeight;
  pd::Vector3 dir = self.forward();
  if (pd::GameObject* source = gun->aimSource.get()) {
    from = source->transform().position();
    dir = source->transform().forward();
  }
  std::array<pd::RaycastHit, 16> hits;
  const int n = pd::Physics::RaycastNonAlloc(from, dir, hits, item->range, gun->hitLayers,
                                             pd::QueryTriggerInteraction::Ignore);
  for (int i = 0; i < n; ++i) {
    const pd::RaycastHit& h = hits[static_cast<size_t>(i)];
    if (!h.collider || IsOwn(*officer, *h.collider->gameObject())) continue;
    return IsOwn(*target, *h.collider->gameObject()) ? "yes" : "no";
  }
  return "no";
}

// Whom the runner's last shot hit ("nothing" when it hit no one).
std::string& LastShotHit() {
  static std::string hit = "nothing";
  return hit;
}

std::string CheckAim(const pd::ScriptLine& l) { return l.words.size() <= 2 ? "" : l.words[0] + " [OBJECT]"; }

}  // namespace

void RegisterCombatCommands(GameRegistry& r) {
  r.AddCommand(
      "aim", [](pd::Engine& e, const pd::ScriptLine& l, int&) { return Aim(e, l); }, CheckAim);
  r.AddCommand(
      "shoot",
      [](pd::Engine& e, const pd::ScriptLine& l, int&) -> std::string {
        std::string error = Aim(e, l);
        if (!error.empty()) return error;
        pd::GameObject* officer = Hub()->player.get();
        auto* gun = officer->GetComponent<pd::GunShot>();
        if (!gun) return "the officer has no gun";
        pd::GameObject* victim = nullptr;
        gun->onShot.Subscribe(&victim, [&victim](pd::Vector3, pd::GameObject* v) { victim = v; });
        const bool fired = gun->Fire();
        gun->onShot.Unsubscribe(&victim, 0);
        if (!fired) return "";
        std::string line = "shot";
        LastShotHit() = victim ? victim->name : "nothing";
        if (victim) {
          line += " hits " + victim->name;
          if (auto* h = victim->GetComponent<pd::Health>())
            line += h->IsAlive() ? " (" + std::to_string(static_cast<int>(h->value())) + " left)" : " (down)";
        } else {
          const pd::Vector3 end = gun->lastShotEnd();
          line += " ends at " + std::to_string(static_cast<int>(std::lround(end.x))) + " " +
                  std::to_string(static_cast<int>(std::lround(end.y))) + " " +
                  std::to_string(static_cast<int>(std::lround(end.z)));
        }
        e.Announce(line);
        return "";
      },
      CheckAim);
  r.AddQuery("jobEnemies", [](pd::Engine& e) {
    EliminationJob* job = e.FindObjectOfType<EliminationJob>();
    return std::to_string(job ? job->LiveEnemies() : 0);
  });
  r.AddQuery("enemyInSight", EnemyInSight);
  r.AddQuery("lastShotHit", [](pd::Engine&) { return LastShotHit(); });
  r.AddQuery("nearestEnemy", [](pd::Engine& e) -> std::string {
    ZirodaController* hub = Hub();
    pd::GameObject* officer = hub ? hub->player.get() : nullptr;
    pd::GameObject* go = officer ? NearestEnemy(e, officer->transform().position()) : nullptr;
    if (!go) return "none";
    const pd::Vector3 p = go->transform().position();
    return go->name + " " + std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.z)) + " at " +
           std::to_string(std::lround(pd::Vector3::Distance(p, officer->transform().position()))) + " m";
  });
}

}  // namespace game::combat
