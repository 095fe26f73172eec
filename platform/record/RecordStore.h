#pragma once

// The store behind the player's record: integers and floats under text keys,
// kept in one SQLite file in the user's data directory (or in memory).
//
// Reads and writes go to an in-memory copy, so a write is visible to the next
// read at once. Commit() - called by the engine once at the end of every frame -
// writes every change made since the previous commit in ONE transaction, so a
// frame's writes (a mission's reward, its progress key, its counters) land on
// disk together or not at all.
//
// On disk:
//   * table `entries(key TEXT PRIMARY KEY, kind INTEGER, value, sum INTEGER,
//     prevKind, prevValue, prevSum)`, kind 0 = int (value INTEGER), kind 1 =
//     float (value REAL; NaN is stored as NULL); the prev columns are NULL for
//     a key written once. Layout 1 files (without the sums) are upgraded when
//     opened;
//   * `PRAGMA application_id` = kApplicationId marks the file as ours and
//     `PRAGMA user_version` = kFormatVersion is the layout version.
//
// Journal and durability: the file runs in write-ahead-log mode
// (journal_mode=WAL) with synchronous=NORMAL. A commit is one append to
// "record.db-wal"; the main file is only rewritten by checkpoints, which SQLite
// itself keeps crash-safe. If the game is killed at any moment the next open
// replays every committed frame and drops a half-written one, so the file is
// always intact and holds every frame whose Commit() returned true.
//
// A power cut is harsher: what the system has not yet written to the disk is
// lost, in any order. SQLite on its own syncs the log only at checkpoints, so a
// power cut could take the last thousand pages of play. The rule the game
// keeps instead: every frame commits (cheap, no sync), and the log is synced
//   * at once when a commit follows RequestSync() - a passed job, a purchase,
//     an unlock, a settings save: PlayerRecord::Save() asks for it;
//   * otherwise at the end of the first frame that finds unsynced commits at
//     least syncInterval (1 s) old, whether or not that frame wrote anything.
// So a power cut loses at most the last second of play and never a save the
// game asked for, and a frame pays for a sync at most once a second.
//
// Damage inside a value: every row carries a checksum of its key, kind and
// value, and the value it held before its last change with that value's
// checksum. A row whose value no longer matches its checksum reads as that
// previous value when it still matches, else as missing; either way the player
// is told (one sentence in notices()) and the repaired row is written back at
// the next commit.
//
// Opening never fails and never throws. A file we cannot use is handled like
// this, and each case adds one sentence for the player to notices():
//   * not SQLite at all, truncated, or failing `PRAGMA quick_check`: damaged,
//     renamed aside to "<file>.damaged-N";
//   * a sound SQLite file that is not ours: renamed aside to "<file>.foreign-N";
//   * ours but written by a newer layout: renamed aside to "<file>.newer-N";
//   * N counts up from 1 and never reuses a name that exists, so an earlier
//     set-aside copy is never overwritten. Its "-wal"/"-journal" companions move
//     along with it (so the copy stays whole and cannot leak into the fresh file);
//   * a location we cannot write (directory cannot be created, read-only
//     directory or file, something other than a file at the path, or a file
//     that cannot be set aside): the game keeps running in memory. If the old
//     record could still be read, its values are loaded, so the player keeps
//     their progress for this session; nothing is saved.
// An empty (zero-byte) file is treated as a fresh record, without a notice.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pd {

class RecordStore {
 public:
  // 'PDrc': marks a record file as belonging to this game.
  static constexpr std::int32_t kApplicationId = 0x50447263;
  // Layout of the `entries` table; a file with a higher number is set aside.
  static constexpr int kFormatVersion = 2;

