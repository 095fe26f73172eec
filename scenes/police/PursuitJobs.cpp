/*
 * Defines three job kinds, each as a name, defaults, a parser and a builder. The parser turns a
 * JSON entry into a fields object and reports problems to the reader; the builder later gets those
 * fields back from the job's content and puts a mission component, with the objects it refers to,
 * on the job. Chase and complaint build their cars at once. The stolen car job only records
 * template names and places, so the templates registered at the end must carry the very names its
 * fields use.
 */
#include "scenes/police/PursuitJobs.h"

#include <nlohmann/json.hpp>

#include "mission_kinds/pursuit/CSMission.h"
#include "mission_kinds/pursuit/ChaseMission.h"
#include "mission_kinds/pursuit/ComplaintMission.h"
#include "mission_kinds/pursuit/ComplaintSpot.h"
#include "mission_kinds/pursuit/GuardPatrol.h"
#include "mission_kinds/pursuit/MParkingPoint.h"
#include "mission_kinds/pursuit/PursuitJobFields.h"
#include "mission_kinds/pursuit/StolenCar.h"
#include "missions/MissionContent.h"
#include "platform/audio/Audio.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/MinimapMarker.h"
#include "platform/vehicle/CarAIController.h"
#include "platform/vehicle/VehicleFactory.h"
#include "platform/vehicle/WheeledVehicle.h"
#include "police/BustMe.h"
#include "scenes/GameRegistry.h"
#include "vehicles/CarDriveSource.h"

