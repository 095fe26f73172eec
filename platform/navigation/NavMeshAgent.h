#pragma once
// Walks its object over the navigation mesh to a destination, among the other agents (Detour's
// crowd, stepped in the fixed phase). The agent writes its transform; if game code moves the
// transform, the agent is warped there. A destination off the mesh or out of reach makes the agent
// go to the nearest reachable point and report PathPartial; one with no mesh near it fails.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/navigation/NavMesh.h"

namespace pd {

class NavigationSystem;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  float angularSpeed = 120.f;  // degrees per second
  float acceleration = 8.f;
  float stoppingDistance = 0.f;
  float radius = 0.5f;
  float height = 2.f;
  float baseOffset = 0.f;      // the transform sits this far above the mesh
  int areaMask = NavMesh::AllAreas;
  // How carefully the agent steers round the others near it: kNoAvoidance, or low to high
  // quality; a lower one tries fewer velocities each step and costs a fraction of the highest.
  // Below good quality he also follows his path's corners as planned, without shortcuts.
  enum AvoidanceQuality { kNoAvoidance = 0, kLowQuality, kMediumQuality, kGoodQuality, kHighQuality };
  int avoidanceQuality = kHighQuality;
  bool updatePosition = true;
  bool updateRotation = true;

  bool SetDestination(const Vector3& target);
  Vector3 destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }
  // Along the path still to walk (straight distance once arrived).
  float remainingDistance() const { return remainingDistance_; }
  NavMeshPathStatus pathStatus() const { return pathStatus_; }
  bool isStopped() const { return isStopped_; }
  void SetStopped(bool stopped);
  void Stop() { SetStopped(true); }
  void Resume() { SetStopped(false); }
  void ResetPath();
  // Puts the agent on the mesh at (the nearest point to) position; drops the path.
  bool Warp(const Vector3& position);
  Vector3 velocity() const { return velocity_; }
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  // The point the agent heads for now (the next corner).
  Vector3 steeringTarget() const { return steeringTarget_; }
  bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  int crowdIndex_ = -1;
  bool registered_ = false;
  bool hasPath_ = false;
  bool wantsDestination_ = false;  // set before the agent was on the mesh
  bool isStopped_ = false;
  bool warpPending_ = false;
  Vector3 destination_;
  Vector3 pathEnd_;
  unsigned int targetRef_ = 0;
  float remainingDistance_ = 0;
  NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
  Vector3 velocity_;
  Vector3 steeringTarget_;
  Vector3 written_;
  bool hasWritten_ = false;
  float appliedSpeed_ = -1, appliedAccel_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
  int appliedMask_ = 0;
  int appliedFar_ = 0;  // whether its parameters are the far ones
  int appliedQuality_ = kHighQuality;
};

}  // namespace pd