  // A record that lives only as long as this object (tests, fallback).
  static std::unique_ptr<RecordStore> OpenInMemory();
  // Opens, creating if needed (parent directories too), the record file.
  static std::unique_ptr<RecordStore> OpenFile(const std::filesystem::path& file);
  // $XDG_DATA_HOME/police-duty/record.db when XDG_DATA_HOME is an absolute
  // path, else $HOME/.local/share/police-duty/record.db (home from the
  // password database when HOME is unset).
  static std::filesystem::path DefaultPath(std::string_view appFolder);

  RecordStore(const RecordStore&) = delete;
  RecordStore& operator=(const RecordStore&) = delete;
  // Commits pending writes, then closes the file.
  ~RecordStore();

  // A missing key, or a key that holds the other kind, reads the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  // The key's value when it holds that kind, else nothing (every int, INT_MIN too, is a value).
  std::optional<int> FindInt(std::string_view key) const;
  std::optional<float> FindFloat(std::string_view key) const;
  // A write replaces the key's value and kind.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  // Every key with its value, in key order: isFloat tells which of the two it holds.
  void ForEach(const std::function<void(std::string_view key, bool isFloat, int i, float f)>& visit) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every change since the last successful commit in one transaction.
  // Does no SQL at all when nothing changed. On failure (disk full, file
  // locked by another program, ...) it returns false, adds a notice once per
  // run of failures, keeps every change pending and tries again next time.
  bool Commit();

  // The next commit syncs the file at once (see the durability rule above).
  void RequestSync() { syncRequested_ = true; }
  // Longest time commits may stay unsynced; zero syncs every commit.
  void SetSyncInterval(std::chrono::steady_clock::duration interval) { syncInterval_ = interval; }
  // How many times the file was synced by the rule, for tests and benchmarks.
  std::uint64_t syncCount() const { return syncCount_; }

  // True when writes reach a file; false in memory and in the fallback.
  bool persistent() const { return persistent_; }
  // Sentences for the player, oldest first.
  const std::vector<std::string>& notices() const { return notices_; }

  // Called after every SetInt/SetFloat/DeleteKey with the key and the value
  // as text ("42", "1.5", "2.0" - floats always show a point or exponent),
  // or "deleted". DeleteAll reports each key it removed as "deleted".
  using WriteObserver = std::function<void(std::string_view key, std::string_view value)>;
  void SetWriteObserver(WriteObserver observer);

 private:
  enum class Kind : std::uint8_t { Int = 0, Float = 1 };

  // A key's value as the game sees it, and as the file holds it.
  struct Value {
    Kind kind = Kind::Int;
    std::int32_t intValue = 0;
    float floatValue = 0.f;
    bool present = false;
  };
  struct Slot {
    Kind kind = Kind::Int;
    std::int32_t intValue = 0;
    float floatValue = 0.f;
    bool present = false;  // false: deleted, waiting for the commit
    bool dirty = false;    // listed in dirty_
    Value stored;          // the last committed value: the next write's "previous"
  };
  using Slots = std::map<std::string, Slot, std::less<>>;

  RecordStore() = default;

  bool Prepare();
  void FinalizeStatements();
  void Close();
  void MarkDirty(Slots::iterator it);
  void Write(std::string_view key, Kind kind, std::int32_t i, float f);
  void Notify(std::string_view key, std::string_view value) const;
  void SyncIfDue();

  friend class RecordOpener;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;

  Slots slots_;
  std::vector<Slots::value_type*> dirty_;  // map nodes do not move
  bool clearAll_ = false;                  // DeleteAll since the last commit
  bool failing_ = false;                   // last commit failed
  bool persistent_ = false;
  bool wal_ = false;  // the file runs in write-ahead-log mode
  bool syncRequested_ = false;
  bool unsynced_ = false;  // commits since the last sync
  std::chrono::steady_clock::time_point firstUnsynced_{};
  std::chrono::steady_clock::duration syncInterval_ = std::chrono::seconds(1);
  std::uint64_t syncCount_ = 0;
  std::filesystem::path path_;
  std::vector<std::string> notices_;
  WriteObserver observer_;
};

}  // namespace pd
