#include "scenes/core/MainPlayPlaces.h"

#include "platform/content/ContentReader.h"

namespace game {

bool MainPlayPlaces::Parse(const nlohmann::json& doc, std::string_view where, MainPlayPlaces& out,
                           std::vector<std::string>& errors) {
  pd::ContentReader r{std::string(where)};
  const double far = pd::ContentReader::kMaxMetres;
  r.Each(doc, "playerSpawnPoints", "", [&](const nlohmann::json& v, const std::string& at) {
    pd::Vector3 p;
    // A bad point keeps its place in the list (at the origin), so the indices stay those the
    // hub's spawn choice uses.
    r.Vector3(v, at, -far, far, p);
    out.playerSpawnPoints.push_back(p);
  });
  r.Position(doc, "tutorialCarSpawn", "", out.tutorialCarSpawn, false);
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return r.ok();
}

}  // namespace game
