// Any text as one of the game core's content files (the first byte picks which), read the way the
// game reads it: by building the scenes that use it and playing a few frames. The other files stay
// as the game ships them. Whatever the text, the scene is built (with the problem logged) and the
// game plays on.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"

namespace fs = std::filesystem;

namespace {

struct CoreFile {
  const char* name;
  std::vector<void (*)(pd::Engine&)> builders;  // the scene builders that read it
  std::string shipped;
};

std::vector<CoreFile> g_files = {
    {"intro.json", {game::BuildMainMenuScene}, {}},
    {"mainplay.json", {game::BuildMainPlayCore}, {}},
    {"sounds.json", {game::BuildMainPlayCore}, {}},
    {"message_box_animator.json", {game::BuildMainPlayCore}, {}},
};
fs::path g_dir;

void Write(const fs::path& file, const char* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string tmpl = (fs::temp_directory_path() / "pd-fuzz-content-XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) abort();
  g_dir = tmpl;
  const fs::path shipped = PD_CONTENT_DIR;
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "core") fs::create_directory_symlink(entry.path(), g_dir / entry.path().filename());
  fs::create_directory(g_dir / "core");
  for (const auto& entry : fs::directory_iterator(shipped / "core")) fs::copy_file(entry.path(), g_dir / "core" / entry.path().filename());
  for (CoreFile& f : g_files) {
    std::ifstream in(shipped / "core" / f.name, std::ios::binary);
    f.shipped.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ::setenv("PD_CONTENT_DIR", g_dir.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const CoreFile& chosen = g_files[data[0] % g_files.size()];
  for (const CoreFile& f : g_files) Write(g_dir / "core" / f.name, f.shipped.data(), f.shipped.size());
  Write(g_dir / "core" / chosen.name, reinterpret_cast<const char*>(data + 1), size - 1);

  pd::Engine engine(pd::EngineConfig{.seed = 7});
  game::InstallGame(engine);
  engine.RegisterScene("FuzzCore", [&chosen](pd::Engine& e) {
    for (auto build : chosen.builders) build(e);
  });
  engine.LoadScene("FuzzCore");
  engine.RunFrames(5);
  return 0;
}
