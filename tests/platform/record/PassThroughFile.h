#pragma once

// The common part of the test layers over SQLite's own file system: a
// layer's file starts with this header, the real file's own state follows it,
// and every call the layer does not watch goes straight to the real file.

#include <sqlite3.h>

namespace pd::test {

struct PassThroughFile {
  sqlite3_file base;
  sqlite3_file* real;
};

inline sqlite3_file* RealFile(sqlite3_file* f) { return reinterpret_cast<PassThroughFile*>(f)->real; }

// Methods that hand every call on to the real file; a layer replaces the ones it watches.
inline sqlite3_io_methods PassThroughMethods() {
  sqlite3_io_methods m{};
  m.iVersion = 3;
  m.xClose = [](sqlite3_file* f) { return RealFile(f)->pMethods->xClose(RealFile(f)); };
  m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
    return RealFile(f)->pMethods->xRead(RealFile(f), p, n, at);
  };
  m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    return RealFile(f)->pMethods->xWrite(RealFile(f), p, n, at);
  };
  m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
    return RealFile(f)->pMethods->xTruncate(RealFile(f), size);
  };
  m.xSync = [](sqlite3_file* f, int flags) { return RealFile(f)->pMethods->xSync(RealFile(f), flags); };
  m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
    return RealFile(f)->pMethods->xFileSize(RealFile(f), size);
  };
  m.xLock = [](sqlite3_file* f, int level) { return RealFile(f)->pMethods->xLock(RealFile(f), level); };
  m.xUnlock = [](sqlite3_file* f, int level) { return RealFile(f)->pMethods->xUnlock(RealFile(f), level); };
  m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
    return RealFile(f)->pMethods->xCheckReservedLock(RealFile(f), out);
  };
  m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
    return RealFile(f)->pMethods->xFileControl(RealFile(f), op, arg);
  };
  m.xSectorSize = [](sqlite3_file* f) { return RealFile(f)->pMethods->xSectorSize(RealFile(f)); };
  m.xDeviceCharacteristics = [](sqlite3_file* f) {
    return RealFile(f)->pMethods->xDeviceCharacteristics(RealFile(f));
  };
  m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return RealFile(f)->pMethods->xShmMap(RealFile(f), region, size, extend, out);
  };
  m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
    return RealFile(f)->pMethods->xShmLock(RealFile(f), offset, n, flags);
  };
  m.xShmBarrier = [](sqlite3_file* f) { RealFile(f)->pMethods->xShmBarrier(RealFile(f)); };
  m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
    return RealFile(f)->pMethods->xShmUnmap(RealFile(f), deleteFlag);
  };
  m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return RealFile(f)->pMethods->xFetch(RealFile(f), at, n, out);
  };
  m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
    return RealFile(f)->pMethods->xUnfetch(RealFile(f), at, p);
  };
  return m;
}

}  // namespace pd::test
