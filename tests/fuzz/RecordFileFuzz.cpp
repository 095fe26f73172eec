// Any bytes as the player's record file and its write-ahead log (the first two bytes give the
// file's length; the rest is the log): opening it never crashes, the game reads and writes it, and
// what it set aside or repaired is told as a notice.
#include <stdlib.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/record/RecordStore.h"

namespace fs = std::filesystem;

namespace {

fs::path g_dir;

void Write(const fs::path& file, const uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Memory-backed when there is such a place: the record syncs at every close.
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string tmpl = (base / "pd-fuzz-record-XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) abort();
  g_dir = tmpl;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(g_dir, ec)) fs::remove(entry.path(), ec);
  std::size_t fileSize = size;
  if (size >= 2) {
    fileSize = (static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8) * 16;
    data += 2;
    size -= 2;
    if (fileSize > size) fileSize = size;
  }
  const fs::path file = g_dir / "record.db";
  Write(file, data, fileSize);
  if (size > fileSize) Write(g_dir / "record.db-wal", data + fileSize, size - fileSize);
  {
    auto record = pd::RecordStore::OpenFile(file);
    record->GetInt("coins");
    record->GetFloat("myXP");
    record->SetInt("coins", record->GetInt("coins") + 1);
    record->DeleteKey("even");
    record->Commit();
  }
  // What was kept must open again without a notice.
  auto again = pd::RecordStore::OpenFile(file);
  if (!again->notices().empty() && again->persistent()) {
    std::fprintf(stderr, "reopened with a notice: %s\n", again->notices().front().c_str());
    abort();
  }
  return 0;
}
