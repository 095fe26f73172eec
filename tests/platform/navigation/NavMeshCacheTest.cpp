// Finished meshes kept on disk between runs: written once, loaded by the next run, and built again
// when the file is damaged. Every test keeps its files in a temporary folder of its own.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "tests/EngineFixture.h"

namespace pd::testing {
namespace {

namespace fs = std::filesystem;

// Sets up a small world, a 60 m ground with a building on it, and points the mesh cache at a
// private folder. The cache folder and the meshes held in memory are set through static calls, not
// through the engine, so the constructor sets them and the destructor resets them for whatever
// test runs next in the process.
class NavMeshCacheTest : public EngineTest {
 protected:
  NavMeshCacheTest() {
    static int serial = 0;
    // The process id keeps test processes running side by side apart, and the serial number
    // separates the tests within one process.
    dir_ = fs::temp_directory_path() /
           ("pd-navcache-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::remove_all(dir_);
    NavigationSystem::SetCacheDirectory(dir_);
    NavigationSystem::ClearCache();
    Block("ground", {0, -0.5f, 0}, {60, 1, 60}, NavMesh::WalkableArea);
    Block("building", {0, 5, 0}, {10, 10, 10}, NavMesh::NotWalkableArea);
  }
  ~NavMeshCacheTest() override {
    NavigationSystem::SetCacheDirectory({});
    NavigationSystem::ClearCache();
    std::error_code ec;
    // The overload taking an error code reports a failed removal through ec instead of throwing,
    // which matters because an exception leaving a destructor ends the program.
    fs::remove_all(dir_, ec);
  }
  void Block(const char* name, Vector3 pos, Vector3 size, int area) {
    GameObject* go = Make(name);
    go->transform().SetPosition(pos);
    go->AddComponent<BoxCollider>(size);
    go->AddComponent<NavMeshSource>(area);
  }
  NavigationSystem& Nav() { return *NavigationSystem::Find(engine()); }
  // Builds as a new run of the game would: nothing kept in the process.
  void BuildAfresh() {
    // Only the meshes in memory are dropped and the folder stays as it is. Without this the build
    // could be answered from memory and the file would go untested.
    NavigationSystem::ClearCache();
    ASSERT_TRUE(NavMesh::Build());
  }
  // The name comes from the hash of the last build, so call this after a build; after a build with
  // other settings it names another file.
  fs::path File() { return NavMeshCache(dir_).FileFor(Nav().meshHash()); }

  fs::path dir_;
};

TEST_F(NavMeshCacheTest, TheFirstRunWritesTheMeshAndTheNextLoadsTheSameOne) {
  BuildAfresh();
  EXPECT_FALSE(Nav().lastBuildFromDisk());
  ASSERT_TRUE(fs::exists(File()));
  int polys = Nav().polyCount();
  uint64_t hash = Nav().meshHash();
  // The straight line between these points runs through the building, so a valid path has at least
  // a start, one turn and an end.
  std::vector<Vector3> built = NavMesh::CalculatePathCorners({0, 0, -15}, {0, 0, 15});
  ASSERT_GE(built.size(), 3u) << "round the building";
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path(), File()) << "only the finished file is left, no temporary one";

  BuildAfresh();
  EXPECT_TRUE(Nav().lastBuildFromDisk());
  // A mesh loaded from disk counts as coming from the cache as well, so both flags are expected
  // here.
  EXPECT_TRUE(Nav().lastBuildFromCache());
  EXPECT_EQ(Nav().meshHash(), hash);
  EXPECT_EQ(Nav().polyCount(), polys);
  EXPECT_EQ(NavMesh::CalculatePathCorners({0, 0, -15}, {0, 0, 15}), built);
}

TEST_F(NavMeshCacheTest, OtherSettingsAreAnotherMesh) {
  BuildAfresh();
  fs::path first = File();
  // The radius changes after the first build, so the second must get a new hash and file while the
  // first file stays in place.
  Nav().settings.agentRadius = 0.8f;
  BuildAfresh();
  EXPECT_FALSE(Nav().lastBuildFromDisk());
  EXPECT_NE(File(), first);
  EXPECT_TRUE(fs::exists(first));
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(NavMeshCacheTest, ADamagedFileIsBuiltAgainAndReplaced) {
  using Damage = std::function<void(const fs::path&)>;
  // Reads the whole file, closes it, lets the callback change the bytes, then writes them back
  // over the truncated file.
  auto rewrite = [](const fs::path& f, const std::function<void(std::string&)>& change) {
    std::ifstream in(f, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    change(bytes);
    std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
  };
  const std::pair<const char*, Damage> cases[] = {
      {"empty", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b.clear(); }); }},
      {"cut short", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b.resize(b.size() / 2); }); }},
      {"one byte changed", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b[b.size() / 2] ^= 0x40; }); }},
      {"bytes added", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b += "more"; }); }},
      {"another mesh's file", [&](const fs::path& f) {
         // Whole and checked, but written for a different key.
         NavMeshCache cache(dir_);
         NavMeshData data;
         std::string error;
         // A failed ASSERT inside this lambda leaves only the lambda; the test itself goes on to
         // the build.
         ASSERT_TRUE(cache.Load(Nav().meshHash(), data, error)) << error;
         // Flipping the lowest bit gives a key that surely differs. The file stored under it is
         // then renamed over the expected one, so its contents are whole but belong to the wrong
         // key.
         ASSERT_TRUE(cache.Store(Nav().meshHash() ^ 1, data, error)) << error;
         fs::rename(cache.FileFor(Nav().meshHash() ^ 1), f);
       }},
  };
  BuildAfresh();
  int polys = Nav().polyCount();
  for (const auto& [what, damage] : cases) {
    SCOPED_TRACE(what);
    // File() still names the mesh of the previous build, and the world does not change between
    // cases, so the damage hits the file the next build looks for.
    damage(File());
    // Cleared so that the message found below belongs to this case and not to an earlier one.
    engine().log().Clear();
    BuildAfresh();
    EXPECT_FALSE(Nav().lastBuildFromDisk());
    EXPECT_EQ(Nav().polyCount(), polys);
    EXPECT_TRUE(engine().log().Contains("building it again"));
    BuildAfresh();
    EXPECT_TRUE(Nav().lastBuildFromDisk()) << "the rebuilt mesh was stored again";
  }
}

TEST_F(NavMeshCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheCache) {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  std::ofstream(dir_ / "file") << "x";
  // No folder can be made below a plain file whatever the user's rights, so this fails even for an
  // administrator.
  NavigationSystem::SetCacheDirectory(dir_ / "file" / "navmesh");  // under a plain file
  BuildAfresh();
  EXPECT_TRUE(Nav().hasMesh());
  EXPECT_TRUE(engine().log().Contains("navigation: cannot make"));
}

}  // namespace
}  // namespace pd::testing
