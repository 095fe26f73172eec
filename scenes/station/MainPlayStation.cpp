// The station's part of "MainPlay": the door that offers the enter button, and the tutorial job the
// city intro starts on a first visit (the core makes its objects: "firstMission", the job, and
// "entroEndCutScene", its end) with the volume beside its police car and its end on the forecourt.
#include "core/GameLayers.h"
#include "core/ZirodaController.h"
#include "missions/MissionCompleteTrigger.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/vehicle/VehicleFactory.h"
#include "scenes/CoreContent.h"
#include "scenes/police/OfficerSiren.h"
#include "scenes/station/StationContent.h"
#include "scenes/station/StationUiContent.h"
#include "scenes/station/StationScenes.h"
#include "scenes/station/TriggerVolume.h"
#include "station/DestroyIndicator.h"
#include "station/MissionPoliceCar.h"
#include "station/PoliceStationEnter.h"
#include "station/StarterMission.h"
#include "vehicles/CarDriveSource.h"

namespace game {

namespace {

using pd::GameObject;
using pd::Ref;

// What the player sees while the tutorial ends: the station from across the street, and a line.
void BuildTutorialEnd(pd::Engine& e, GameObject* end, const StationContent& c) {
  GameObject* view = e.CreateObject("TutorialEndCamera", end);
  view->tag = tags::MainCamera;
  view->transform().SetPositionAndRotation(c.endCamera, pd::Quaternion::LookRotation(c.stationPoint - c.endCamera));
  view->AddComponent<pd::Camera>();
  GameObject* canvas = ui::MakeCanvas(e, "TutorialEndCanvas", 15);
  canvas->transform().SetParent(&end->transform());
  const auto look = content::Load<StationUiContent>("ui/station.json");
  ui::MakeText(e, "TutorialEndTitle", canvas, look.tutorialEndTitle);
  ui::MakeText(e, "TutorialEndLine", canvas, look.tutorialEndLine);
}

}  // namespace

GameObject* BuildTutorialPoliceCar(pd::Engine& e) {
  // Built at the origin and put at the intro's spawn point by whoever makes it; the point gives
  // where the car's body rests.
  GameObject* car = pd::BuildCar(e, {.name = kTutorialPoliceCar, .color = {0.95f, 0.95f, 0.97f, 1}}, /*police=*/true);
  car->transform().SetPosition({});
  // A job's car: left behind, it stays where it is rather than going back to a pool.
  if (CarDriveSource* source = CarDriveSource::MakeEnterable(e, car)) {
    source->isJobVehicle = true;
    source->hasSiren = true;  // driven, it is the player's police car the station's forecourt waits for
  }
  car->AddComponent<MissionPoliceCar>();
  FitPoliceSiren(e, car);  // the siren and its button, as on his own cars
  return car;
}

void BuildMainPlayStation(pd::Engine& e) {
  const auto c = content::Load<StationContent>("station/station.json");

  // --- the door -------------------------------------------------------------------------------
  TriggerVolume(e, "PoliceStationEnter", nullptr, c.door.center, c.door.size)->AddComponent<PoliceStationEnter>();

  // --- the tutorial job: its objects live under the job, and go with it -------------------------
  GameObject* job = e.Find("firstMission");
  GameObject* end = e.Find("entroEndCutScene");
  if (!job || !end) {
    pd::Log::Warning("station: the city has no tutorial job to fill");
    return;
  }
  auto* mission = job->AddComponent<StarterMission>();
  GameObject* carPlace = e.Find("TutorialCarSpawn");
  mission->targetPoint = Ref<GameObject>(carPlace);
  GameObject* stationPoint = e.CreateObject("PoliceStationPoint", job);
  stationPoint->transform().SetPosition(c.stationPoint);
  mission->policeStationPoint = Ref<GameObject>(stationPoint);
  GameObject* ring = e.CreateObject("enteranceParticle", job);
  auto* glow = ring->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Cylinder, pd::Vector3{6.f, 0.08f, 6.f},
                                                     pd::Color{0.2f, 0.55f, 1.f, 1});
  glow->emissive = true;
  ring->SetActive(false);
  mission->enteranceParticle = Ref<GameObject>(ring);

  if (carPlace) {
    GameObject* beside = TriggerVolume(e, "DestroyIndicator", job, carPlace->transform().position(), c.tutorialCarVolume);
    beside->AddComponent<DestroyIndicator>()->startMission = Ref<StarterMission>(mission);
  }

  // The end: the police car driving onto the forecourt ends the tutorial (once).
  GameObject* finish = TriggerVolume(e, "MissionCompleteTrigger", job, c.tutorialEnd.center, c.tutorialEnd.size);
  auto* trigger = finish->AddComponent<MissionCompleteTrigger>();
  trigger->missionStarter = Ref<GameObject>(job);
  trigger->introEndCutScene = Ref<GameObject>(end);
  trigger->endCutScene = Ref<GameObject>(end);
  trigger->introMission = Ref<GameObject>(job);
  trigger->mainCanvas = Ref<GameObject>(e.Find("MainCanvas"));
  GameObject* after = e.CreateObject("OfficerAfterTutorial", job);
  after->transform().SetPositionAndRotation(c.officerAfterTutorial,
                                            pd::Quaternion::Euler(0, c.officerAfterTutorialYaw, 0));
  trigger->carResetPosition = Ref<GameObject>(after);
  BuildTutorialEnd(e, end, c);
}

}  // namespace game
