/*
 * Passes the calls of agents and mesh sources on to the engine's NavigationSystem, which keeps the
 * lists that OnEnable joins and OnDisable leaves.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationSystem.h"

namespace pd {

void NavMeshSource::OnEnable() { NavigationSystem::Of(engine()).AddSource(this); }
void NavMeshSource::OnDisable() {
  // Find gives null where Of would add a system merely to leave it.
  if (NavigationSystem* n = NavigationSystem::Find(engine())) n->RemoveSource(this);
}

void NavMeshAgent::OnEnable() { NavigationSystem::Of(engine()).AddAgent(this); }
void NavMeshAgent::OnDisable() {
  if (NavigationSystem* n = NavigationSystem::Find(engine())) n->RemoveAgent(this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  // A target given while unregistered is dropped; once registered but not yet on the mesh, it is
  // remembered instead.
  if (!registered_) return false;
  return NavigationSystem::Of(engine()).AgentSetDestination(this, target);
}
void NavMeshAgent::SetStopped(bool stopped) {
  if (registered_) NavigationSystem::Of(engine()).AgentStop(this, stopped);
  else isStopped_ = stopped;
}
void NavMeshAgent::ResetPath() {
  if (registered_) NavigationSystem::Of(engine()).AgentResetPath(this);
}
bool NavMeshAgent::Warp(const Vector3& position) {
  if (!registered_) return false;
  return NavigationSystem::Of(engine()).AgentWarp(this, position);
}
// Needs no registration, and leaves the agent's own path as it is.
bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
  return NavigationSystem::Of(engine()).CalculatePath(gameObject()->transform().position(), target, areaMask, path);
}

}  // namespace pd
