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
//   * table `entries(key TEXT PRIMARY KEY, kind INTEGER, value)`, kind 0 = int
//     (value INTEGER), kind 1 = float (value REAL; NaN is stored as NULL);
//   * `PRAGMA application_id` = kApplicationId marks the file as ours and
//     `PRAGMA user_version` = kFormatVersion is the layout version.
//
// Journal: the file runs in write-ahead-log mode (journal_mode=WAL) with
// synchronous=NORMAL. A commit is one append to "record.db-wal"; the main file
// is only rewritten by checkpoints, which SQLite itself keeps crash-safe. If the
// game is killed at any moment the next open replays every committed frame and
// drops a half-written one, so the file is always intact and holds every frame
// whose Commit() returned true. (A power cut, as opposed to a killed process,
// may lose the last few frames, but never leaves half of one.) We do not fsync
// every frame: that would cost far more than a frame's budget on a phone.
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

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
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
  static constexpr int kFormatVersion = 1;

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
  // A write replaces the key's value and kind.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every change since the last successful commit in one transaction.
  // Does no SQL at all when nothing changed. On failure (disk full, file
  // locked by another program, ...) it returns false, adds a notice once per
  // run of failures, keeps every change pending and tries again next time.
  bool Commit();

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

  struct Slot {
    Kind kind = Kind::Int;
    std::int32_t intValue = 0;
    float floatValue = 0.f;
    bool present = false;  // false: deleted, waiting for the commit
    bool dirty = false;    // listed in dirty_
  };
  using Slots = std::map<std::string, Slot, std::less<>>;

  RecordStore() = default;

  bool Prepare();
  void FinalizeStatements();
  void Close();
  void MarkDirty(Slots::iterator it);
  void Write(std::string_view key, Kind kind, std::int32_t i, float f);
  void Notify(std::string_view key, std::string_view value) const;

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
  std::filesystem::path path_;
  std::vector<std::string> notices_;
  WriteObserver observer_;
};

}  // namespace pd
