#include "platform/record/RecordStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

// The file marks, as literals so that the pragmas that write them are fixed SQL.
#define PD_RECORD_APP_ID 1346663011
#define PD_RECORD_FORMAT 2
#define PD_RECORD_STR2(x) #x
#define PD_RECORD_STR(x) PD_RECORD_STR2(x)

namespace pd {

static_assert(PD_RECORD_APP_ID == RecordStore::kApplicationId);
static_assert(PD_RECORD_FORMAT == RecordStore::kFormatVersion);

namespace {

constexpr const char* kCreateSchema[] = {
    "BEGIN IMMEDIATE",
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, sum INTEGER,"
    " prevKind INTEGER, prevValue, prevSum INTEGER) WITHOUT ROWID",
    "PRAGMA application_id = " PD_RECORD_STR(PD_RECORD_APP_ID),
    "PRAGMA user_version = " PD_RECORD_STR(PD_RECORD_FORMAT),
    "COMMIT",
};

// How long opening and the final commit wait for another program that holds
// the file briefly. Frame commits never wait: a busy file just fails this
// frame's commit and the next frame tries again.
constexpr int kOpenBusyTimeoutMs = 250;

// Owns one prepared statement for the length of a scope.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int prepareResult() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

// Runs a statement to its end and readies it for the next use.
int StepToEnd(sqlite3_stmt* stmt) {
  int rc = SQLITE_ROW;
  while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql) {
  Statement s(db, sql);
  if (s.prepareResult() != SQLITE_OK) return s.prepareResult();
  return StepToEnd(s.get());
}

// Reads a one-row, one-column integer result such as a pragma.
int QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
  Statement s(db, sql);
  if (s.prepareResult() != SQLITE_OK) return s.prepareResult();
  const int rc = sqlite3_step(s.get());
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
  out = sqlite3_column_int64(s.get(), 0);
  return SQLITE_OK;
}

void RollbackIfOpen(sqlite3* db) {
  if (db != nullptr && !sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
}

// Layout 1 had no checksums; its rows get theirs in the same transaction.
constexpr const char* kUpgradeFrom1[] = {
    "ALTER TABLE entries ADD COLUMN sum INTEGER",
    "ALTER TABLE entries ADD COLUMN prevKind INTEGER",
    "ALTER TABLE entries ADD COLUMN prevValue",
    "ALTER TABLE entries ADD COLUMN prevSum INTEGER",
};

// The full check: also that every page's keys are in order, which the quick check leaves out.
bool IntegrityOk(sqlite3* db) {
  Statement check(db, "PRAGMA integrity_check(1)");
  if (check.prepareResult() != SQLITE_OK || sqlite3_step(check.get()) != SQLITE_ROW) return false;
  const unsigned char* text = sqlite3_column_text(check.get(), 0);
  return text != nullptr && std::strcmp(reinterpret_cast<const char*>(text), "ok") == 0;
}

int CreateSchema(sqlite3* db) {
  for (const char* sql : kCreateSchema) {
    const int rc = Exec(db, sql);
    if (rc != SQLITE_OK) {
      RollbackIfOpen(db);
      return rc;
    }
  }
  return SQLITE_OK;
}

sqlite3* OpenConnection(const std::string& name, int flags) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
  return db;
}

enum class FileState { Fresh, Ours, Damaged, Foreign, Newer, Unavailable };

// Errors that come from what is in the file, as opposed to from being unable
// to reach it (permissions, locks, a full disk, I/O).
FileState ClassifyError(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
    case SQLITE_MISMATCH:
    case SQLITE_SCHEMA:
      return FileState::Damaged;
    default:
      return FileState::Unavailable;
  }
}

struct Inspection {
  FileState state = FileState::Unavailable;
  std::string reason;  // for Unavailable
};

