#pragma once
// Finished navigation meshes kept on disk, one file per input: the file is named by the key (the
// hash of the build input and settings), written to a temporary file and renamed into place, and
// checked on load (its header, key, sizes and a checksum over everything). A damaged or foreign
// file loads as nothing, and the caller builds afresh and stores it again.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/navigation/NavMeshData.h"

namespace pd {

class NavMeshCache {
 public:
  explicit NavMeshCache(std::filesystem::path directory) : directory_(std::move(directory)) {}

  // The user's cache folder for the game: $XDG_CACHE_HOME/police-duty/navmesh, else
  // ~/.cache/police-duty/navmesh.
  static std::filesystem::path DefaultDirectory();

  std::filesystem::path FileFor(uint64_t key) const;
  // The stored mesh of this key; false when there is none or it is damaged (`error` says which).
  bool Load(uint64_t key, NavMeshData& out, std::string& error) const;
  // Writes the mesh atomically; false with `error` when the folder or file cannot be written.
  bool Store(uint64_t key, const NavMeshData& mesh, std::string& error) const;

 private:
  std::filesystem::path directory_;
};

}  // namespace pd
