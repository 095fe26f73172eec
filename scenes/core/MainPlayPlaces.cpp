#include "scenes/core/MainPlayPlaces.h"

#include "platform/content/ContentReader.h"

namespace game {

bool MainPlayPlaces::Parse(const nlohmann::json& doc, std::string_view where, MainPlayPlaces& out,
                           std::vector<std::string>& errors) {
  pd::ContentReader r{std::string(where)};
  const double far = pd::ContentReader::kMaxMetres;
  if (const nlohmann::json* list = r.List(doc, "playerSpawnPoints", "")) {
    for (size_t i = 0; i < list->size(); ++i) {
      pd::Vector3 p;
      // A bad point keeps its place in the list (at the origin), so the indices stay those the
      // hub's spawn choice uses.
      r.Vector3((*list)[i], pd::ContentReader::Index("playerSpawnPoints", i), -far, far, p);
      out.playerSpawnPoints.push_back(p);
    }
  }
  if (const nlohmann::json* spawn = r.Find(doc, "tutorialCarSpawn", "", false))
    r.Vector3(*spawn, "tutorialCarSpawn", -far, far, out.tutorialCarSpawn);
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return r.ok();
}

}  // namespace game
