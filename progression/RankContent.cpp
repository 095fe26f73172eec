/*
 * Default reads the rank file on its first call and gives each caller the same object, while Parse
 * does the checking and stops at the first error. The result is all or nothing: a caller gets the
 * full list or none.
 */
#include "progression/RankContent.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "progression/RankSystem.h"

namespace game {

bool RankContent::Parse(const nlohmann::json& doc, std::string_view where, RankContent& out, std::string& error) {
  out = {};
  // Clears `out` again, so an error at ranks[5] does not leave the five ranks before it behind.
  auto fail = [&](const std::string& at, const std::string& what) {
    error = std::string(where) + ": " + at + ": " + what;
    out = {};
    return false;
  };
  // The order matters: [] on a const JSON object needs a key that exists.
  if (!doc.is_object() || !doc.contains("version") || doc["version"] != 1) return fail("version", "must be 1");
  // kMaxRank is the highest index, 11, so the list holds 12.
  const size_t count = static_cast<size_t>(RankSystem::kMaxRank) + 1;
  if (!doc.contains("ranks") || !doc["ranks"].is_array() || doc["ranks"].size() != count)
    return fail("ranks", "must list " + std::to_string(count) + " ranks");
  for (size_t i = 0; i < count; ++i) {
    const nlohmann::json& r = doc["ranks"][i];
    std::string at = "ranks[" + std::to_string(i) + "]";
    if (!r.is_object() || !r.contains("title") || !r["title"].is_string() || r["title"].get<std::string>().empty())
      return fail(at, "title must be a non-empty text");
    if (!r.contains("badge") || !r["badge"].is_string() || r["badge"].get<std::string>().empty())
      return fail(at, "badge must be a non-empty text");
    out.ranks.push_back({r["title"].get<std::string>(), r["badge"].get<std::string>()});
  }
  return true;
}

const RankContent* RankContent::Default(std::string* error) {
  static std::once_flag once;
  static std::unique_ptr<RankContent> content;
  static std::string loadError;
  // Runs once even with several threads calling; a failed load is not tried again, and later
  // callers get the same error.
  std::call_once(once, [] {
    const std::string shown = "content/progression/ranks.json";
    std::ifstream in(std::string(PD_CONTENT_DIR) + "/progression/ranks.json", std::ios::binary);
    // With exceptions off, broken JSON comes back as a discarded value, tested below.
    nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in || doc.is_discarded()) {
      loadError = shown + ": cannot be read as JSON";
      return;
    }
    auto c = std::make_unique<RankContent>();
    if (Parse(doc, shown, *c, loadError)) content = std::move(c);
  });
  if (!content && error) *error = loadError;
  return content.get();
}

}  // namespace game
