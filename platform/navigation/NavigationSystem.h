#pragma once
// Navigation of one engine run: builds the mesh from the NavMeshSources when a scene has loaded,
// answers path questions and moves the agents' crowd in the fixed phase. Made on demand by the
// first source or agent; game code uses NavMesh and NavMeshAgent.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavMesh.h"

class dtCrowd;

namespace pd {

class Engine;
class GameObject;
class NavMeshAgent;
class NavMeshSource;

class NavigationSystem : public EngineSystem {
 public:
  NavigationSystem();
  ~NavigationSystem() override;
  static NavigationSystem& Of(Engine& engine);
  static NavigationSystem* Find(Engine& engine);

  void FixedStep(Engine& engine, double dt) override;
  void SceneLoaded(Engine& engine, const std::string& scene) override;

  NavMeshBuildSettings settings;
  int maxAgents = 512;
  // Agents farther than farDistance from the focus (the officer, when the game sets it) walk
  // without avoiding each other or shortening their paths by sight, which costs a fraction of it.
  Ref<GameObject> focus;
  float farDistance = 60.f;
  // With a focus, the far agents move in one crowd step of this many fixed steps' time, on every
  // farStepEvery-th step; the near ones move every step.
  int farStepEvery = 4;

  bool Build(Engine& engine);
  bool hasMesh() const;
  // Builds first when the sources changed; whether a mesh exists.
  bool Ready();
  void MarkDirty() { dirty_ = true; }
  uint64_t meshHash() const;
  int tileCount() const;
  int polyCount() const;
  // Whether the last build reused a finished mesh (kept by this process or loaded from disk),
  // and whether it came from disk.
  bool lastBuildFromCache() const;
  bool lastBuildFromDisk() const;
  // Drops every cached mesh of this process (benchmarks time fresh builds with it); the files on
  // disk stay.
  static void ClearCache();
  // Where finished meshes are kept between runs (NavMeshCache); empty, as by default, keeps them
  // only in this process. The game points it at the user's cache folder, tests at a temporary one.
  static void SetCacheDirectory(const std::filesystem::path& dir);
  static std::filesystem::path cacheDirectory();

  bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
  bool SamplePosition(const Vector3& p, NavMeshHit& hit, float maxDistance, int areaMask);
  void SetAreaCost(int area, float cost);
  float GetAreaCost(int area) const;

  // --- used by the components ----------------------------------------------------------------
  void AddSource(NavMeshSource*) { dirty_ = true; }
  void RemoveSource(NavMeshSource*) { dirty_ = true; }
  void AddAgent(NavMeshAgent* a);
  void RemoveAgent(NavMeshAgent* a);
  bool AgentSetDestination(NavMeshAgent* a, const Vector3& target);
  void AgentStop(NavMeshAgent* a, bool stopped);
  void AgentResetPath(NavMeshAgent* a);
  bool AgentWarp(NavMeshAgent* a, const Vector3& p);
  int agentCount() const { return static_cast<int>(agents_.size()); }

  struct Impl;

 private:
  void EnsureMesh(Engine& engine);
  // One crowd update of the near agents, or of the far ones.
  void UpdateGroup(dtCrowd* crowd, double dt, bool far);
  std::unique_ptr<Impl> impl_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshAgent*> stepAgents_;
  static constexpr size_t kAgentsReserved = 256;
  std::vector<int> parked_;  // scratch: crowd slots set aside for one crowd update
  int fixedSteps_ = 0;
  double farTime_ = 0;
  bool dirty_ = false;
  Engine* engine_ = nullptr;
};

}  // namespace pd
