#pragma once

// A layer over SQLite's own file system that can cut the power.
//
// It passes every call through, so the process sees its writes as usual, and
// remembers for each file what it held at its last sync and every write and
// truncate made since. Syncs are not passed on: the layer's own record of them
// is what a cut honours. At the cut, chosen by the count of file operations
// (write, truncate or sync, from start-up), each file is put back to its
// content at the last sync with none, all, a leading run, or a random choice
// (in any order) of the operations since applied on top, the shared-memory
// index is removed as a reboot would leave it useless, and the process kills
// itself with SIGKILL.

#include <cstdint>

namespace pd::test {

class PowerCutVfs {
 public:
  // Registers the layer as the default file system. cutAtOperation = 0 never
  // cuts; `seed` picks which unsynced operations survive.
  static void Install(long cutAtOperation, std::uint64_t seed);
  // True when every write to the record's log has been synced, so that a
  // cut now would keep every commit made so far.
  static bool logSynced();
};

}  // namespace pd::test
