/*
 * Store lays a mesh out as one byte buffer and Load reads it back field by field, so the two must
 * keep the same order and types. The layout is magic, version, key, grid fields, tile count, then
 * each tile's length and bytes, with a checksum of all that at the end. Load verifies the checksum
 * before it parses anything. Numbers are written as they lie in memory, in the machine's own byte
 * order.
 */
#include "platform/navigation/NavMeshCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace pd {
namespace fs = std::filesystem;

namespace {

constexpr uint32_t kMagic = 0x4d4e4450;  // "PDNM" read as little-endian bytes
// Load refuses any other value, so a change of the layout needs a new number here.
constexpr uint32_t kVersion = 1;
constexpr size_t kMaxFileBytes = size_t{512} << 20;

uint64_t Checksum(const unsigned char* p, size_t n) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

struct Writer {
  std::vector<unsigned char> bytes;
  template <typename T>
  void Put(const T& v) {
    // Copies the object's raw memory, so T must be plain data without pointers; origin goes in
    // whole as a float[3], 12 bytes.
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof(T));
  }
};

struct Reader {
  const unsigned char* p;
  size_t left;
  template <typename T>
  bool Get(T& v) {
    // Checked before the copy, so p never passes the end, and a failed read leaves v unchanged.
    if (left < sizeof(T)) return false;
    std::memcpy(&v, p, sizeof(T));
    p += sizeof(T);
    left -= sizeof(T);
    return true;
  }
};

}  // namespace

fs::path NavMeshCache::DefaultDirectory() {
  fs::path base;
  // A relative XDG_CACHE_HOME is ignored and HOME is tried next.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".cache";
  } else {
    // NavigationSystem::Build takes an empty cache directory to mean that no disk cache is used.
    return {};
  }
  return base / "police-duty" / "navmesh";
}

fs::path NavMeshCache::FileFor(uint64_t key) const {
  // The name takes 28 characters and a null: 8 for the prefix, 16 digits, 4 for the extension.
  char name[40];
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  return directory_ / name;
}

bool NavMeshCache::Load(uint64_t key, NavMeshData& out, std::string& error) const {
  fs::path file = FileFor(key);
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    error = "no cached mesh";
    return false;
  }
  auto size = fs::file_size(file, ec);
  // Tested before the buffer is allocated, so an oversized file costs no memory.
  if (ec || size > kMaxFileBytes) {
    error = "cached mesh " + file.string() + " is unreadable or too large";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = "cached mesh " + file.string() + " cannot be read";
    return false;
  }
  auto damaged = [&](const char* why) {
    error = "cached mesh " + file.string() + " is damaged (" + why + ")";
    return false;
  };
  if (bytes.size() < sizeof(uint64_t)) return damaged("too short");
  size_t body = bytes.size() - sizeof(uint64_t);
  uint64_t sum = 0;
  std::memcpy(&sum, bytes.data() + body, sizeof sum);
  if (sum != Checksum(bytes.data(), body)) return damaged("checksum");

  Reader r{bytes.data(), body};
  uint32_t magic = 0, version = 0, tileCount = 0;
  uint64_t storedKey = 0;
  NavMeshData m;
  if (!r.Get(magic) || !r.Get(version) || !r.Get(storedKey)) return damaged("header");
  if (magic != kMagic || version != kVersion) return damaged("format");
  // Catches a file that is whole but was stored for another input, such as a renamed one.
  if (storedKey != key) return damaged("key");
  if (!r.Get(m.origin) || !r.Get(m.tileWidth) || !r.Get(m.tileHeight) || !r.Get(m.maxTiles) || !r.Get(m.maxPolys) ||
      !r.Get(m.polys) || !r.Get(tileCount))
    return damaged("header");
  // Written as !(x > 0) so that NaN is refused too. The tile count is bounded before the resize:
  // with maxTiles 16, a count of 17 fails here.
  if (!(m.tileWidth > 0) || !(m.tileHeight > 0) || m.maxTiles <= 0 || m.maxPolys <= 0 || m.polys < 0 ||
      tileCount > static_cast<uint32_t>(m.maxTiles))
    return damaged("grid");
  m.tiles.resize(tileCount);
  for (auto& tile : m.tiles) {
    uint32_t n = 0;
    if (!r.Get(n) || n == 0 || n > r.left) return damaged("tile size");
    tile.assign(r.p, r.p + n);
    r.p += n;
    r.left -= n;
  }
  if (r.left != 0) return damaged("trailing bytes");
  // Assigned only once everything has passed, so a failed Load leaves out untouched.
  out = std::move(m);
  return true;
}

bool NavMeshCache::Store(uint64_t key, const NavMeshData& m, std::string& error) const {
  std::error_code ec;
  fs::create_directories(directory_, ec);
  if (ec) {
    error = "cannot make " + directory_.string() + ": " + ec.message();
    return false;
  }
  Writer w;
  w.Put(kMagic);
  w.Put(kVersion);
  w.Put(key);
  w.Put(m.origin);
  w.Put(m.tileWidth);
  w.Put(m.tileHeight);
  w.Put(m.maxTiles);
  w.Put(m.maxPolys);
  w.Put(m.polys);
  w.Put(static_cast<uint32_t>(m.tiles.size()));
  for (const auto& tile : m.tiles) {
    w.Put(static_cast<uint32_t>(tile.size()));
    w.bytes.insert(w.bytes.end(), tile.begin(), tile.end());
  }
  // The sum is computed before Put appends it, so it covers everything ahead of itself, as Load
  // expects.
  w.Put(Checksum(w.bytes.data(), w.bytes.size()));

  // Written beside its final name and renamed over it: a reader sees the old file or the new one.
  fs::path file = FileFor(key);
  fs::path temp = file;
  // The process id keeps two processes storing the same key from writing into one temporary file.
  temp += ".tmp" + std::to_string(::getpid());
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    error = "cannot write " + temp.string();
    return false;
  }
  bool ok = std::fwrite(w.bytes.data(), 1, w.bytes.size(), f) == w.bytes.size();
  // Each call stands left of "&& ok", so it runs even after an earlier failure and the file is
  // closed in every case. The fsync comes before the rename so that the final name does not go to
  // data still unwritten.
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(::fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) {
    fs::rename(temp, file, ec);
    ok = !ec;
  }
  if (!ok) {
    // The outcome of this removal is not looked at; the failure reported is that of the write.
    fs::remove(temp, ec);
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace pd
