/*
 * Reads a stored integer and hands it back only if it can index the caller's array.
 */
#include "core/RecordKeys.h"

#include "platform/core/Log.h"
#include "platform/core/PlayerRecord.h"

namespace game::keys {

std::optional<int> ReadIndex(std::string_view key, size_t count, int defaultValue) {
  int v = pd::PlayerRecord::GetInt(key, defaultValue);
  if (v < 0 || static_cast<size_t>(v) >= count) {
    // Made signed before the subtraction: an empty array then prints 0..-1, not a huge wrapped
    // number.
    pd::Log::Warning("record \"" + std::string(key) + "\" = " + std::to_string(v) + " is outside 0.." +
                     std::to_string(static_cast<long long>(count) - 1) + "; skipped");
    return std::nullopt;
  }
  return v;
}

}  // namespace game::keys
