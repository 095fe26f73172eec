/*
 * Builds the train from objects the city has already placed: the rail points under "TrainLine"
 * become a track, and its stations become distances along that track. A RailFollower then gets the
 * track, the stops and a row of kinematic carriages, the first of them a cab with a drive source.
 * The track must have its points before stations are measured, and the follower is placed only
 * when everything is attached.
 */
#include "scenes/vehicles/TrainLine.h"

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/paths/SplinePath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/vehicle/RailFollower.h"
#include "scenes/vehicles/VehicleContent.h"
#include "vehicles/TrainDriveSource.h"

namespace game {

namespace {

using pd::GameObject;

// The distance along the track nearest to a point (sampled every metre; done once, at build).
float NearestDistance(const pd::CinematicPath& track, const pd::Vector3& p) {
  float best = 0.f, bestSq = -1.f;
  // The result is a whole number of metres. On a track of 100.5 m the samples run from 0 to 100,
  // and of two equally near ones the earlier stays.
  for (float d = 0.f; d <= track.PathLength(); d += 1.f) {
    const float sq = pd::Vector3::SqrDistance(track.PositionAt(d), p);
    if (bestSq < 0.f || sq < bestSq) best = d, bestSq = sq;
  }
  return best;
}

// For looks only: it adds no collider, so the windows and roof do not change the carriage's solid
// shape.
GameObject* Box(pd::Engine& e, GameObject* parent, const char* name, pd::Vector3 size, pd::Vector3 at, pd::Color c) {
  GameObject* go = e.CreateObject(name, parent);
  go->transform().SetLocalPosition(at);
  go->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Box, size, c);
  return go;
}

GameObject* Carriage(pd::Engine& e, GameObject* train, const std::string& name, const TrainSpec& spec, bool cab) {
  constexpr float kWidth = 3.f, kHeight = 3.6f;
  // Leaves a metre between carriages: the default spacing of 13 gives bodies 12 m long.
  const float length = spec.spacing - 1.f;
  GameObject* car = e.CreateObject(name, train);
  auto* rb = car->AddComponent<pd::Rigidbody>();
  // Kinematic, so the carriage goes where it is put and forces do not push it off the rails.
  rb->isKinematic = true;
  rb->useGravity = false;
  // The origin lies at rail height. The centre is raised by 1.8 + 0.5 = 2.3, so the body spans 0.5
  // to 4.1 above it; the drawn box takes the same offset to match.
  car->AddComponent<pd::BoxCollider>(pd::Vector3{kWidth, kHeight, length}, pd::Vector3{0.f, kHeight * 0.5f + 0.5f, 0.f});
  car->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Box, pd::Vector3{kWidth, kHeight, length}, spec.color)->offset =
      {0.f, kHeight * 0.5f + 0.5f, 0.f};
  const pd::Color glass{0.15f, 0.2f, 0.28f, 1};
  Box(e, car, "WindowsL", {0.05f, 0.9f, length - 2.f}, {-kWidth * 0.5f - 0.02f, 2.9f, 0.f}, glass);
  Box(e, car, "WindowsR", {0.05f, 0.9f, length - 2.f}, {kWidth * 0.5f + 0.02f, 2.9f, 0.f}, glass);
  Box(e, car, "Roof", {kWidth - 0.2f, 0.2f, length}, {0.f, kHeight + 0.6f, 0.f}, {0.3f, 0.3f, 0.32f, 1});
  if (cab) {
    Box(e, car, "Windscreen", {kWidth - 0.4f, 1.1f, 0.05f}, {0.f, 2.9f, length * 0.5f + 0.02f}, glass);
    GameObject* seat = e.CreateObject("DriverSeat", car);
    // Forward is +z, so the seat is 1.5 m behind the front: z 4.5 in a body 12 m long.
    seat->transform().SetLocalPosition({0.f, 1.2f, length * 0.5f - 1.5f});
    auto* source = car->AddComponent<TrainDriveSource>();
    source->m_DriverLocation = seat;
  }
  return car;
}

}  // namespace

GameObject* BuildTrainLine(pd::Engine& e, const TrainSpec& spec) {
  GameObject* line = e.Find("TrainLine");
  if (!line) return nullptr;
  pd::Engine::BuildScope scope(e);
  std::vector<pd::Vector3> rails;
  // The order of the children is the order of the track, so the rail points must be listed from
  // one end to the other.
  for (pd::Transform* t : line->transform().children())
    if (t->gameObject()->name.starts_with("RailPoint_")) rails.push_back(t->position());
  if (rails.size() < 2) return nullptr;

  GameObject* trackObj = e.CreateObject("TrainTrack", line);
  auto* track = trackObj->AddComponent<pd::CinematicPath>();
  track->looped = false;
  track->points = rails;
  track->samplesPerSegment = 8;

  GameObject* train = e.CreateObject("Train");
  auto* follower = train->AddComponent<pd::RailFollower>();
  follower->path = track;
  follower->spacing = spec.spacing;
  follower->position = spec.startAt;
  follower->cruiseSpeed = spec.cruiseSpeed;
  follower->stopWait = spec.stopWait;
  for (pd::Transform* t : line->transform().children())
    if (t->gameObject()->name.starts_with("Station_"))
      follower->stops.push_back(NearestDistance(*track, t->position()));
  for (int k = 0; k < spec.carriages; ++k)
    follower->carriages.emplace_back(
        Carriage(e, train, k == 0 ? "TrainCab" : "TrainCoach_" + std::to_string(k), spec, k == 0));
  // The cab is the first carriage. The content reader accepts 1 to 8 carriages, so there is a
  // front one to ask.
  if (auto* cab = follower->carriages.front()->GetComponent<TrainDriveSource>()) cab->train = follower;
  follower->Place();
  return train;
}

}  // namespace game
