// Test processes share finished navigation meshes through the folder PD_NAVMESH_CACHE names (ctest
// sets one in the build tree), so that not every test that loads the city bakes its mesh again.
// A test about building afresh turns the folder off for its own run.
#include <cstdlib>

#include "platform/navigation/NavigationSystem.h"

namespace {

[[maybe_unused]] const bool kSharedNavMeshCache = [] {
  if (const char* dir = std::getenv("PD_NAVMESH_CACHE"); dir && *dir) pd::NavigationSystem::SetCacheDirectory(dir);
  return true;
}();

}  // namespace
