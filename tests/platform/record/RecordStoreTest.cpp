/*
 * Exercises RecordStore from outside: what reads return, what a commit leaves in the file, how
 * unusable files and unwritable places are handled, and how the default path is chosen. Most
 * groups are tables of cases whose lambdas prepare a record or file, act on it and check it, with
 * one test body or helper running the whole table. File tests work in their own ScratchDir and
 * close one store before opening the next, because closing writes pending changes and the reopened
 * store then shows what reached the disk. RawDb and WriteLockHolder reach the same file beside the
 * store, to read it, build odd files or block its writes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "RecordTestFiles.h"
#include "platform/record/RecordStore.h"

namespace fs = std::filesystem;
using pd::RecordStore;
using pd::test::RawDb;
using pd::test::ReadBytes;
using pd::test::ScratchDir;
using pd::test::WriteBytes;
using pd::test::WriteLockHolder;

namespace {

// Compares bits, so 0.0f and -0.0f differ although == calls them equal. Any NaN matches any other
// NaN, because its payload bits are not part of what the tests require. If only b is NaN the bits
// differ and the result is false.
bool SameFloat(float a, float b) {
  if (std::isnan(a)) return std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Appends to the whole path instead of replacing the extension, so "record.db" with "-wal" gives
// "record.db-wal", the name SQLite uses for the log beside a database.
fs::path Suffixed(const fs::path& p, const std::string& suffix) { return fs::path(p.string() + suffix); }

// Compares file contents without printing them.
::testing::AssertionResult SameBytes(const std::string& got, const std::string& expected) {
  if (got == expected) return ::testing::AssertionSuccess();
  // Only the sizes are reported, since the contents may be thousands of unprintable bytes.
  return ::testing::AssertionFailure() << "contents differ (" << got.size() << " bytes, expected " << expected.size()
                                       << ")";
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The fixed seed makes a failing case repeat with the same bytes on the next run, and different
// seeds keep the contents of different cases apart.
std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 rng(seed);
  // The distribution is over int because the standard does not allow char types here; each result
  // is narrowed to a byte below.
  std::uniform_int_distribution<int> byte(0, 255);
  std::string out(count, '\0');
  for (char& c : out) c = static_cast<char>(byte(rng));
  return out;
}

// ---------------------------------------------------------------------------
// Reads and writes. Every case is played against the in-memory record and
// against a file, where it is also checked after the file is reopened -
// once with an explicit Commit() and once relying on the destructor.

struct SemanticsCase {
  const char* name;
  std::function<void(RecordStore&)> earlier;  // committed in an earlier session
  // Runs on top of what `earlier` committed. Its changes are checked while still pending as well
  // as after they are saved, so a case must not depend on a commit in between.
  std::function<void(RecordStore&)> act;
  // Called several times on the same state, so it takes a const store and must hold equally before
  // the commit, after it and after a reopen.
  std::function<void(const RecordStore&)> check;
};

// The explicit length keeps the NUL and the "b" behind it; built from the bare literal, the string
// would stop at "a".
const std::string kNulKey("a\0b", 3);

// A key's position matters: the case below stores position + 100 under it, so two keys that were
// folded into one would show the wrong number. That is why "a" stands beside kNulKey, which begins
// with it, and "Coins" beside "coins".
const std::vector<std::string>& OddKeys() {
  static const std::vector<std::string> keys = {
      "",
      "with space",
      "quote'\"; DROP TABLE entries; --",
      "%_*?",
      "\xe6\x97\xa5\xe6\x9c\xac",  // two CJK characters in UTF-8
      kNulKey,
      "a",
      std::string(10000, 'x'),
      "Coins",
      "coins",
  };
  return keys;
}

// Values that a detour through rounded text, or a comparison with ==, could change or confuse:
// signed zero, infinities, NaN, the smallest denormal, both ends of the range and a fraction with
// no exact binary form. The first member of each pair is the key it is stored under.
const std::vector<std::pair<const char*, float>>& SpecialFloats() {
  static const std::vector<std::pair<const char*, float>> values = {
      {"quarter", 12.25f},
      {"negZero", -0.0f},
      {"inf", std::numeric_limits<float>::infinity()},
      {"negInf", -std::numeric_limits<float>::infinity()},
      {"nan", std::numeric_limits<float>::quiet_NaN()},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"max", std::numeric_limits<float>::max()},
      {"lowest", std::numeric_limits<float>::lowest()},
      {"third", 1.f / 3.f},
  };
  return values;
}

// Builds the table afresh on each call. The lambdas hold no state of their own, so one case can be
// played against several stores.
std::vector<SemanticsCase> SemanticsCases() {
  auto nothing = [](RecordStore&) {};
  return {
      {"a missing key reads the default", nothing, nothing,
       [](const RecordStore& r) {
         EXPECT_FALSE(r.HasKey("coins"));
         EXPECT_EQ(r.GetInt("coins"), 0);
         EXPECT_EQ(r.GetInt("coins", 17), 17);
         EXPECT_EQ(r.GetFloat("myXP"), 0.f);
         EXPECT_EQ(r.GetFloat("myXP", 2.5f), 2.5f);
       }},
      {"ints keep their value", nothing,
       [](RecordStore& r) {
         r.SetInt("coins", 1500);
         r.SetInt("min", INT_MIN);
         r.SetInt("max", INT_MAX);
         r.SetInt("minusOne", -1);
         r.SetInt("zero", 0);
       },
       [](const RecordStore& r) {
         EXPECT_EQ(r.GetInt("coins"), 1500);
         EXPECT_EQ(r.GetInt("min"), INT_MIN);
         EXPECT_EQ(r.GetInt("max"), INT_MAX);
         EXPECT_EQ(r.GetInt("minusOne"), -1);
         // A default of 5 tells a stored 0 apart from a missing key, which would read 5.
         EXPECT_EQ(r.GetInt("zero", 5), 0);
         EXPECT_TRUE(r.HasKey("zero"));
       }},
      {"floats keep their exact bits", nothing,
       [](RecordStore& r) {
         for (const auto& [key, value] : SpecialFloats()) r.SetFloat(key, value);
       },
       [](const RecordStore& r) {
         for (const auto& [key, value] : SpecialFloats()) {
           // The fallback 99 is not among the special values, so a lost key cannot pass as a
           // correct read.
           EXPECT_TRUE(SameFloat(r.GetFloat(key, 99.f), value)) << key << " reads " << r.GetFloat(key, 99.f);
         }
       }},
      {"a key of one kind reads the default of the other", nothing,
       [](RecordStore& r) {
         r.SetInt("count", 3);
         r.SetFloat("myXP", 2.5f);
       },
       [](const RecordStore& r) {
         // Asking for the wrong kind neither converts nor fails: the int 3 read as a float gives
         // the caller's -1, while HasKey still reports the key whatever its kind.
         EXPECT_EQ(r.GetFloat("count", -1.f), -1.f);
         EXPECT_EQ(r.GetInt("myXP", -1), -1);
         EXPECT_EQ(r.GetInt("count", -1), 3);
         EXPECT_EQ(r.GetFloat("myXP", -1.f), 2.5f);
         EXPECT_TRUE(r.HasKey("count"));
         EXPECT_TRUE(r.HasKey("myXP"));
       }},
      {"a write replaces value and kind",
       [](RecordStore& r) {
         r.SetInt("x", 1);
         r.SetFloat("y", 1.5f);
         r.SetInt("z", 4);
       },
       [](RecordStore& r) {
         // Covers int to float, float to int, and a new value of the same kind. Afterwards the old
         // kind must be gone, so reading "x" as an int gives the default -9.
         r.SetFloat("x", 0.5f);
         r.SetInt("y", 7);
         r.SetInt("z", 5);
       },
       [](const RecordStore& r) {
         EXPECT_EQ(r.GetFloat("x", -9.f), 0.5f);
         EXPECT_EQ(r.GetInt("x", -9), -9);
         EXPECT_EQ(r.GetInt("y", -9), 7);
         EXPECT_EQ(r.GetFloat("y", -9.f), -9.f);
         EXPECT_EQ(r.GetInt("z"), 5);
       }},
      {"delete removes only its key",
       [](RecordStore& r) {
         r.SetInt("a", 1);
         r.SetInt("b", 2);
         r.SetFloat("c", 3.f);
       },
       [](RecordStore& r) {
         r.DeleteKey("a");
         r.DeleteKey("c");
         // Written and deleted within one frame, so the key has never been in the file when the
         // delete comes; the pending write must vanish with it.
         r.SetInt("new", 1);
         r.DeleteKey("new");
         r.DeleteKey("never");
       },
       [](const RecordStore& r) {
         EXPECT_FALSE(r.HasKey("a"));
         EXPECT_EQ(r.GetInt("a", 5), 5);
         EXPECT_FALSE(r.HasKey("c"));
         EXPECT_EQ(r.GetFloat("c", 5.f), 5.f);
         EXPECT_EQ(r.GetInt("b"), 2);
         EXPECT_FALSE(r.HasKey("new"));
         EXPECT_FALSE(r.HasKey("never"));
       }},
      {"a deleted key can be written again", [](RecordStore& r) { r.SetInt("a", 1); },
       [](RecordStore& r) {
         // Both changes fall in the same frame. The later write has to win over the pending
         // delete, and it brings a new kind along.
         r.DeleteKey("a");
         r.SetFloat("a", 3.f);
       },
       [](const RecordStore& r) {
         EXPECT_EQ(r.GetFloat("a"), 3.f);
         EXPECT_EQ(r.GetInt("a", -1), -1);
       }},
      {"delete all clears earlier writes, not later ones",
       [](RecordStore& r) {
         r.SetInt("a", 1);
         r.SetFloat("b", 2.f);
       },
       [](RecordStore& r) {
         // "c" is still uncommitted when everything is deleted, so DeleteAll has to drop pending
         // writes as well as stored rows. "a" is stored, deleted and written again, and must end
         // as 9.
         r.SetInt("c", 3);
         r.DeleteAll();
         r.SetInt("d", 4);
         r.SetInt("a", 9);
       },
       [](const RecordStore& r) {
         EXPECT_FALSE(r.HasKey("b"));
         EXPECT_FALSE(r.HasKey("c"));
         EXPECT_EQ(r.GetInt("d"), 4);
         EXPECT_EQ(r.GetInt("a"), 9);
       }},
      {"writing back the stored value, or a value and then the old one",
       [](RecordStore& r) {
         r.SetInt("a", 1);
         r.SetFloat("b", 0.f);
       },
       [](RecordStore& r) {
         r.SetInt("a", 1);
         r.SetFloat("b", -0.f);  // a different float, though it compares equal
         r.SetInt("c", 2);
         r.SetInt("c", 3);
         // The final 1 equals the committed value but not the pending 5. A store that skipped it
         // as unchanged would save 5.
         r.SetInt("a", 5);
         r.SetInt("a", 1);
       },
       [](const RecordStore& r) {
         EXPECT_EQ(r.GetInt("a"), 1);
         // The default 1.f has a clear sign bit, so a missing key fails here as surely as a stored
         // +0.0 would.
         EXPECT_TRUE(std::signbit(r.GetFloat("b", 1.f)));
         EXPECT_EQ(r.GetInt("c"), 3);
       }},
      {"keys are arbitrary text", nothing,
       [](RecordStore& r) {
         for (std::size_t i = 0; i < OddKeys().size(); ++i) r.SetInt(OddKeys()[i], static_cast<int>(i) + 100);
       },
       [](const RecordStore& r) {
         for (std::size_t i = 0; i < OddKeys().size(); ++i) {
           EXPECT_EQ(r.GetInt(OddKeys()[i]), static_cast<int>(i) + 100) << "key #" << i;
         }
         // This key is a prefix of kNulKey, and "a" is a prefix of it in turn. Neither may match,
         // so key lengths have to count past the NUL.
         EXPECT_FALSE(r.HasKey(std::string_view("a\0", 2)));
         EXPECT_FALSE(r.HasKey("COINS"));
       }},
  };
}

TEST(RecordSemantics, InMemory) {
  for (const SemanticsCase& c : SemanticsCases()) {
    SCOPED_TRACE(c.name);
    auto record = RecordStore::OpenInMemory();
    EXPECT_FALSE(record->persistent());
    EXPECT_TRUE(record->notices().empty());
    c.earlier(*record);
    ASSERT_TRUE(record->Commit());
    c.act(*record);
    {
      SCOPED_TRACE("before the commit");
      c.check(*record);
    }
    ASSERT_TRUE(record->Commit());
    {
      SCOPED_TRACE("after the commit");
      c.check(*record);
    }
  }
}

TEST(RecordSemantics, FileKeepsEveryFrameAcrossRestarts) {
  for (const SemanticsCase& c : SemanticsCases()) {
    // Without the explicit commit, `act` is saved only when the store is destroyed at the end of
    // its block.
    for (bool explicitCommit : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (explicitCommit ? " (committed)" : " (closed without a commit)"));
      ScratchDir dir;
      const fs::path file = dir / "record.db";
      {
        auto record = RecordStore::OpenFile(file);
        ASSERT_TRUE(record->persistent());
        ASSERT_TRUE(record->notices().empty());
        c.earlier(*record);
        ASSERT_TRUE(record->Commit());
      }
      {
        auto record = RecordStore::OpenFile(file);
        c.act(*record);
        {
          SCOPED_TRACE("before the commit");
          c.check(*record);
        }
        if (explicitCommit) {
          ASSERT_TRUE(record->Commit());
          SCOPED_TRACE("after the commit");
          c.check(*record);
        }
      }
      // The store above has gone out of scope by now, so these reads come from the file and not
      // from the writer's memory.
      auto record = RecordStore::OpenFile(file);
      EXPECT_TRUE(record->notices().empty());
      SCOPED_TRACE("after reopening");
      c.check(*record);
    }
  }
}

TEST(RecordSemantics, ObserverSeesEveryWrite) {
  auto record = RecordStore::OpenInMemory();
  // Set before the observer is installed, so this write goes unreported; the key still shows up
  // later when DeleteAll removes it.
  record->SetInt("old", 1);
  std::vector<std::pair<std::string, std::string>> seen;
  record->SetWriteObserver([&](std::string_view key, std::string_view value) { seen.emplace_back(key, value); });

  record->SetInt("coins", 1500);
  // Writing the same value again is reported again: the observer follows calls, not changes.
  record->SetInt("coins", 1500);
  record->SetInt("rank", -2);
  record->SetFloat("myXP", 2.f);
  record->SetFloat("volume", 0.1f);
  record->SetFloat("big", 1e30f);
  record->DeleteKey("rank");
  record->DeleteAll();

  // Floats are shown in a short form that still looks like a float, so 2 becomes "2.0". DeleteAll
  // reports each key still present in key order, from "big" to "volume"; "rank" appears once
  // because it was already deleted.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"coins", "1500"},    {"coins", "1500"},   {"rank", "-2"},      {"myXP", "2.0"},
      {"volume", "0.1"},    {"big", "1e+30"},    {"rank", "deleted"}, {"big", "deleted"},
      {"coins", "deleted"}, {"myXP", "deleted"}, {"old", "deleted"},  {"volume", "deleted"},
  };
  EXPECT_EQ(seen, expected);
}

// ---------------------------------------------------------------------------
// Commits.

// A record file of its own for each commit test.
class RecordCommit : public ::testing::Test {
 protected:
  // The order of these members matters: the path needs the folder and the store needs the path.
  // Destruction runs in reverse, so the store closes its file before the folder object goes.
  ScratchDir dir;
  const fs::path file = dir / "record.db";
  std::unique_ptr<RecordStore> record = RecordStore::OpenFile(file);
};

TEST_F(RecordCommit, NothingChangedNeedsNoDiskAccess) {
  record->SetInt("coins", 10);
  record->SetFloat("myXP", 1.5f);
  ASSERT_TRUE(record->Commit());

  // Any real write would fail now.
  WriteLockHolder other(file);
  // The lock would make a write fail, so success shows that a commit with nothing pending does not
  // try one.
  EXPECT_TRUE(record->Commit());
  // These repeat the committed values and delete a key that does not exist, so they must leave
  // nothing to save. Were one of them kept as a change, the commit below would run into the lock.
  record->SetInt("coins", 10);
  record->SetFloat("myXP", 1.5f);
  record->DeleteKey("missing");
  EXPECT_TRUE(record->Commit());
  EXPECT_TRUE(record->notices().empty());
}

// Two separate runs of failures. Each adds one notice when it begins and one when a later commit
// succeeds, so the count goes 1, 2 and finally 4.
TEST_F(RecordCommit, FailedCommitKeepsEveryChangeAndRetries) {
  record->SetInt("coins", 10);
  record->SetInt("gone", 1);
  ASSERT_TRUE(record->Commit());

  {
    WriteLockHolder other(file);
    // One change of each sort - an overwrite, a delete and a new key - so that each has to survive
    // the failed commit.
    record->SetInt("coins", 20);
    record->DeleteKey("gone");
    record->SetFloat("myXP", 3.5f);
    EXPECT_FALSE(record->Commit());
    ASSERT_EQ(record->notices().size(), 1u);
    EXPECT_TRUE(Contains(record->notices()[0], "could not be saved")) << record->notices()[0];
    // Reads follow the unsaved changes: the game sees 20 while the file still holds 10.
    EXPECT_EQ(record->GetInt("coins"), 20);
    EXPECT_FALSE(record->HasKey("gone"));

    // A change made after the failure joins those still waiting, and the next successful commit
    // writes them together.
    record->SetInt("later", 1);
    EXPECT_FALSE(record->Commit());
    EXPECT_EQ(record->notices().size(), 1u) << "one notice per run of failures";
    EXPECT_EQ(other.Text("SELECT value FROM entries WHERE key = 'coins'"), "10");
  }
  // The lock holder went out of scope with the block above, so this retry can write.
  EXPECT_TRUE(record->Commit());
  ASSERT_EQ(record->notices().size(), 2u);
  EXPECT_TRUE(Contains(record->notices()[1], "saved again")) << record->notices()[1];

  {
    WriteLockHolder other(file);
    // A pending DeleteAll must be remembered across the failure too. If only "fresh" were retried,
    // the old keys would reappear after the reopen below.
    record->DeleteAll();
    record->SetInt("fresh", 1);
    EXPECT_FALSE(record->Commit());
  }
  EXPECT_TRUE(record->Commit());
  EXPECT_EQ(record->notices().size(), 4u);
  record.reset();

  auto reopened = RecordStore::OpenFile(file);
  EXPECT_TRUE(reopened->notices().empty());
  EXPECT_EQ(reopened->GetInt("fresh"), 1);
  for (const char* key : {"coins", "gone", "myXP", "later"}) EXPECT_FALSE(reopened->HasKey(key)) << key;
}

TEST_F(RecordCommit, OneFrameCommitsTogether) {
  record->SetInt("coins", 100);
  record->SetInt("TotalMissionDone", 1);
  ASSERT_TRUE(record->Commit());
  record->SetInt("coins", 1100);
  record->SetInt("TotalMissionDone", 2);

  // Until the commit another reader sees the whole earlier frame; after it, the whole new one.
  RawDb reader(file);
  // Folds the whole table into one string, so a single read covers both keys and a half-written
  // frame could not match. Keys sort by byte value, which puts the capital T before the small c.
  const std::string both =
      "SELECT group_concat(key || '=' || value, ',') FROM "
      "(SELECT key, value FROM entries ORDER BY key)";
  EXPECT_EQ(reader.Text(both), "TotalMissionDone=1,coins=100");
  ASSERT_TRUE(record->Commit());
  EXPECT_EQ(reader.Text(both), "TotalMissionDone=2,coins=1100");
}

// ---------------------------------------------------------------------------
// Files that cannot be used are set aside.

void MakeLargeRecord(const fs::path& file) {
  // With 3000 rows the file spans many pages, leaving room to cut or overwrite its middle. The
  // store closes on return, so callers can then edit the file directly. "key7", which the
  // set-aside test looks for, is among the rows.
  auto record = RecordStore::OpenFile(file);
  for (int i = 0; i < 3000; ++i) record->SetInt("key" + std::to_string(i), i);
  record->Commit();
}

struct SetAsideCase {
  const char* name;
  // Must leave a closed file with no "-wal" beside it; the test compares the main file alone with
  // its set-aside copy.
  std::function<void(const fs::path&)> make;
  const char* label;  // the set-aside copy is "<file>.<label>-1"
};

std::vector<SetAsideCase> SetAsideCases() {
  return {
      {"random bytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(4096, 1)); }, "damaged"},
      {"a SQLite header followed by junk",
       [](const fs::path& f) { WriteBytes(f, std::string("SQLite format 3\0", 16) + RandomBytes(4080, 2)); },
       "damaged"},
      {"a record cut short",
       [](const fs::path& f) {
         MakeLargeRecord(f);
         // The extra 123 bytes make the cut fall inside a page. Half the size alone could end
         // exactly on a page boundary.
         fs::resize_file(f, fs::file_size(f) / 2 + 123);
       },
       "damaged"},
      {"a record cut inside its header",
       [](const fs::path& f) {
         MakeLargeRecord(f);
         // A SQLite header is 100 bytes long, so at 60 not even the header is whole.
         fs::resize_file(f, 60);
       },
       "damaged"},
      {"a record with a page of junk",
       [](const fs::path& f) {
         MakeLargeRecord(f);
         std::string bytes = ReadBytes(f);
         ASSERT_GT(bytes.size(), 4u * 4096u);
         // Replaces bytes 8192 to 12287. The header at the start stays intact, so the file still
         // looks like a SQLite database and the damage lies further in.
         bytes.replace(2 * 4096, 4096, RandomBytes(4096, 3));
         WriteBytes(f, bytes);
       },
       "damaged"},
      {"our mark but no table",
       [](const fs::path& f) {
         RawDb db(f);
         // The application id and version are those of a record, so the file passes as ours until
         // its missing "entries" table is noticed. That makes it damaged, not foreign.
         db.Exec("PRAGMA application_id = " + std::to_string(RecordStore::kApplicationId) +
                 "; PRAGMA user_version = 1; CREATE TABLE other(x)");
       },
       "damaged"},
      {"another program's database",
       [](const fs::path& f) {
         RawDb db(f);
         // No application id is set, so it stays at SQLite's default of 0 and the file does not
         // count as a record.
         db.Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('pat', 3)");
       },
       "foreign"},
      {"another program's marked file",
       [](const fs::path& f) {
         RawDb db(f);
         db.Exec("PRAGMA application_id = 12345");
       },
       "foreign"},
      {"a record from a newer game",
       [](const fs::path& f) {
         RawDb db(f);
         // One version above the current format is enough to be "newer". The extra column stands
         // for a layout this code does not know.
         db.Exec("PRAGMA application_id = " + std::to_string(RecordStore::kApplicationId) +
                 "; PRAGMA user_version = " + std::to_string(RecordStore::kFormatVersion + 1) +
                 "; CREATE TABLE entries(key TEXT PRIMARY KEY, kind INTEGER, value, extra)");
       },
       "newer"},
  };
}

TEST(RecordSetAside, UnusableFileIsKeptAndTheGameStartsFresh) {
  for (const SetAsideCase& c : SetAsideCases()) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const fs::path file = dir / "record.db";
    c.make(file);
    ASSERT_FALSE(fs::exists(Suffixed(file, "-wal")));
    // Read before the store opens the file, because opening moves it aside and puts a fresh record
    // in its place.
    const std::string original = ReadBytes(file);

    auto record = RecordStore::OpenFile(file);
    const fs::path aside = Suffixed(file, std::string(".") + c.label + "-1");
    ASSERT_EQ(record->notices().size(), 1u);
    EXPECT_TRUE(Contains(record->notices()[0], aside.string())) << record->notices()[0];
    EXPECT_TRUE(Contains(record->notices()[0], "starts fresh")) << record->notices()[0];
    EXPECT_TRUE(SameBytes(ReadBytes(aside), original));
    EXPECT_TRUE(record->persistent());
    // Some cases start from a record that held "key7". Nothing of it may leak into the fresh
    // record, even where part of the file was still readable.
    EXPECT_FALSE(record->HasKey("key7"));
    EXPECT_EQ(record->GetInt("key7", -1), -1);

    record->SetInt("coins", 5);
    record.reset();
    auto reopened = RecordStore::OpenFile(file);
    EXPECT_TRUE(reopened->notices().empty());
    EXPECT_EQ(reopened->GetInt("coins"), 5);
    // Checked again after a second session, which must leave the copy alone.
    EXPECT_TRUE(SameBytes(ReadBytes(aside), original));
  }
}

TEST(RecordSetAside, EmptyFileIsAFreshRecord) {
  ScratchDir dir;
  const fs::path file = dir / "record.db";
  WriteBytes(file, "");
  {
    auto record = RecordStore::OpenFile(file);
    EXPECT_TRUE(record->notices().empty());
    EXPECT_TRUE(record->persistent());
    record->SetInt("coins", 3);
  }
  auto reopened = RecordStore::OpenFile(file);
  EXPECT_TRUE(reopened->notices().empty());
  EXPECT_EQ(reopened->GetInt("coins"), 3);
  // With no notice to name a copy, the folder itself is searched for one.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_FALSE(Contains(entry.path().filename().string(), "damaged")) << entry.path();
}

TEST(RecordSetAside, LaterCopiesNeverOverwriteEarlierOnes) {
  ScratchDir dir;
  const fs::path file = dir / "record.db";
  // A name already taken by something else is skipped, too.
  WriteBytes(Suffixed(file, ".damaged-2"), "an older copy");

  // Round 0 takes number 1. Round 1 finds 1 and 2 in use and takes 3, and round 2 then takes 4.
  const std::vector<std::string> names = {".damaged-1", ".damaged-3", ".damaged-4"};
  std::vector<std::string> contents;
  for (std::size_t round = 0; round < names.size(); ++round) {
    // The round number and a separate seed make each content unique, so a copy that was
    // overwritten or mixed up cannot compare equal.
    contents.push_back("round " + std::to_string(round) + RandomBytes(2000, 10 + static_cast<unsigned>(round)));
    WriteBytes(file, contents.back());
    auto record = RecordStore::OpenFile(file);
    ASSERT_EQ(record->notices().size(), 1u);
    EXPECT_TRUE(Contains(record->notices()[0], Suffixed(file, names[round]).string())) << record->notices()[0];
  }
  // Compared after the last round, so that damage done to an early copy by a later round is seen.
  for (std::size_t round = 0; round < names.size(); ++round)
    EXPECT_TRUE(SameBytes(ReadBytes(Suffixed(file, names[round])), contents[round])) << names[round];
  EXPECT_EQ(ReadBytes(Suffixed(file, ".damaged-2")), "an older copy");
}

TEST(RecordSetAside, WriteAheadLogTravelsWithTheCopy) {
  ScratchDir dir;
  const fs::path file = dir / "record.db";
  // A record whose last frames are still only in its log when it breaks.
  const fs::path source = dir / "source.db";
  // Stays open for the rest of the test: when the last connection closes, SQLite moves the log
  // into the database and deletes it. With automatic checkpoints off as well, the inserted row
  // stays in the log while it is copied.
  RawDb writer(source);
  writer.Exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE t(x); INSERT INTO t VALUES(1)");
  const std::string log = ReadBytes(Suffixed(source, "-wal"));
  ASSERT_FALSE(log.empty());
  const std::string broken = RandomBytes(4096, 4);
  WriteBytes(file, broken);
  WriteBytes(Suffixed(file, "-wal"), log);

  {
    auto record = RecordStore::OpenFile(file);
    ASSERT_EQ(record->notices().size(), 1u);
    record->SetInt("coins", 8);
  }
  EXPECT_TRUE(SameBytes(ReadBytes(Suffixed(file, ".damaged-1")), broken));
  // Log and database go aside under matching names, "record.db.damaged-1-wal" beside
  // "record.db.damaged-1", so SQLite would still pair them. A log left behind would sit next to
  // the fresh record instead.
  EXPECT_TRUE(SameBytes(ReadBytes(Suffixed(file, ".damaged-1-wal")), log));
  auto reopened = RecordStore::OpenFile(file);
  EXPECT_TRUE(reopened->notices().empty());
  EXPECT_EQ(reopened->GetInt("coins"), 8);
}

// ---------------------------------------------------------------------------
// Places that cannot be written: the game plays on in memory.

struct UnwritableCase {
  const char* name;
  std::function<fs::path(const ScratchDir&)> prepare;  // returns the record's path
  bool keepsSavedProgress;                             // the old record holds coins = 77
  // May be null, in which case the check after a restart is left out.
  std::function<void(const ScratchDir&)> restore;      // makes the place writable again
};

void MakeRecordWithCoins(const fs::path& file) {
  auto record = RecordStore::OpenFile(file);
  // Saved by the destructor on return; there is no explicit commit.
  record->SetInt("coins", 77);
}

// Being a function of its own, it keeps a failed ASSERT from ending the whole test: only this case
// stops and the caller goes on to the next.
void ExpectPlaysOnInMemory(const UnwritableCase& c) {
  SCOPED_TRACE(c.name);
  ScratchDir dir;
  const fs::path file = c.prepare(dir);
  auto record = RecordStore::OpenFile(file);
  EXPECT_FALSE(record->persistent());
  ASSERT_EQ(record->notices().size(), 1u);
  EXPECT_TRUE(Contains(record->notices()[0], "cannot be saved")) << record->notices()[0];
  EXPECT_TRUE(Contains(record->notices()[0], file.string())) << record->notices()[0];
  EXPECT_TRUE(Contains(record->notices()[0], c.keepsSavedProgress ? "was loaded" : "without saving"))
      << record->notices()[0];
  EXPECT_EQ(record->GetInt("coins", -1), c.keepsSavedProgress ? 77 : -1);

  record->SetInt("coins", 5);
  record->SetFloat("myXP", 1.5f);
  EXPECT_EQ(record->GetInt("coins"), 5);
  // A commit in memory mode reports success although nothing reaches the file, so a game that
  // checks the result does not see a failure each frame.
  EXPECT_TRUE(record->Commit());
  record->DeleteKey("myXP");
  EXPECT_TRUE(record->Commit());
  EXPECT_EQ(record->GetInt("coins"), 5);
  EXPECT_FALSE(record->HasKey("myXP"));
  record.reset();

  if (c.restore) {
    c.restore(dir);
    auto reopened = RecordStore::OpenFile(file);
    EXPECT_TRUE(reopened->notices().empty());
    // Progress made in memory must not have reached the old record: it still reads 77, not the 5
    // set above.
    EXPECT_EQ(reopened->GetInt("coins", -1), c.keepsSavedProgress ? 77 : -1);
  }
}

TEST(RecordUnwritable, BlockedPathPlaysOnInMemory) {
  const UnwritableCase cases[] = {
      {"a file where the folder should be",
       [](const ScratchDir& d) {
         WriteBytes(d / "blocker", "not a folder");
         // "blocker" is a regular file, so no folder can be created beneath it and the path can
         // never come to exist.
         return d / "blocker" / "police-duty" / "record.db";
       },
       false, nullptr},
      {"a folder where the file should be",
       [](const ScratchDir& d) {
         fs::create_directory(d / "record.db");
         return d / "record.db";
       },
       false, nullptr},
  };
  for (const UnwritableCase& c : cases) ExpectPlaysOnInMemory(c);
}

TEST(RecordUnwritable, ReadOnlyPlacesPlayOnInMemory) {
  // Root may write regardless of mode bits, so under root these places would not be read-only and
  // the expectations would fail.
  if (geteuid() == 0) GTEST_SKIP() << "file modes do not stop root";
  const UnwritableCase cases[] = {
      {"a read-only folder, nothing saved yet",
       [](const ScratchDir& d) {
         fs::create_directory(d / "ro");
         fs::permissions(d / "ro", fs::perms(0555));
         return d / "ro" / "record.db";
       },
       false, nullptr},
      {"a read-only folder holding a record",
       [](const ScratchDir& d) {
         fs::create_directory(d / "ro");
         // The record has to be made before the folder loses its write permission. Afterwards the
         // file itself is still writable, but SQLite cannot create its journal or log beside it.
         MakeRecordWithCoins(d / "ro" / "record.db");
         fs::permissions(d / "ro", fs::perms(0555));
         return d / "ro" / "record.db";
       },
       true, [](const ScratchDir& d) { fs::permissions(d / "ro", fs::perms(0755)); }},
      {"a read-only record file",
       [](const ScratchDir& d) {
         MakeRecordWithCoins(d / "record.db");
         // The reverse of the case before: the folder accepts new files but the record itself
         // cannot be changed.
         fs::permissions(d / "record.db", fs::perms(0444));
         return d / "record.db";
       },
       true, [](const ScratchDir& d) { fs::permissions(d / "record.db", fs::perms(0644)); }},
  };
  for (const UnwritableCase& c : cases) ExpectPlaysOnInMemory(c);
}

// ---------------------------------------------------------------------------
// Where the record lives.

class EnvVar {
 public:
  // Copies the old value into a string, because the pointer from getenv may stop being valid once
  // the variable is changed. The name is kept as a pointer and must outlive this object; string
  // literals do.
  explicit EnvVar(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) saved_ = v;
  }
  // Puts the old state back even when the test leaves early. A variable that was unset is removed
  // again and not left as an empty string.
  ~EnvVar() {
    if (saved_)
      ::setenv(name_, saved_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // Null removes the variable, while "" sets it to an empty value. The two are separate cases in
  // the path test.
  void Set(const char* value) {
    if (value)
      ::setenv(name_, value, 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(RecordDefaultPath, FollowsTheDataDirectoryConvention) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  };
  // An XDG_DATA_HOME that is unset, empty or relative is passed over in favour of .local/share
  // under HOME; only the absolute path in the first row is used.
  const Case cases[] = {
      {"/data/xdg", "/home/pat", "/data/xdg/police-duty/record.db"},
      {nullptr, "/home/pat", "/home/pat/.local/share/police-duty/record.db"},
      {"", "/home/pat", "/home/pat/.local/share/police-duty/record.db"},
      {"relative/data", "/home/pat", "/home/pat/.local/share/police-duty/record.db"},
  };
  // Both variables are saved before the loop changes them and restored when the test ends, so
  // later tests in this process see the real environment.
  EnvVar xdg("XDG_DATA_HOME");
  EnvVar home("HOME");
  for (const Case& c : cases) {
    xdg.Set(c.xdgDataHome);
    home.Set(c.home);
    EXPECT_EQ(RecordStore::DefaultPath("police-duty"), fs::path(c.expected))
        << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
  }
}

}  // namespace