Inspection Inspect(sqlite3* db) {
  Inspection out;
  auto fail = [&](int rc) {
    out.state = ClassifyError(rc);
    out.reason = sqlite3_errstr(rc);
    return out;
  };
  {
    Statement check(db, "PRAGMA quick_check");
    if (check.prepareResult() != SQLITE_OK) return fail(check.prepareResult());
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return fail(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc);
    const unsigned char* first = sqlite3_column_text(check.get(), 0);
    if (first == nullptr || std::strcmp(reinterpret_cast<const char*>(first), "ok") != 0) {
      out.state = FileState::Damaged;
      return out;
    }
  }
  std::int64_t appId = 0;
  std::int64_t version = 0;
  std::int64_t objects = 0;
  if (int rc = QueryInt(db, "PRAGMA application_id", appId); rc != SQLITE_OK) return fail(rc);
  if (int rc = QueryInt(db, "PRAGMA user_version", version); rc != SQLITE_OK) return fail(rc);
  if (int rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects); rc != SQLITE_OK) return fail(rc);

  if (appId == 0 && version == 0 && objects == 0) {
    out.state = FileState::Fresh;
  } else if (appId != RecordStore::kApplicationId) {
    out.state = FileState::Foreign;
  } else if (version > RecordStore::kFormatVersion) {
    out.state = FileState::Newer;
  } else if (version < 1) {
    out.state = FileState::Damaged;
  } else {
    Statement probe(db, "SELECT key, kind, value FROM entries LIMIT 0");
    if (probe.prepareResult() != SQLITE_OK) return fail(probe.prepareResult());
    out.state = FileState::Ours;
  }
  return out;
}

