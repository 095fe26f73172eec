/*
 * Keeps a shadow copy of each named file SQLite opens and, at a chosen operation, rewrites the
 * files on disk from it and kills the process. Open starts a file's record, Write and Truncate
 * queue changes in it before passing them on, and Sync folds the queue into the synced image. Each
 * of those three calls Count first, which runs Cut when the number is reached. The records live in
 * one map shared by all open files, which Install must create before anything else here runs.
 */
#include "PowerCutVfs.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "PassThroughFile.h"

namespace pd::test {

namespace {

// One write (or, with truncate set, a truncation to `offset` bytes).
struct Operation {
  sqlite3_int64 offset = 0;
  std::string bytes;
  bool truncate = false;
};

// What a file would hold after a cut: the synced image and what came since.
struct Tracked {
  std::string synced;
  std::vector<Operation> pending;
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_layer;
long g_cutAt = 0;
long g_operations = 0;
// Cut draws from this while walking the map in path order, so the same seed and the same
// operations leave the same files.
std::mt19937_64 g_rng;
std::map<std::string, Tracked>* g_files = nullptr;

struct LayerFile {
  PassThroughFile file;  // first, so the layer's file is also a pass-through one
  Tracked* tracked;  // null for files without a name
  bool isLog;
};

LayerFile* Layer(sqlite3_file* f) { return reinterpret_cast<LayerFile*>(f); }

// A write past the end fills the gap with zeros: 2 bytes at offset 10 of a 4-byte image give 12
// bytes, with 4 to 9 zero. A write inside the image leaves its length alone.
void Apply(std::string& image, const Operation& op) {
  const auto at = static_cast<std::size_t>(op.offset);
  if (op.truncate) {
    image.resize(at);
    return;
  }
  if (image.size() < at + op.bytes.size()) image.resize(at + op.bytes.size());
  std::memcpy(image.data() + at, op.bytes.data(), op.bytes.size());
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

[[noreturn]] void Cut() {
  for (auto& [path, file] : *g_files) {
    std::string image = file.synced;
    const std::size_t n = file.pending.size();
    switch (g_rng() % 4) {
      case 0:  // nothing since the sync reached the disk
        break;
      case 1:  // everything did
        for (const Operation& op : file.pending) Apply(image, op);
        break;
      case 2: {  // the first few did
        // The modulus is n + 1 so that keeping everything is possible too: 3 pending operations
        // give 0, 1, 2 or 3.
        const std::size_t keep = n == 0 ? 0 : g_rng() % (n + 1);
        for (std::size_t i = 0; i < keep; ++i) Apply(image, file.pending[i]);
        break;
      }
      default:  // any of them did, out of order
        for (const Operation& op : file.pending)
          if (g_rng() % 2 == 0) Apply(image, op);
        break;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      std::size_t done = 0;
      // write may take fewer bytes than asked, so the loop goes on from where it stopped.
      while (done < image.size()) {
        const ssize_t w = ::write(fd, image.data() + done, image.size() - done);
        if (w <= 0) break;
        done += static_cast<std::size_t>(w);
      }
      ::close(fd);
    }
    // The index is named after the database, so log and journal paths have none of their own to
    // remove.
    if (!EndsWith(path, "-wal") && !EndsWith(path, "-journal")) ::unlink((path + "-shm").c_str());
  }
  ::raise(SIGKILL);
  ::_exit(137);
}

// Runs before the operation is recorded: with a cut at 3, two operations can survive and the third
// never happens, even if it is a sync.
void Count() {
  if (g_cutAt > 0 && ++g_operations == g_cutAt) Cut();
}

int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  Count();
  if (Tracked* t = Layer(f)->tracked)
    t->pending.push_back({at, std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)), false});
  return RealFile(f)->pMethods->xWrite(RealFile(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  Count();
  if (Tracked* t = Layer(f)->tracked) t->pending.push_back({size, {}, true});
  return RealFile(f)->pMethods->xTruncate(RealFile(f), size);
}
int Sync(sqlite3_file* f, int) {
  Count();
  if (Tracked* t = Layer(f)->tracked) {
    for (const Operation& op : t->pending) Apply(t->synced, op);
    t->pending.clear();
  }
  return SQLITE_OK;  // the layer's record is the disk; no need to wait for the real one
}
// No memory-mapped reads: every page goes through Read.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  return SQLITE_OK;
}
// Fetch hands out no mapping, so there is nothing to release.
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

const sqlite3_io_methods kMethods = [] {
  sqlite3_io_methods m = PassThroughMethods();
  m.xWrite = Write;
  m.xTruncate = Truncate;
  m.xSync = Sync;
  m.xFetch = Fetch;
  m.xUnfetch = Unfetch;
  return m;
}();

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = Layer(f);
  // The real file's state sits right behind the layer's, in the room Install reserves through
  // szOsFile.
  file->file.real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->tracked = nullptr;
  file->isLog = (flags & SQLITE_OPEN_WAL) != 0;
  const int rc = g_real->xOpen(g_real, name, file->file.real, flags, outFlags);
  // SQLite calls xClose after a failed open if pMethods is set, so this follows what the real open
  // left.
  file->file.base.pMethods = file->file.real->pMethods != nullptr ? &kMethods : nullptr;
  if (rc == SQLITE_OK && name != nullptr) {
    // Reopening a path finds its old record, so unsynced operations outlive a close. Map entries
    // don't move on insertion, which keeps the pointers held by open files good.
    auto [it, added] = g_files->try_emplace(name);
    if (added) {
      // What is there at start-up is on the disk.
      std::ifstream in(name, std::ios::binary);
      it->second.synced.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    file->tracked = &it->second;
  }
  return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  // With its record gone, a deleted file is not written back by a cut.
  g_files->erase(name);
  return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_real->xFullPathname(g_real, name, n, out);
}

}  // namespace

void PowerCutVfs::Install(long cutAtOperation, std::uint64_t seed) {
  sqlite3_initialize();
  g_files = new std::map<std::string, Tracked>();
  // Must come before the layer is registered as default, or the lookup would return the layer and
  // its calls would forward to themselves. For the same reason Install may run once per process.
  g_real = sqlite3_vfs_find(nullptr);
  g_layer = *g_real;
  g_layer.pNext = nullptr;
  g_layer.zName = "record-power-cut";
  g_layer.szOsFile = static_cast<int>(sizeof(LayerFile)) + g_real->szOsFile;
  g_layer.xOpen = Open;
  g_layer.xDelete = Delete;
  g_layer.xAccess = Access;
  g_layer.xFullPathname = FullPathname;
  g_cutAt = cutAtOperation;
  g_rng.seed(seed);
  sqlite3_vfs_register(&g_layer, 1);
}

bool PowerCutVfs::logSynced() {
  for (const auto& [path, file] : *g_files)
    if (EndsWith(path, "-wal") && !file.pending.empty()) return false;
  return true;
}

}  // namespace pd::test
