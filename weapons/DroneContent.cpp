#include "weapons/DroneContent.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentReader.h"

namespace game {

bool DroneContent::Parse(const nlohmann::json& doc, std::string_view where, DroneContent& out,
                         std::vector<std::string>& errors) {
  pd::ContentReader r{std::string(where)};
  if (const nlohmann::json* list = r.List(doc, "drones", "")) {
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string at = pd::ContentReader::Index("drones", i);
      DronePost d;
      bool ok = r.Text((*list)[i], "template", at, d.templateName, true, true);
      const nlohmann::json* pos = r.Find((*list)[i], "position", at, true);
      ok = pos && r.Vector3(*pos, pd::ContentReader::Join(at, "position"), -pd::ContentReader::kMaxMetres,
                            pd::ContentReader::kMaxMetres, d.position) && ok;
      if (ok) out.drones.push_back(std::move(d));
    }
  }
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return r.ok();
}

}  // namespace game
