#pragma once

// What the crash writer puts into the record each frame, and how a test tells
// whether a record holds exactly one whole frame. All keys of frame f are set
// in the same frame and committed together, so after any crash every one of
// them must describe the same f.

#include <string>

#include "platform/record/RecordStore.h"

namespace pd::test {

inline constexpr int kCrashSlots = 50;      // SlotKey(f % 50) = f
inline constexpr int kCrashParts = 9;       // PartKey(i) = f for every i
inline constexpr int kCrashBulkEvery = 10;  // every 10th frame also writes...
inline constexpr int kCrashBulk = 400;      // ... BulkKey(i) = f, a larger transaction

// The keys are spread over the alphabet, and the bulk keys are long, so the
// record spans several pages and every frame changes most of them: a commit
// that is not atomic would show up as a frame torn across pages.
inline std::string SlotKey(int j) {
  std::string key = "k";
  key += std::to_string(j);
  return key;
}
inline std::string PartKey(int i) {
  std::string key(1, static_cast<char>('a' + 3 * i));
  key += "part";
  return key;
}
inline std::string BulkKey(int i) {
  std::string key(1, static_cast<char>('a' + i % 26));
  key += std::to_string(i);
  key += "-bulk-value-that-takes-room";
  return key;
}

inline void WriteCrashFrame(RecordStore& record, int f) {
  record.SetInt("frame", f);
  for (int i = 0; i < kCrashParts; ++i) record.SetInt(PartKey(i), f);
  record.SetInt(SlotKey(f % kCrashSlots), f);
  record.SetFloat("half", static_cast<float>(f) * 0.5f);
  if (f % 2 == 0)
    record.SetInt("even", f);
  else
    record.DeleteKey("even");
  if (f % kCrashBulkEvery == 0)
    for (int i = 0; i < kCrashBulk; ++i) record.SetInt(BulkKey(i), f);
  record.SetInt("frameCopy", f);
}

// "" when the record holds frame `frame` (frames 0..frame written in order) and
// nothing else; otherwise the first key that disagrees.
inline std::string CheckCrashFrame(const RecordStore& record, int frame) {
  auto expectInt = [&](const std::string& key, int value) -> std::string {
    if (!record.HasKey(key)) return key + " is missing";
    const int got = record.GetInt(key, value - 1);
    return got == value ? "" : key + " = " + std::to_string(got) + ", expected " + std::to_string(value);
  };
  std::string problem;
  auto first = [&](std::string p) {
    if (problem.empty()) problem = std::move(p);
  };
  first(expectInt("frameCopy", frame));
  for (int i = 0; i < kCrashParts; ++i) first(expectInt(PartKey(i), frame));
  for (int j = 0; j < kCrashSlots; ++j) {
    const std::string key = SlotKey(j);
    const int latest = frame - ((frame - j) % kCrashSlots + kCrashSlots) % kCrashSlots;
    if (latest >= 0)
      first(expectInt(key, latest));
    else if (record.HasKey(key))
      first(key + " is present before its first frame");
  }
  if (record.GetFloat("half", -1.f) != static_cast<float>(frame) * 0.5f) first("half is not frame / 2");
  if (frame % 2 == 0)
    first(expectInt("even", frame));
  else if (record.HasKey("even"))
    first("even is present in an odd frame");
  for (int i = 0; i < kCrashBulk; ++i) first(expectInt(BulkKey(i), frame - frame % kCrashBulkEvery));
  return problem;
}

}  // namespace pd::test
