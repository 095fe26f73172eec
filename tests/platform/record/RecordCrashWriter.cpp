// record_crash_writer FILE [DIE_AT_WRITE]
// record_crash_writer FILE --power-cut OPERATION SEED [no-rule]
//
// Plays frames into the record at FILE until it is killed: each frame writes
// the keys of RecordCrashFrame.h, commits, and only then prints the frame's
// number on its own line. It continues from the frame the file already holds,
// so repeated runs keep extending one record.
//
// With DIE_AT_WRITE = N the writer kills itself with SIGKILL just before the
// N-th write (or truncate) SQLite makes to any of the record's files - the
// database, its log or its journal - counted from start-up. That lands a kill
// between any two disk writes of a commit or a checkpoint, which a kill from
// outside at a random time would hit only by luck.
//
// With --power-cut the writer runs on PowerCutVfs and cuts the power at the
// given file operation. It then keeps the game's sync rule with a short
// interval (0-5 ms, from SEED) and asks for a sync at once on some frames, as
// the game does after a passed job ("no-rule" leaves syncing to SQLite, as
// the record did before it had its rule). A frame's line carries " s" when, after
// its commit, every write to the log was synced, and " r" when it asked for a
// sync at once.

#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "PassThroughFile.h"
#include "PowerCutVfs.h"
#include "RecordCrashFrame.h"
#include "platform/record/RecordStore.h"

namespace {

sqlite3_vfs* g_real = nullptr;
long g_writesLeft = 0;  // 0: never die

void BeforeWrite() {
  if (g_writesLeft > 0 && --g_writesLeft == 0) ::raise(SIGKILL);
}

using pd::test::PassThroughFile;
using pd::test::RealFile;

int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  BeforeWrite();
  return RealFile(f)->pMethods->xWrite(RealFile(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  BeforeWrite();
  return RealFile(f)->pMethods->xTruncate(RealFile(f), size);
}
const sqlite3_io_methods kCountingMethods = [] {
  sqlite3_io_methods m = pd::test::PassThroughMethods();
  m.xWrite = Write;
  m.xTruncate = Truncate;
  return m;
}();

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<PassThroughFile*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
  file->base.pMethods = file->real->pMethods != nullptr ? &kCountingMethods : nullptr;
  return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_real->xFullPathname(g_real, name, n, out);
}

sqlite3_vfs g_counting;

void InstallCountingLayer(long dieAtWrite) {
  sqlite3_initialize();
  g_real = sqlite3_vfs_find(nullptr);
  g_counting = *g_real;
  g_counting.pNext = nullptr;
  g_counting.zName = "record-crash-counting";
  g_counting.szOsFile = static_cast<int>(sizeof(PassThroughFile)) + g_real->szOsFile;
  g_counting.xOpen = Open;
  g_counting.xDelete = Delete;
  g_counting.xAccess = Access;
  g_counting.xFullPathname = FullPathname;
  g_writesLeft = dieAtWrite;
  sqlite3_vfs_register(&g_counting, 1);
}

}  // namespace

int main(int argc, char** argv) {
  const bool powerCut = (argc == 5 || argc == 6) && std::strcmp(argv[2], "--power-cut") == 0;
  // "no-rule": SQLite's own syncs only, as the record had before its sync rule.
  const bool rule = !(argc == 6 && std::strcmp(argv[5], "no-rule") == 0);
  if (argc != 2 && argc != 3 && !powerCut) {
    std::fprintf(stderr, "usage: record_crash_writer FILE [DIE_AT_WRITE]\n"
                         "       record_crash_writer FILE --power-cut OPERATION SEED [no-rule]\n");
    return 64;
  }
  std::mt19937_64 rng(powerCut ? std::strtoull(argv[4], nullptr, 10) : 0);
  if (powerCut)
    pd::test::PowerCutVfs::Install(std::strtol(argv[3], nullptr, 10), rng());
  else if (argc == 3)
    InstallCountingLayer(std::strtol(argv[2], nullptr, 10));

  auto record = pd::RecordStore::OpenFile(argv[1]);
  if (!record->persistent() || !record->notices().empty()) {
    for (const std::string& notice : record->notices()) std::fprintf(stderr, "%s\n", notice.c_str());
    return 2;
  }
  if (powerCut) record->SetSyncInterval(rule ? std::chrono::microseconds(rng() % 5000) : std::chrono::hours(1));
  for (int f = record->GetInt("frame", -1) + 1;; ++f) {
    pd::test::WriteCrashFrame(*record, f);
    const bool save = powerCut && rule && rng() % 50 == 0;
    if (save) record->RequestSync();
    if (!record->Commit()) {
      std::fprintf(stderr, "commit of frame %d failed\n", f);
      return 3;
    }
    const bool synced = powerCut && pd::test::PowerCutVfs::logSynced();
    std::printf("%d%s%s\n", f, synced ? " s" : "", save ? " r" : "");
    std::fflush(stdout);
  }
}