// False for a file that has content but not SQLite's header. Such a file is
// set aside without SQLite ever opening it: SQLite would otherwise be free to
// fold a write-ahead log lying next to it into it before we move it.
bool MayBeSqlite(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;  // missing (fresh) or unreadable (SQLite will say)
  char header[100];
  std::size_t got = 0;
  while (got < sizeof header) {
    const ssize_t n = ::read(fd, header + got, sizeof header - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got == 0) return true;  // empty: a fresh record
  return got == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0;
}

bool PathExists(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 || errno != ENOENT;
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
  fs::path out = p;
  out += std::string(suffix);
  return out;
}

// Renames without ever replacing an existing file. Returns 0 or an errno.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  if (PathExists(to)) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

constexpr std::string_view kSidecars[] = {"-wal", "-journal"};

// Moves the file (and its journal companions) to "<file>.<label>-N" with the
// first N whose names are all free.
std::optional<fs::path> SetAside(const fs::path& file, std::string_view label, std::string& reason) {
  for (int n = 1; n < 100000; ++n) {
    std::string suffix = ".";
    suffix += label;
    suffix += '-';
    suffix += std::to_string(n);
    const fs::path aside = WithSuffix(file, suffix);
    bool taken = PathExists(aside);
    for (std::string_view s : kSidecars) taken = taken || PathExists(WithSuffix(aside, s));
    if (taken) continue;
    const int err = RenameNoReplace(file, aside);
    if (err == EEXIST) continue;
    if (err != 0) {
      reason = std::strerror(err);
      return std::nullopt;
    }
    for (std::string_view s : kSidecars) {
      const fs::path from = WithSuffix(file, s);
      if (!PathExists(from)) continue;
      // A journal left behind would be replayed into the fresh file.
      if (RenameNoReplace(from, WithSuffix(aside, s)) != 0) ::unlink(from.c_str());
    }
    ::unlink(WithSuffix(file, "-shm").c_str());
    return aside;
  }
  reason = "no free name to set it aside under";
  return std::nullopt;
}

std::string UriFor(const fs::path& file) {
  std::error_code ec;
  fs::path abs = fs::absolute(file, ec);
  if (ec) abs = file;
  std::string uri = "file:";
  for (unsigned char c : abs.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri + "?immutable=1";
}

std::string_view FormatInt(std::int32_t v, char (&buf)[32]) {
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return {buf, static_cast<std::size_t>(r.ptr - buf)};
}

// Shortest text that reads back as the same float, always recognisable as a
// float ("2.0", not "2").
std::string_view FormatFloat(float v, char (&buf)[32]) {
  auto r = std::to_chars(buf, buf + sizeof buf - 2, v);
  std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
  if (text.find_first_of(".en") == std::string_view::npos) {
    *r.ptr++ = '.';
    *r.ptr++ = '0';
  }
  return {buf, static_cast<std::size_t>(r.ptr - buf)};
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// FNV-1a over the key, the kind and the value's bits, so that a changed byte
// anywhere in a row's key or value shows. NaN counts as one value, as the
// file stores every NaN as NULL.
std::int64_t RowSum(std::string_view key, int kind, std::int32_t intValue, float floatValue) {
  std::uint64_t h = 0xcbf29ce484222325ull ^ 0x50447263ull;
  auto mix = [&h](const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 0x100000001b3ull;
    }
  };
  const std::uint64_t length = key.size();
  mix(&length, sizeof length);
  mix(key.data(), key.size());
  const unsigned char k = static_cast<unsigned char>(kind);
  mix(&k, 1);
  std::uint32_t bits = 0;
  if (kind == 0) {
    bits = static_cast<std::uint32_t>(intValue);
  } else {
    const float f = std::isnan(floatValue) ? std::numeric_limits<float>::quiet_NaN() : floatValue;
    std::memcpy(&bits, &f, sizeof bits);
  }
  mix(&bits, sizeof bits);
  std::int64_t out;
  std::memcpy(&out, &h, sizeof out);
  return out;
}

}  // namespace

// Everything about opening a record: inspecting a file, setting it aside,
// falling back to memory.
class RecordOpener {
 public:
  static std::unique_ptr<RecordStore> Open(const fs::path& file);
  static std::unique_ptr<RecordStore> Memory();

 private:
  static void Adopt(RecordStore& store, sqlite3* db, bool persistent);
  static void FallBack(RecordStore& store, const std::string& notice);
  // Keys whose stored value failed its checksum, by what became of them.
  struct Damage {
    std::vector<std::string> restored;  // to the value before their last change
    std::vector<std::string> lost;      // no good value left: they read as missing
    bool any() const { return !restored.empty() || !lost.empty(); }
  };
  static int Load(sqlite3* db, RecordStore::Slots& slots, Damage& damage);
  static int Upgrade(sqlite3* db, RecordStore::Slots& slots);
  static void Tell(RecordStore& store, const Damage& damage);
  static bool ReadValue(sqlite3_stmt* row, int kindColumn, RecordStore::Value& out);
  static bool LoadReadOnly(const fs::path& file, RecordStore::Slots& slots, Damage& damage);
  static std::string CannotSave(const fs::path& file, const std::string& reason, bool loaded);
};

std::unique_ptr<RecordStore> RecordOpener::Memory() {
  std::unique_ptr<RecordStore> store(new RecordStore());
  sqlite3* db = OpenConnection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (db != nullptr && CreateSchema(db) != SQLITE_OK) {
    sqlite3_close(db);
    db = nullptr;
  }
  Adopt(*store, db, false);
  return store;
}

void RecordOpener::Adopt(RecordStore& store, sqlite3* db, bool persistent) {
  store.db_ = db;
  store.persistent_ = persistent && db != nullptr;
  if (db == nullptr) return;
  sqlite3_busy_timeout(db, 0);
  if (!store.Prepare()) {
    // Without statements nothing can be written; keep the values in memory.
    store.Close();
    store.persistent_ = false;
  }
}

void RecordOpener::FallBack(RecordStore& store, const std::string& notice) {
  store.Close();
  std::unique_ptr<RecordStore> memory = Memory();
  std::swap(store.db_, memory->db_);
  std::swap(store.begin_, memory->begin_);
  std::swap(store.commit_, memory->commit_);
  std::swap(store.rollback_, memory->rollback_);
  std::swap(store.upsert_, memory->upsert_);
  std::swap(store.erase_, memory->erase_);
  std::swap(store.eraseAll_, memory->eraseAll_);
  store.persistent_ = false;
  store.notices_.push_back(notice);
}

// Reads the kind in `kindColumn` and the value in the column after it. False
// for a pair this version cannot read.
bool RecordOpener::ReadValue(sqlite3_stmt* row, int kindColumn, RecordStore::Value& out) {
  if (sqlite3_column_type(row, kindColumn) != SQLITE_INTEGER) return false;
  const std::int64_t kind = sqlite3_column_int64(row, kindColumn);
  const int type = sqlite3_column_type(row, kindColumn + 1);
  out = RecordStore::Value{};
  out.present = true;
  if (kind == static_cast<int>(RecordStore::Kind::Int) && type == SQLITE_INTEGER) {
    const std::int64_t v = sqlite3_column_int64(row, kindColumn + 1);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
    out.kind = RecordStore::Kind::Int;
    out.intValue = static_cast<std::int32_t>(v);
    return true;
  }
  if (kind == static_cast<int>(RecordStore::Kind::Float) &&
      (type == SQLITE_FLOAT || type == SQLITE_INTEGER || type == SQLITE_NULL)) {
    out.kind = RecordStore::Kind::Float;
    out.floatValue = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                         : static_cast<float>(sqlite3_column_double(row, kindColumn + 1));
    return true;
  }
  return false;
}

int RecordOpener::Load(sqlite3* db, RecordStore::Slots& slots, Damage& damage) {
  std::int64_t version = 0;
  if (int rc = QueryInt(db, "PRAGMA user_version", version); rc != SQLITE_OK) return rc;
  const bool summed = version >= 2;
  Statement select(db, summed ? "SELECT key, kind, value, sum, prevKind, prevValue, prevSum FROM entries"
                              : "SELECT key, kind, value FROM entries");
  if (select.prepareResult() != SQLITE_OK) return select.prepareResult();
  auto matches = [](std::string_view key, const RecordStore::Value& v, sqlite3_stmt* row, int sumColumn) {
    return sqlite3_column_type(row, sumColumn) == SQLITE_INTEGER &&
           sqlite3_column_int64(row, sumColumn) == RowSum(key, static_cast<int>(v.kind), v.intValue, v.floatValue);
  };
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = select.get();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    const int length = sqlite3_column_bytes(row, 0);
    if (sqlite3_column_type(row, 0) == SQLITE_NULL || (text == nullptr && length != 0)) continue;
    std::string key(text != nullptr ? text : "", static_cast<std::size_t>(length));
    RecordStore::Value value;
    const bool readable = ReadValue(row, 1, value);
    if (!summed) {
      if (!readable) {
        // A kind this version does not know, a value of the wrong type or an integer beyond 32
        // bits: the key reads as missing, and the player is told once, with the key.
        RecordStore::Slot gone;  // kept as a deletion, so the next commit removes the row
        slots.insert_or_assign(key, gone);
        damage.lost.push_back(std::move(key));
        continue;
      }
    } else if (!readable || !matches(key, value, row, 3)) {
      RecordStore::Value previous;
      if (ReadValue(row, 4, previous) && matches(key, previous, row, 6)) {
        value = previous;
        damage.restored.push_back(key);
      } else {
        // Kept as a deletion, so that the next commit removes the bad row.
        RecordStore::Slot gone;
        slots.insert_or_assign(key, gone);
        damage.lost.push_back(std::move(key));
        continue;
      }
    }
    RecordStore::Slot slot;
    slot.present = true;
    slot.kind = value.kind;
    slot.intValue = value.intValue;
    slot.floatValue = value.floatValue;
    slot.stored = value;
    slots.insert_or_assign(std::move(key), slot);
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Adds the checksum columns to a layout 1 file and sums its rows, in one
// transaction, so the file is either still layout 1 or wholly layout 2.
int RecordOpener::Upgrade(sqlite3* db, RecordStore::Slots& slots) {
  int rc = Exec(db, "BEGIN IMMEDIATE");
  for (const char* sql : kUpgradeFrom1)
    if (rc == SQLITE_OK) rc = Exec(db, sql);
  if (rc == SQLITE_OK) {
    Statement update(db, "UPDATE entries SET sum = ?2 WHERE key = ?1");
    rc = update.prepareResult();
    for (auto it = slots.begin(); rc == SQLITE_OK && it != slots.end(); ++it) {
      const auto& [key, slot] = *it;
      sqlite3_bind_text(update.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int64(update.get(), 2, RowSum(key, static_cast<int>(slot.kind), slot.intValue, slot.floatValue));
      rc = StepToEnd(update.get());
    }
  }
  // Rows that layout could not read either stay unreadable: drop them.
  if (rc == SQLITE_OK) rc = Exec(db, "DELETE FROM entries WHERE sum IS NULL");
  if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA user_version = " PD_RECORD_STR(PD_RECORD_FORMAT));
  if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
  if (rc != SQLITE_OK) RollbackIfOpen(db);
  return rc;
}

void RecordOpener::Tell(RecordStore& store, const Damage& damage) {
  if (!damage.any()) return;
  auto list = [](const std::vector<std::string>& keys) {
    std::string out;
    for (std::size_t i = 0; i < keys.size() && i < 5; ++i) out += (i ? ", \"" : "\"") + keys[i] + "\"";
    if (keys.size() > 5) out += " and " + std::to_string(keys.size() - 5) + " more";
    return out;
  };
  std::string s = "Part of your saved progress was damaged on disk: ";
  if (!damage.restored.empty()) s += list(damage.restored) + " went back to the value before its last change";
  if (!damage.restored.empty() && !damage.lost.empty()) s += ", and ";
  if (!damage.lost.empty()) s += list(damage.lost) + " could not be recovered and starts again from its default";
  s += ".";
  store.notices_.push_back(std::move(s));
}

bool RecordOpener::LoadReadOnly(const fs::path& file, RecordStore::Slots& slots, Damage& damage) {
  if (!PathExists(file)) return false;
  // Normally first; a record in a directory we cannot write may need to be
  // read as immutable, because its lock companions cannot be created.
  const std::pair<std::string, int> attempts[] = {
      {file.string(), SQLITE_OPEN_READONLY},
      {UriFor(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
  };
  for (const auto& [name, flags] : attempts) {
    sqlite3* db = OpenConnection(name, flags);
    if (db == nullptr) continue;
    RecordStore::Slots loaded;
    Damage found;
    const bool ok = Inspect(db).state == FileState::Ours && Load(db, loaded, found) == SQLITE_OK;
    sqlite3_close(db);
    if (ok) {
      slots = std::move(loaded);
      damage = std::move(found);
      return true;
    }
  }
  return false;
}

std::string RecordOpener::CannotSave(const fs::path& file, const std::string& reason, bool loaded) {
  std::string s = "Your progress cannot be saved to " + file.string() + " (" + reason + "); ";
  s += loaded ? "your saved progress was loaded, but what you do from now on lasts only until you quit."
              : "the game runs without saving, and what you do lasts only until you quit.";
  return s;
}

std::unique_ptr<RecordStore> RecordOpener::Open(const fs::path& file) {
  std::unique_ptr<RecordStore> store(new RecordStore());
  store->path_ = file;
  auto cannotSave = [&](const std::string& reason) {
    Damage damage;
    const bool loaded = LoadReadOnly(file, store->slots_, damage);
    FallBack(*store, CannotSave(file, reason, loaded));
    Tell(*store, damage);
    return std::move(store);
  };

  if (file.empty()) return cannotSave("no file name was given");
  std::error_code ec;
  const fs::path parent = file.parent_path();
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) return cannotSave("the folder " + parent.string() + " cannot be created: " + ec.message());
  }
  const fs::file_status st = fs::status(file, ec);
  if (fs::exists(st) && !fs::is_regular_file(st)) return cannotSave("something other than a file is in the way");

  // Each pass either adopts the file or sets it aside and starts again with a
  // fresh one; the bound only guards against a file that keeps reappearing.
  // Values read from a file whose structure turned out broken, for the fresh file that replaces it.
  RecordStore::Slots carried;
  bool rebuilt = false;
  for (int pass = 0; pass < 4; ++pass) {
    sqlite3* db = nullptr;
    Inspection found;
    if (MayBeSqlite(file)) {
      db = OpenConnection(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      if (db == nullptr) return cannotSave("the file cannot be opened");
      found = Inspect(db);
    } else {
      found.state = FileState::Damaged;
    }
    const bool readOnly = db != nullptr && sqlite3_db_readonly(db, "main") == 1;

    if ((found.state == FileState::Fresh || found.state == FileState::Ours) && readOnly) {
      RecordStore::Slots loaded;
      Damage damage;
      const bool ok = found.state == FileState::Ours && Load(db, loaded, damage) == SQLITE_OK;
      sqlite3_close(db);
      if (ok) store->slots_ = std::move(loaded);
      FallBack(*store, CannotSave(file, "the file is read-only", ok));
      Tell(*store, damage);
      return store;
    }
    if (found.state == FileState::Fresh || found.state == FileState::Ours) {
      // WAL may be refused by an unusual file system; the rollback
      // journal it then keeps is just as safe against a killed process.
      std::string mode;
      {
        Statement wal(db, "PRAGMA journal_mode=WAL");
        if (wal.prepareResult() == SQLITE_OK && sqlite3_step(wal.get()) == SQLITE_ROW) {
          const unsigned char* text = sqlite3_column_text(wal.get(), 0);
          if (text != nullptr) mode = reinterpret_cast<const char*>(text);
        }
      }
      Exec(db, "PRAGMA synchronous=NORMAL");
      Damage damage;
      int rc = found.state == FileState::Fresh ? CreateSchema(db) : Load(db, store->slots_, damage);
      std::int64_t version = RecordStore::kFormatVersion;
      if (rc == SQLITE_OK && found.state == FileState::Ours) rc = QueryInt(db, "PRAGMA user_version", version);
      if (rc == SQLITE_OK && version < RecordStore::kFormatVersion) rc = Upgrade(db, store->slots_);
      // A changed value usually sits in a sound file, and its row is written back. A file whose
      // pages no longer fit together (which the quick check does not look at) could not take the
      // repair: it is set aside, and a fresh file gets every value that could be read.
      if (rc == SQLITE_OK && damage.any() && !IntegrityOk(db)) {
        for (auto& [key, slot] : store->slots_)
          if (slot.present) carried.insert_or_assign(key, slot);
        store->slots_.clear();
        Tell(*store, damage);
        rebuilt = true;
        sqlite3_close(db);
      } else if (rc == SQLITE_OK) {
        Adopt(*store, db, true);
        store->wal_ = mode == "wal";
        if (found.state == FileState::Fresh && !carried.empty()) {
          store->slots_ = std::move(carried);
          for (auto it = store->slots_.begin(); it != store->slots_.end(); ++it) {
            it->second.stored = RecordStore::Value{};
            store->MarkDirty(it);
          }
        }
        // Repaired rows are written back at the first commit.
        for (auto* keys : {&damage.restored, &damage.lost}) {
          for (const std::string& key : *keys) {
            auto it = store->slots_.find(key);
            if (it != store->slots_.end()) store->MarkDirty(it);
          }
        }
        Tell(*store, damage);
        return store;
      }
      if (!rebuilt) {
        store->slots_.clear();
        const std::string reason = sqlite3_errstr(rc);
        sqlite3_close(db);
        if (ClassifyError(rc) != FileState::Damaged || found.state == FileState::Fresh) return cannotSave(reason);
      }
    } else {
      sqlite3_close(db);
      if (found.state == FileState::Unavailable) return cannotSave(found.reason);
    }

    // The file holds something we cannot use: keep it, under another name.
    const FileState state = found.state == FileState::Ours ? FileState::Damaged : found.state;
    const char* label = state == FileState::Foreign ? "foreign" : state == FileState::Newer ? "newer" : "damaged";
    std::string reason;
    const std::optional<fs::path> aside = SetAside(file, label, reason);
    if (!aside) {
      FallBack(*store, "Your saved progress at " + file.string() +
                           " could not be read, and it could not be set aside (" + reason +
                           "); the game runs without saving, and what you do lasts only until you quit.");
      return store;
    }
    switch (state) {
      case FileState::Foreign:
        store->notices_.push_back("The file " + file.string() + " is not a Police Duty record; it was set aside as " +
                                  aside->string() + " and the game starts fresh.");
        break;
      case FileState::Newer:
        store->notices_.push_back(
            "Your saved progress was written by a newer version of the game and was set aside as " + aside->string() +
            "; the game starts fresh.");
        break;
      default:
        if (rebuilt) {
          store->notices_.push_back("The damaged file was set aside as " + aside->string() +
                                    "; the game goes on from every value that could be read.");
          rebuilt = false;
        } else {
          store->notices_.push_back("Your saved progress could not be read and was set aside as " +
                                    aside->string() + "; the game starts fresh.");
        }
        break;
    }
  }
  return cannotSave("the file keeps coming back unreadable");
}

std::unique_ptr<RecordStore> RecordStore::OpenInMemory() {
  try {
    return RecordOpener::Memory();
  } catch (...) {
    return std::unique_ptr<RecordStore>(new RecordStore());
  }
}

std::unique_ptr<RecordStore> RecordStore::OpenFile(const fs::path& file) {
  try {
    return RecordOpener::Open(file);
  } catch (...) {
    // Only running out of memory gets here; play on without saving.
    std::unique_ptr<RecordStore> store(new RecordStore());
    store->path_ = file;
    store->notices_.push_back("Your progress cannot be saved this time; what you do lasts only until you quit.");
    return store;
  }
}

fs::path RecordStore::DefaultPath(std::string_view appFolder) {
  fs::path base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    std::string home;
    if (const char* h = std::getenv("HOME"); h != nullptr && *h != '\0') {
      home = h;
    } else {
      struct passwd pw {};
      struct passwd* found = nullptr;
      char buf[4096];
      if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found != nullptr && found->pw_dir != nullptr)
        home = found->pw_dir;
    }
    base = fs::path(home) / ".local" / "share";
  }
  return base / fs::path(appFolder) / "record.db";
}

RecordStore::~RecordStore() {
  // The last chance to save: worth waiting a moment for a file that another
  // program holds, which a frame's commit never does.
  if (db_ != nullptr) sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
  Commit();
  Close();
}

bool RecordStore::Prepare() {
  auto prepare = [this](const char* sql, sqlite3_stmt*& out) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) == SQLITE_OK;
  };
  return prepare("BEGIN IMMEDIATE", begin_) && prepare("COMMIT", commit_) && prepare("ROLLBACK", rollback_) &&
         prepare("INSERT OR REPLACE INTO entries(key, kind, value, sum, prevKind, prevValue, prevSum)"
                 " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                 upsert_) &&
         prepare("DELETE FROM entries WHERE key = ?1", erase_) && prepare("DELETE FROM entries", eraseAll_);
}

void RecordStore::FinalizeStatements() {
  for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
}

void RecordStore::Close() {
  FinalizeStatements();
  if (db_ != nullptr) {
    RollbackIfOpen(db_);
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

std::optional<int> RecordStore::FindInt(std::string_view key) const {
  auto it = slots_.find(key);
  if (it == slots_.end() || !it->second.present || it->second.kind != Kind::Int) return std::nullopt;
  return it->second.intValue;
}

std::optional<float> RecordStore::FindFloat(std::string_view key) const {
  auto it = slots_.find(key);
  if (it == slots_.end() || !it->second.present || it->second.kind != Kind::Float) return std::nullopt;
  return it->second.floatValue;
}

int RecordStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = slots_.find(key);
  if (it == slots_.end() || !it->second.present || it->second.kind != Kind::Int) return defaultValue;
  return it->second.intValue;
}

float RecordStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = slots_.find(key);
  if (it == slots_.end() || !it->second.present || it->second.kind != Kind::Float) return defaultValue;
  return it->second.floatValue;
}

bool RecordStore::HasKey(std::string_view key) const {
  auto it = slots_.find(key);
  return it != slots_.end() && it->second.present;
}

void RecordStore::ForEach(const std::function<void(std::string_view, bool, int, float)>& visit) const {
  for (const auto& [key, slot] : slots_)
    if (slot.present) visit(key, slot.kind == Kind::Float, slot.intValue, slot.floatValue);
}

void RecordStore::MarkDirty(Slots::iterator it) {
  if (it->second.dirty) return;
  it->second.dirty = true;
  dirty_.push_back(&*it);
}

void RecordStore::Write(std::string_view key, Kind kind, std::int32_t i, float f) {
  auto it = slots_.find(key);
  if (it == slots_.end()) it = slots_.emplace(std::string(key), Slot{}).first;
  Slot& s = it->second;
  const bool unchanged =
      s.present && s.kind == kind && (kind == Kind::Int ? s.intValue == i : SameBits(s.floatValue, f));
  if (unchanged) return;
  s.present = true;
  s.kind = kind;
  s.intValue = kind == Kind::Int ? i : 0;
  s.floatValue = kind == Kind::Float ? f : 0.f;
  MarkDirty(it);
}

void RecordStore::SetInt(std::string_view key, int value) {
  Write(key, Kind::Int, value, 0.f);
  char buf[32];
  Notify(key, FormatInt(value, buf));
}

void RecordStore::SetFloat(std::string_view key, float value) {
  Write(key, Kind::Float, 0, value);
  char buf[32];
  Notify(key, FormatFloat(value, buf));
}

void RecordStore::DeleteKey(std::string_view key) {
  auto it = slots_.find(key);
  if (it != slots_.end() && it->second.present) {
    it->second.present = false;
    MarkDirty(it);
  }
  Notify(key, "deleted");
}

void RecordStore::DeleteAll() {
  std::vector<std::string> removed;
  for (const auto& [key, slot] : slots_)
    if (slot.present) removed.push_back(key);
  dirty_.clear();
  slots_.clear();
  clearAll_ = true;
  for (const std::string& key : removed) Notify(key, "deleted");
}

void RecordStore::Notify(std::string_view key, std::string_view value) const {
  if (observer_) observer_(key, value);
}

void RecordStore::SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

bool RecordStore::Commit() {
  if (!clearAll_ && dirty_.empty()) {
    SyncIfDue();
    return true;
  }

  int rc = SQLITE_OK;
  if (db_ != nullptr) {
    rc = StepToEnd(begin_);
    if (rc == SQLITE_OK && clearAll_) rc = StepToEnd(eraseAll_);
    for (std::size_t n = 0; rc == SQLITE_OK && n < dirty_.size(); ++n) {
      const auto& [key, slot] = *dirty_[n];
      const int keyLength = static_cast<int>(key.size());
      if (slot.present) {
        sqlite3_bind_text(upsert_, 1, key.data(), keyLength, SQLITE_STATIC);
        const std::string_view keyText = key;  // clang 14 cannot capture a structured binding
        auto bindValue = [&](int at, Kind kind, std::int32_t i, float f) {
          sqlite3_bind_int(upsert_, at, static_cast<int>(kind));
          if (kind == Kind::Int)
            sqlite3_bind_int64(upsert_, at + 1, i);
          else if (std::isnan(f))
            sqlite3_bind_null(upsert_, at + 1);
          else
            sqlite3_bind_double(upsert_, at + 1, static_cast<double>(f));
          sqlite3_bind_int64(upsert_, at + 2, RowSum(keyText, static_cast<int>(kind), i, f));
        };
        bindValue(2, slot.kind, slot.intValue, slot.floatValue);
        // The value before this change: what a damaged row falls back to.
        const Value& before = clearAll_ ? Value{} : slot.stored;
        if (before.present) bindValue(5, before.kind, before.intValue, before.floatValue);
        rc = StepToEnd(upsert_);
      } else if (!clearAll_) {
        sqlite3_bind_text(erase_, 1, key.data(), keyLength, SQLITE_STATIC);
        rc = StepToEnd(erase_);
      }
    }
    if (rc == SQLITE_OK) rc = StepToEnd(commit_);
    if (rc != SQLITE_OK) {
      if (!sqlite3_get_autocommit(db_)) StepToEnd(rollback_);
      if (!failing_) {
        notices_.push_back(std::string("Your progress could not be saved just now (") + sqlite3_errstr(rc) +
                           "); nothing is lost, the game keeps trying.");
      }
      failing_ = true;
      return false;
    }
  }

  for (Slots::value_type* entry : dirty_) {
    Slot& slot = entry->second;
    if (slot.present) {
      slot.dirty = false;
      slot.stored = Value{slot.kind, slot.intValue, slot.floatValue, true};
    } else {
      slots_.erase(slots_.find(entry->first));
    }
  }
  dirty_.clear();
  clearAll_ = false;
  if (failing_) {
    failing_ = false;
    notices_.push_back("Your progress is being saved again.");
  }
  if (persistent_ && !unsynced_) {
    unsynced_ = true;
    firstUnsynced_ = std::chrono::steady_clock::now();
  }
  SyncIfDue();
  return true;
}

void RecordStore::SyncIfDue() {
  if (!unsynced_) {
    syncRequested_ = false;
    return;
  }
  if (!syncRequested_ && std::chrono::steady_clock::now() - firstUnsynced_ < syncInterval_) return;
  // The log holds every commit since the last checkpoint, and SQLite syncs
  // the log before each checkpoint, so syncing the log makes every commit so
  // far durable. Outside WAL mode SQLite already syncs at each commit.
  sqlite3_file* log = nullptr;
  if (wal_ && db_ != nullptr &&
      sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK && log != nullptr &&
      log->pMethods != nullptr && log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) != SQLITE_OK) {
    return;  // tried again at the next frame's end
  }
  unsynced_ = false;
  syncRequested_ = false;
  ++syncCount_;
}

}  // namespace pd
