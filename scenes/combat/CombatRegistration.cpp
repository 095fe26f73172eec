// What combat adds to the game: the fighters' templates (and the traffic's walkers armed to fight back), the runner's aim and shoot commands, and the job kinds whose
// goal is to kill armed targets.
#include "city/traffic/TrafficContent.h"
#include "combat/StreetFighters.h"
#include "combat/WaypointGroup.h"
#include "pedestrians/PedestrianContent.h"
#include "platform/core/Engine.h"
#include "scenes/CoreContent.h"
#include "scenes/GameRegistry.h"
#include "scenes/combat/CombatCommands.h"
#include "scenes/combat/CombatTemplates.h"
#include "scenes/combat/EliminationKinds.h"
#include "scenes/combat/StreetContent.h"
#include "scenes/core/CoreScenes.h"

namespace game::combat {

namespace {
// The street's own fighters, under one holder, with their routes.
void BuildStreetFighters(pd::Engine& e) {
  const StreetContent content = content::Load<StreetContent>(StreetContent::kFile);
  pd::GameObject* holder = e.CreateObject("StreetFighters");
  auto* keeper = holder->AddComponent<StreetFighters>();
  for (size_t i = 0; i < content.fighters.size(); ++i) {
    const StreetContent::Fighter& f = content.fighters[i];
    StreetFighters::Spot spot{.fighter = f.fighter, .position = f.at, .yaw = f.yaw};
    if (!f.route.empty()) {
      pd::GameObject* g = e.CreateObject("streetRoute" + std::to_string(i), holder);
      auto* route = g->AddComponent<WaypointGroup>();
      for (const pd::Vector3& p : f.route) {
        pd::GameObject* wp = e.CreateObject("waypoint", g);
        wp->transform().SetPosition(p);
        route->wayPoints.emplace_back(wp);
      }
      spot.route = pd::Ref<WaypointGroup>(route);
    }
    keeper->spots.push_back(std::move(spot));
  }
}
}  // namespace

void Register(GameRegistry& r) {
  r.AddScenePart(kMainPlayScene, "combat", BuildStreetFighters);
  RegisterCombatTemplates(r);
  std::vector<std::string> walkers;
  for (const PedestrianWalker& w : content::Load<PedestrianContent>(PedestrianContent::kFile).walkers)
    walkers.push_back(w.templateName);
  std::vector<std::string> cars;
  if (const TrafficContent* traffic = TrafficContent::Default())
    for (const TrafficKind& k : traffic->kinds)
      if (k.type == TrafficKind::Type::Car || k.type == TrafficKind::Type::Van) cars.push_back(k.name);
  ArmTrafficDrivers(r, cars);
  ArmTrafficWalkers(r, walkers, content::Load<StreetContent>(StreetContent::kFile).walkerRunChance);
  RegisterCombatCommands(r);
  r.AddJobKind(GangSquadKind());
  r.AddJobKind(BankHeistKind());
  r.AddJobKind(GangMeetingKind());
  r.AddJobKind(AirDefenceKind());
}

}  // namespace game::combat
