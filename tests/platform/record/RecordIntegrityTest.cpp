// The record's defences beyond a killed process: when it syncs the file, and
// what it does with a value that changed on disk behind its back.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RecordTestFiles.h"
#include "platform/record/RecordStore.h"

namespace fs = std::filesystem;
using pd::RecordStore;
using pd::test::RawDb;
using pd::test::ReadBytes;
using pd::test::ScratchDir;
using pd::test::WriteBytes;

namespace {

TEST(RecordSync, SavesSyncAtOnceAndOtherCommitsWithinTheInterval) {
  ScratchDir dir;
  auto record = RecordStore::OpenFile(dir / "record.db");
  ASSERT_TRUE(record->persistent());
  record->SetSyncInterval(std::chrono::hours(1));
  for (int f = 0; f < 20; ++f) {
    record->SetInt("frame", f);
    ASSERT_TRUE(record->Commit());
  }
  EXPECT_EQ(record->syncCount(), 0u) << "ordinary frames wait for the interval";

  record->SetInt("coins", 1500);
  record->RequestSync();
  ASSERT_TRUE(record->Commit());
  EXPECT_EQ(record->syncCount(), 1u) << "a save reaches the disk with its frame";
  record->RequestSync();
  ASSERT_TRUE(record->Commit());
  EXPECT_EQ(record->syncCount(), 1u) << "nothing new to sync";

  // Once the interval has passed, the next frame's end syncs even if the
  // frame wrote nothing.
  record->SetInt("frame", 21);
  ASSERT_TRUE(record->Commit());
  record->SetSyncInterval(std::chrono::steady_clock::duration::zero());
  ASSERT_TRUE(record->Commit());
  EXPECT_EQ(record->syncCount(), 2u);
  record->SetInt("frame", 22);
  ASSERT_TRUE(record->Commit());
  EXPECT_EQ(record->syncCount(), 3u);

  auto memory = RecordStore::OpenInMemory();
  memory->SetInt("coins", 1);
  memory->RequestSync();
  ASSERT_TRUE(memory->Commit());
  EXPECT_EQ(memory->syncCount(), 0u) << "nothing to sync in memory";
}

// Changes one byte of the closed record file: the first byte of `after` that
// follows `key` (the row's value, which SQLite stores right behind the key).
void FlipValueByte(const fs::path& file, const std::string& key, const std::string& after, char flip) {
  std::string bytes = ReadBytes(file);
  const std::size_t at = bytes.find(key + after);
  ASSERT_NE(at, std::string::npos) << "no row " << key << " with that value in the file";
  ASSERT_EQ(bytes.find(key + after, at + 1), std::string::npos);
  bytes[at + key.size()] = static_cast<char>(bytes[at + key.size()] ^ flip);
  WriteBytes(file, bytes);
}

struct DamageCase {
  const char* name;
  std::function<void(RecordStore&)> sessions;  // each call is one session
  int sessionCount;
  std::string key;
  std::string valueBytes;  // the stored value's bytes as SQLite writes them
  char flip;
  std::function<void(const RecordStore&)> check;
  const char* notice;
};

TEST(RecordDamage, ChangedValueFallsBackToItsLastGoodValueAndThePlayerIsTold) {
  const std::vector<DamageCase> cases = {
      {"a value written twice keeps the earlier one",
       [](RecordStore& r) { r.SetInt("coins", r.HasKey("coins") ? 5000 : 4242); }, 2, "coins",
       std::string("\x13\x88", 2), 0x30,
       [](const RecordStore& r) { EXPECT_EQ(r.GetInt("coins"), 4242); }, "went back to the value before"},
      {"a value written once has nothing to fall back to",
       [](RecordStore& r) {
         r.SetInt("coins", 4242);
         r.SetInt("myXP", 7);
       },
       1, "coins", std::string("\x10\x92", 2), 0x30,
       [](const RecordStore& r) {
         EXPECT_FALSE(r.HasKey("coins"));
         EXPECT_EQ(r.GetInt("myXP"), 7);
       },
       "could not be recovered"},
      {"a float",
       [](RecordStore& r) { r.SetFloat("speed", r.HasKey("speed") ? 1.5f : 0.25f); }, 2, "speed",
       std::string("\x3f\xf8\x00\x00", 4), 0x01,
       [](const RecordStore& r) { EXPECT_EQ(r.GetFloat("speed"), 0.25f); }, "went back to the value before"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const fs::path file = dir / "record.db";
    for (int s = 0; s < c.sessionCount; ++s) c.sessions(*RecordStore::OpenFile(file));
    FlipValueByte(file, c.key, c.valueBytes, c.flip);
    {
      RawDb raw(file);
      ASSERT_EQ(raw.Text("PRAGMA integrity_check"), "ok") << "SQLite alone does not see the change";
    }
    {
      auto record = RecordStore::OpenFile(file);
      ASSERT_EQ(record->notices().size(), 1u);
      EXPECT_NE(record->notices()[0].find("\"" + c.key + "\""), std::string::npos) << record->notices()[0];
      EXPECT_NE(record->notices()[0].find(c.notice), std::string::npos) << record->notices()[0];
      EXPECT_TRUE(record->persistent());
      c.check(*record);
    }
    // The repair was written back: the next start is quiet and the same.
    auto again = RecordStore::OpenFile(file);
    EXPECT_TRUE(again->notices().empty());
    c.check(*again);
  }
}

TEST(RecordDamage, ChangedKeyThatBreaksTheFileIsRebuiltFromWhatCanBeRead) {
  ScratchDir dir;
  const fs::path file = dir / "record.db";
  {
    auto record = RecordStore::OpenFile(file);
    for (const char* key : {"alpha", "bravo", "charlie", "delta"}) record->SetInt(key, 40 + key[0]);
  }
  // "bravo" becomes "zravo": its sum no longer fits, and the keys are out of order, so the row
  // cannot even be found again to be repaired.
  FlipValueByte(file, "", "bravo", 'b' ^ 'z');
  {
    auto record = RecordStore::OpenFile(file);
    ASSERT_EQ(record->notices().size(), 2u);
    EXPECT_NE(record->notices()[0].find("\"zravo\" could not be recovered"), std::string::npos)
        << record->notices()[0];
    EXPECT_NE(record->notices()[1].find("set aside as " + (dir / "record.db.damaged-1").string()), std::string::npos)
        << record->notices()[1];
    EXPECT_TRUE(record->persistent());
  }
  auto again = RecordStore::OpenFile(file);
  EXPECT_TRUE(again->notices().empty()) << again->notices().front();
  EXPECT_EQ(again->GetInt("alpha"), 40 + 'a');
  EXPECT_EQ(again->GetInt("charlie"), 40 + 'c');
  EXPECT_EQ(again->GetInt("delta"), 40 + 'd');
  EXPECT_FALSE(again->HasKey("bravo"));
  EXPECT_FALSE(again->HasKey("zravo"));
}

TEST(RecordDamage, RecordsWithoutChecksumsAreUpgradedAndKeepTheirValues) {
  ScratchDir dir;
  const fs::path file = dir / "record.db";
  {
    RawDb raw(file);
    raw.Exec("PRAGMA application_id = " + std::to_string(RecordStore::kApplicationId) +
             "; PRAGMA user_version = 1;"
             " CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
             " INSERT INTO entries VALUES('coins', 0, 4242), ('myXP', 1, 12.5), ('odd', 7, 'x')");
  }
  for (int session = 0; session < 2; ++session) {
    SCOPED_TRACE(session);
    auto record = RecordStore::OpenFile(file);
    // The row of a kind this version does not know is told once, with its key, and then removed.
    if (session == 0) {
      ASSERT_EQ(record->notices().size(), 1u);
      EXPECT_NE(record->notices().front().find("odd"), std::string::npos) << record->notices().front();
    } else {
      EXPECT_TRUE(record->notices().empty()) << record->notices().front();
    }
    EXPECT_EQ(record->GetInt("coins"), 4242);
    EXPECT_EQ(record->GetFloat("myXP"), 12.5f);
    EXPECT_FALSE(record->HasKey("odd"));
  }
  RawDb raw(file);
  EXPECT_EQ(raw.Text("PRAGMA user_version"), std::to_string(RecordStore::kFormatVersion));
}

}  // namespace
