#pragma once
// The player's saved progress: integers and floats under text keys. Reads of a missing key give the
// default (0 unless the caller passes another). Writes are visible at once; the engine commits each
// frame's writes together at the end of the frame.
#include <string_view>

namespace pd {

namespace PlayerRecord {
int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.f);
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
// Makes this frame's commit reach the disk at once rather than within the second: call it after a
// passed job, a purchase, an unlock or a settings save, which a power cut must not take away.
void Save();
}  // namespace PlayerRecord

}  // namespace pd
