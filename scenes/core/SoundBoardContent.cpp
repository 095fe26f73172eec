/*
 * Turns the sound board's JSON into two maps keyed by name and answers lookups from them. Parse
 * collects problems in its reader as it fills the maps, while List and Single only search and
 * never insert a missing name.
 */
#include "scenes/core/SoundBoardContent.h"

#include "scenes/CoreContent.h"

namespace game {

const std::vector<pd::ClipRef>& SoundBoardContent::List(std::string_view name) const {
  // Static, because List returns a reference that must stay valid after the call.
  static const std::vector<pd::ClipRef> none;
  auto it = lists.find(name);
  return it == lists.end() ? none : it->second;
}

pd::ClipRef SoundBoardContent::Single(std::string_view name) const {
  auto it = single.find(name);
  return it == single.end() ? nullptr : it->second;
}

bool SoundBoardContent::Parse(const nlohmann::json& doc, std::string_view where, SoundBoardContent& out,
                              std::vector<std::string>& errors) {
  pd::ContentReader r{std::string(where)};
  if (const nlohmann::json* lists = r.Object(doc, "lists", ""))
    for (auto& [name, list] : lists->items()) out.lists[name] = content::ReadClips(r, list, "lists." + name);
  if (const nlohmann::json* single = r.Object(doc, "single", ""))
    for (auto& [name, clip] : single->items())
      if (auto c = content::ReadClip(r, clip, "single." + name)) out.single[name] = std::move(c);
  // Appended, so errors the caller already gathered are kept.
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return r.ok();
}

}  // namespace game
