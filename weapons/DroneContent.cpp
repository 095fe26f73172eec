/*
 * Turns the drone list in a JSON document into posts, collecting errors instead of stopping at the
 * first.
 */
#include "weapons/DroneContent.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentReader.h"

namespace game {

bool DroneContent::Parse(const nlohmann::json& doc, std::string_view where, DroneContent& out,
                         std::vector<std::string>& errors) {
  pd::ContentReader r{std::string(where)};
  r.Each(doc, "drones", "", [&](const nlohmann::json& e, const std::string& at) {
    DronePost d;
    bool ok = r.Text(e, "template", at, d.templateName, true, true);
    // Position is read before `ok` is tested, so one entry can report both fields.
    ok = r.Position(e, "position", at, d.position) && ok;
    if (ok) out.drones.push_back(std::move(d));
  });
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return r.ok();
}

}  // namespace game