namespace game {

namespace {

using json = nlohmann::json;
using pd::ContentReader;
using pd::GameObject;
using pd::Ref;

// Limit for each coordinate of a route point, either way from the origin.
constexpr double kM = ContentReader::kMaxMetres;
// Used both where the templates are registered and where the mission lists them, so the two cannot
// drift apart.
const char* kParkingTemplate = "ParkingPoint";
const char* kGuardTemplate = "JobGuard";

// --- reading -------------------------------------------------------------------------------------

void Points(ContentReader& r, const json& obj, const char* key, const std::string& where, std::vector<pd::Vector3>& out,
            size_t least) {
  // The list is required only when at least one point is asked for; with 0 it may be left out and
  // the output stays as it was.
  const json* list = r.List(obj, key, where, least > 0);
  if (!list) return;
  std::string at = ContentReader::Join(where, key);
  // A short list is reported, yet the points it has are still read, so their own errors show up in
  // the same pass.
  if (list->size() < least) r.Fail(at, "must list at least " + std::to_string(least) + " point(s)");
  for (size_t i = 0; i < list->size(); ++i) {
    pd::Vector3 p;
    // A bad point is skipped, so the result can be shorter than the list and its indices need not
    // match the file's.
    if (r.Vector3((*list)[i], ContentReader::Index(at, i), -kM, kM, p)) out.push_back(p);
  }
}

// A list of objects under `key`, each read by `one` with its entry path; a required one must not be empty.
template <class F>
void Each(ContentReader& r, const json& obj, const char* key, const std::string& where, bool required, F one) {
  // Stops an entry that is not an object from reaching the callback, which looks up keys in it.
  auto each = [&](const json& v, const std::string& entry) {
    if (!v.is_object()) r.Fail(entry, "must be an object");
    else one(v, entry);
  };
  // Only a list that is there but empty is reported here; a missing one comes back as null and is
  // left to the reader.
  if (const json* list = r.Each(obj, key, where, each, required); list && required && list->empty())
    r.Fail(ContentReader::Join(where, key), "must not be empty");
}

// --- building ------------------------------------------------------------------------------------

GameObject* Marker(pd::Engine& e, const char* name, GameObject* parent, pd::Vector3 at, float yaw = 0.f) {
  GameObject* p = e.CreateObject(name, parent);
  // Placed in world coordinates even though it has a parent, because the content gives places in
  // the city, not relative to the job.
  p->transform().SetPositionAndRotation(at, pd::Quaternion::Euler(0, yaw, 0));
  return p;
}

void Glow(pd::Engine& e, GameObject* parent, const char* name, pd::ShapeKind kind, pd::Vector3 size, pd::Color c,
          pd::Vector3 offset) {
  GameObject* go = e.CreateObject(name, parent);
  auto* shape = go->AddComponent<pd::ShapeRenderer>(kind, size, c);
  // The offset raises a shape from its centre onto its foot: a beam 25 high needs 12.5 to stand on
  // the ground.
  shape->offset = offset;
  shape->emissive = true;
  shape->castShadows = false;
}

// The end cut-scene at the bust place: the flashing lights of the arrest.
GameObject* EndCutScene(pd::Engine& e, GameObject* parent) {
  GameObject* cut = e.CreateObject("endCutScene", parent);
  Glow(e, cut, "red", pd::ShapeKind::Cylinder, {0.35f, 3.5f, 0.35f}, {1, 0.1f, 0.1f, 1}, {-2.6f, 1.75f, 0});
  Glow(e, cut, "blue", pd::ShapeKind::Cylinder, {0.35f, 3.5f, 0.35f}, {0.15f, 0.35f, 1, 1}, {2.6f, 1.75f, 0});
  Glow(e, cut, "ring", pd::ShapeKind::Cylinder, {7.f, 0.04f, 7.f}, {0.15f, 0.35f, 1, 1}, {0, 0.03f, 0});
  // Hidden until the mission plays it. The ring is 7 across, so the two lights at 2.6 to either
  // side stand inside it.
  cut->SetActive(false);
  return cut;
}

GameObject* FleeingCar(pd::Engine& e, GameObject* job, ChaseMission* chase, const FleeingCarSpec& spec, int i) {
  GameObject* car = pd::BuildCar(e, {.name = "SpeedingCar" + std::to_string(i), .position = spec.at,
                                     .rotation = pd::Quaternion::Euler(0, spec.yaw, 0), .color = spec.color});
  // Belongs to the job and goes with it, unlike the officer's car, which is deliberately kept out
  // of it.
  car->transform().SetParent(&job->transform());
  auto* ai = car->AddComponent<pd::CarAIController>();
  ai->waypoints = spec.route;
  ai->maxSpeed = spec.speed;
  // The route is driven once and not started over.
  ai->loop = false;
  GameObject* volume = e.CreateObject("bustVolume", car);
  // Raised by half its height so the box starts at the car's origin: one 4 high is centred at 2
  // and spans 0 to 4. As a trigger it notices what enters without blocking it.
  volume->AddComponent<pd::BoxCollider>(spec.bustVolume, pd::Vector3{0, spec.bustVolume.y * 0.5f, 0})->isTrigger = true;
  auto* bust = car->AddComponent<BustMe>();
  bust->aiDriver = Ref<pd::CarAIController>(ai);
  // The link runs both ways: the car's bust component knows its mission, and the mission lists the
  // car.
  bust->chaseMission = Ref<ChaseMission>(chase);
  GameObject* place = e.CreateObject("endCutScenePosition", car);
  // Local to the car, so the place moves along with it and is right wherever the chase ends.
  place->transform().SetLocalPosition(spec.endCutScene);
  bust->endCutScenePosition = Ref<GameObject>(place);
  auto* marker = car->AddComponent<pd::MinimapMarker>();
  marker->icon = "target";
  marker->color = {1, 0.2f, 0.2f, 1};
  return car;
}

MissionFrame* BuildChase(pd::Engine& e, GameObject& job, const JobContent& content) {
  const auto* f = content.FieldsAs<ChaseFields>();
  // Null when the content holds another kind's fields; nothing has been added to the job by then.
  if (!f) return nullptr;
  auto* chase = job.AddComponent<ChaseMission>();
  // The order of the cars matters: the first one is the target that the chase queries and the
  // runner's command use, and the opening beam marks it too.
  for (size_t i = 0; i < f->cars.size(); ++i)
    chase->cars.emplace_back(FleeingCar(e, &job, chase, f->cars[i], static_cast<int>(i)));
  chase->endCutScene = Ref<GameObject>(EndCutScene(e, &job));
  chase->clips = f->clips;
  chase->audioSource = Ref<pd::AudioSource>(job.AddComponent<pd::AudioSource>());
  chase->disableCutScene = f->disableCutScene;
  if (f->cutScene) {
    // The opening cut-scene: the suspect's car lit up where it waits.
    GameObject* cut = e.CreateObject("cutScene", &job);
    if (!f->cars.empty()) cut->transform().SetPosition(f->cars[0].at);
    Glow(e, cut, "beam", pd::ShapeKind::Cylinder, {1.f, 25.f, 1.f}, {1, 0.2f, 0.2f, 1}, {0, 12.5f, 0});
    cut->SetActive(false);
    chase->cutScene = Ref<GameObject>(cut);
  }
  if (f->hasPoliceCar) {
    // The car for the chase, parked by the start in the city (not in the job: it stays when the
    // job ends, with the officer in it).
    GameObject* car = pd::BuildCar(e, {.name = content.name + "PoliceCar", .position = f->policeCar,
                                       .rotation = pd::Quaternion::Euler(0, f->policeCarYaw, 0),
                                       .color = {0.95f, 0.95f, 0.97f, 1}},
                                   /*police=*/true);
    CarDriveSource::MakeEnterable(e, car);
  }
  return chase;
}

MissionFrame* BuildComplaint(pd::Engine& e, GameObject& job, const JobContent& content) {
  const auto* f = content.FieldsAs<ComplaintFields>();
  if (!f) return nullptr;
  auto* complaint = job.AddComponent<ComplaintMission>();
  GameObject* car = pd::BuildCar(e, {.name = content.name + "Offender", .position = f->offender,
                                     .rotation = pd::Quaternion::Euler(0, f->offenderYaw, 0), .color = f->offenderColor});
  car->transform().SetParent(&job.transform());
  // The offender's car is there to be found, not driven, so its controls are off.
  if (auto* wheels = car->GetComponent<pd::WheeledVehicle>()) wheels->canControl = false;
  // Fixed where the car is parked and not a child of it, so the settle radius is measured from
  // that place.
  GameObject* spot = Marker(e, "settleSpot", &job, f->offender);
  spot->AddComponent<ComplaintSpot>()->radius = f->settleRadius;
  complaint->cars.emplace_back(car);
  GameObject* cut = EndCutScene(e, &job);
  // There is no moving bust place as in a chase, so the lights are put at the offender's spot
  // right away.
  cut->transform().SetPosition(f->offender);
  complaint->endCutScene = Ref<GameObject>(cut);
  return complaint;
}

MissionFrame* BuildStolenCar(pd::Engine& e, GameObject& job, const JobContent& content) {
  const auto* f = content.FieldsAs<StolenCarFields>();
  if (!f) return nullptr;
  // Cars are listed here as template names with markers for their places. The lists run side by
  // side: entry i of the cars belongs to entry i of spawnPoint, and entry i of the guards to entry
  // i of spawnPoints and guardsPath, so each pass must add to all lists of its group.
  auto* cs = job.AddComponent<CSMission>();
  for (const StolenCarFields::Car& c : f->cars) {
    cs->cars.push_back(c.templ);
    cs->spawnPoint.emplace_back(Marker(e, "spawnPoint", &job, c.at, c.yaw));
  }
  cs->parkingPrefab.push_back(kParkingTemplate);
  cs->parkingSpawnPoint.emplace_back(Marker(e, "parkingSpawnPoint", &job, f->parking, f->parkingYaw));
  cs->doHaveGuards = !f->guards.empty();
  for (const StolenCarFields::Guard& g : f->guards) {
    cs->guards.push_back(kGuardTemplate);
    cs->spawnPoints.emplace_back(Marker(e, "guardPoint", &job, g.at));
    // An empty route is added as well; leaving it out would shift the later guards onto the wrong
    // routes.
    cs->guardsPath.push_back(g.route);
  }
  return cs;
}

GameObject* StolenCarTemplate(pd::Engine& e, const char* name, pd::Color color) {
  GameObject* car = pd::BuildCar(e, {.name = name, .color = color});
  CarDriveSource::MakeEnterable(e, car);
  car->AddComponent<StolenCar>();
  auto* marker = car->AddComponent<pd::MinimapMarker>();
  marker->icon = "car";
  // The marker takes the body's colour, so the car on the map matches the one in the street.
  marker->color = color;
  // A beam over the car, seen from down the street.
  Glow(e, car, "beam", pd::ShapeKind::Cylinder, {0.5f, 14.f, 0.5f}, {1, 0.25f, 0.2f, 1}, {0, 8.f, 0});
  return car;
}

}  // namespace

JobKind ChaseJobKind() {
  JobKind kind;
  kind.name = "chase";
  kind.defaults = {1, 30, "BUST HIGH SPEED CAR"};
  kind.parse = [](ContentReader& r, const json& entry, const std::string& where) {
    auto f = std::make_shared<ChaseFields>();
    Each(r, entry, "cars", where, true, [&](const json& c, const std::string& at) {
      // Starts from the spec's defaults, which the optional fields keep when the entry leaves them
      // out.
      FleeingCarSpec spec;
      r.Position(c, "at", at, spec.at);
      r.Number(c, "yaw", at, -360, 360, spec.yaw, false);
      r.Colour(c, "color", at, spec.color, false);
      r.Number(c, "speed", at, 10, 180, spec.speed, false);
      // At least one waypoint is needed, as the suspect's AI driver has nothing else to follow.
      Points(r, c, "route", at, spec.route, 1);
      // Optional; each side of the box must lie between 1 and 50.
      if (const json* v = r.Find(c, "bustVolume", at, false))
        if (r.Vector3(*v, ContentReader::Join(at, "bustVolume"), 1, 50, spec.bustVolume)) {}
      r.Position(c, "endCutScene", at, spec.endCutScene, false);
      f->cars.push_back(std::move(spec));
    });
    r.Texts(entry, "clips", where, f->clips, false);
    // Whether a police car is built hangs on this position alone; a yaw without it has no effect.
    f->hasPoliceCar = r.Position(entry, "policeCar", where, f->policeCar, false);
    r.Number(entry, "policeCarYaw", where, -360, 360, f->policeCarYaw, false);
    r.Bool(entry, "cutScene", where, f->cutScene, false);
    r.Bool(entry, "disableCutScene", where, f->disableCutScene, false);
    // The fields are handed on as const through their base type; the builder asks for the concrete
    // type again.
    return std::shared_ptr<const JobFields>(f);
  };
  kind.build = BuildChase;
  return kind;
}

JobKind ComplaintJobKind() {
  JobKind kind;
  kind.name = "complaint";
  kind.defaults = {1, 30, "BUST HIGH SPEED CAR"};
  kind.parse = [](ContentReader& r, const json& entry, const std::string& where) {
    auto f = std::make_shared<ComplaintFields>();
    r.Position(entry, "offender", where, f->offender);
    r.Number(entry, "offenderYaw", where, -360, 360, f->offenderYaw, false);
    r.Colour(entry, "offenderColor", where, f->offenderColor, false);
    r.Number(entry, "settleRadius", where, 2, 40, f->settleRadius, false);
    return std::shared_ptr<const JobFields>(f);
  };
  kind.build = BuildComplaint;
  return kind;
}

JobKind StolenCarJobKind() {
  JobKind kind;
  kind.name = "stolenCar";
  kind.defaults = {1, 30, "RECOVER STOLEN ASSETS"};
  kind.parse = [](ContentReader& r, const json& entry, const std::string& where) {
    auto f = std::make_shared<StolenCarFields>();
    Each(r, entry, "cars", where, true, [&](const json& c, const std::string& at) {
      StolenCarFields::Car car;
      // The name is compared only once it has been read, so a missing one is not reported a second
      // time as a wrong one. A new car template must be added to this check as well as registered
      // below.
      if (r.Text(c, "template", at, car.templ) && car.templ != "StolenSedan" && car.templ != "StolenVan")
        r.Fail(ContentReader::Join(at, "template"), "must be \"StolenSedan\" or \"StolenVan\"");
      r.Position(c, "at", at, car.at);
      r.Number(c, "yaw", at, -360, 360, car.yaw, false);
      f->cars.push_back(std::move(car));
    });
    r.Position(entry, "parking", where, f->parking);
    r.Number(entry, "parkingYaw", where, -360, 360, f->parkingYaw, false);
    // Guards are optional: without any, the list stays empty and the builder turns the mission's
    // guard flag off.
    Each(r, entry, "guards", where, false, [&](const json& g, const std::string& at) {
      StolenCarFields::Guard guard;
      r.Position(g, "at", at, guard.at);
      // A minimum of 0 lets a guard have no route at all.
      Points(r, g, "route", at, guard.route, 0);
      f->guards.push_back(std::move(guard));
    });
    return std::shared_ptr<const JobFields>(f);
  };
  kind.build = BuildStolenCar;
  return kind;
}

// The names given here are what the stolen car mission lists, so renaming one means changing the
// parser's check or the shared constant too.
void AddPursuitTemplates(GameRegistry& r) {
  r.AddTemplate("StolenSedan", [](pd::Engine& e) { return StolenCarTemplate(e, "StolenSedan", {0.1f, 0.55f, 0.2f, 1}); });
  r.AddTemplate("StolenVan", [](pd::Engine& e) { return StolenCarTemplate(e, "StolenVan", {0.85f, 0.8f, 0.2f, 1}); });
  r.AddTemplate(kParkingTemplate, [](pd::Engine& e) {
    GameObject* point = e.CreateObject(kParkingTemplate);
    // The trigger is 8 by 10 on the ground and the painted bay 6 by 8, which leaves a margin of 1
    // m on every side. Raised by 2, the 4 m high box starts at ground level.
    point->AddComponent<pd::BoxCollider>(pd::Vector3{8.f, 4.f, 10.f}, pd::Vector3{0, 2.f, 0})->isTrigger = true;
    point->AddComponent<MParkingPoint>();
    Glow(e, point, "bay", pd::ShapeKind::Box, {6.f, 0.05f, 8.f}, {0.2f, 1.f, 0.35f, 1}, {0, 0.05f, 0});
    Glow(e, point, "beam", pd::ShapeKind::Cylinder, {1.f, 30.f, 1.f}, {0.2f, 1.f, 0.35f, 1}, {0, 15.f, 0});
    return point;
  });
  r.AddTemplate(kGuardTemplate, [](pd::Engine& e) {
    GameObject* guard = e.CreateObject(kGuardTemplate);
    guard->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Capsule, pd::Vector3{0.7f, 1.8f, 0.7f}, pd::Color{0.1f, 0.1f, 0.1f, 1})
        ->offset = {0, 0.9f, 0};
    // The template has no route of its own; each guard's route is kept in the mission's
    // guardsPath.
    guard->AddComponent<GuardPatrol>();
    return guard;
  });
}

}  // namespace game
