#pragma once
// The hub's small city with an officer who can be shot (a solid body with health, tagged
// "Player") and the fighters' templates of the game.
#include "combat/CombatCasualty.h"
#include "combat/WaypointGroup.h"
#include "platform/character/Health.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/GameRegistry.h"
#include "scenes/combat/CombatTemplates.h"
#include "tests/core/HubFixture.h"

namespace game::testing {

class CombatTest : public HubTest {
 protected:
  void SetUp() override { BuildCombat(); }

  void BuildCombat() {
    pd::Engine& e = engine();
    auto officer = [](pd::Engine& en) {
      pd::GameObject* p = en.CreateObject("CombatOfficer");
      p->tag = "Player";
      auto* c = p->AddComponent<pd::CapsuleCollider>(0.35f, 1.8f);
      c->center = {0, 0.9f, 0};
      auto* rb = p->AddComponent<pd::Rigidbody>();
      rb->isKinematic = true;
      rb->useGravity = false;
      p->AddComponent<pd::Health>();
      return p;
    };
    e.RegisterPrefab("CombatOfficer", officer);
    e.RegisterPrefab("CombatOfficerCarDriver",
                     [](pd::Engine& en) { return en.CreateObject("CombatOfficerCarDriver"); });
    GameRegistry fighters;
    combat::RegisterCombatTemplates(fighters);
    fighters.Install(e);
    MGameManager::Instance().playerName = "CombatOfficer";
    {
      pd::Engine::BuildScope scope(e);
      BuildHub();
    }
    RunFrames(1);
    officer_ = hub->player.get();
    PutOfficer({0, 0, 0});
  }

  void PutOfficer(pd::Vector3 at) { officer_->transform().SetPosition(at); }
  pd::Health* OfficerHealth() { return officer_->GetComponent<pd::Health>(); }

  // A fighter from its template at `at`, facing `yaw` degrees.
  pd::GameObject* Spawn(const char* templ, pd::Vector3 at, float yaw = 0.f) {
    return engine().Instantiate(templ, at, pd::Quaternion::Euler(0, yaw, 0));
  }
  pd::GameObject* Wall(pd::Vector3 at, pd::Vector3 size) {
    pd::GameObject* w = Make("wall");
    w->transform().SetPosition(at);
    w->AddComponent<pd::BoxCollider>(size);
    return w;
  }
  WaypointGroup* Route(std::initializer_list<pd::Vector3> points) {
    pd::GameObject* g = Make("route");
    auto* group = g->AddComponent<WaypointGroup>();
    for (const pd::Vector3& p : points) {
      pd::GameObject* wp = Make("wp", g);
      wp->transform().SetPosition(p);
      group->wayPoints.emplace_back(wp);
    }
    return group;
  }
  // Kills a fighter the way the officer's gun does: damage to its health.
  void Shoot(pd::GameObject* go, float amount = 1000.f) {
    if (auto* h = go->GetComponent<pd::Health>()) h->Damage(amount);
  }

  pd::GameObject* officer_ = nullptr;
};

}  // namespace game::testing
