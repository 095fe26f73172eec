/*
 * Each physics step compares the distance to the suspect with the close limit and touches the AI
 * driver only when its mode has to change.
 */
#include "scenes/police/PursuitDriver.h"

#include "platform/core/Engine.h"
#include "platform/vehicle/CarAIController.h"

namespace game {

void PursuitDriver::FixedUpdate() {
  pd::GameObject* suspect = target.get();
  pd::CarAIController* driver = ai.get();
  if (!suspect || !driver) return;
  auto* route = suspect->GetComponent<pd::CarAIController>();
  float d2 = (suspect->transform().position() - transform()->position()).sqrMagnitude();
  // A suspect without an AI driver has no route to copy, so it counts as close at any distance.
  bool close = d2 < kCloseMetres * kCloseMetres || !route;
  using Mode = pd::CarAIController::Mode;
  if (close && driver->mode != Mode::ChaseTarget) {
    driver->SetTarget(suspect, Mode::ChaseTarget);
  } else if (!close && driver->mode != Mode::FollowWaypoints) {
    driver->mode = Mode::FollowWaypoints;
    driver->loop = false;
    driver->waypoints = route->waypoints;
    driver->RestartRoute();
    // Set after the restart, so the officer joins at the suspect's current waypoint.
    driver->currentWaypoint = route->currentWaypoint;
  }
}

}  // namespace game
