// Any text as one of the game's content files (the first byte picks which; the rest is the file's
// text), read the way the game reads it: parsed as JSON, refused unless it is an object (as
// content::LoadJson does), then given to the same Parse the scenes call. Whatever the text, the
// reader keeps what it can and reports the rest as errors.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/WeaponContent.h"
#include "frontend/ModelLibrary.h"
#include "menus/MenuContent.h"
#include "missions/MissionContent.h"
#include "pedestrians/PedestrianContent.h"
#include "scenes/GameRegistry.h"
#include "scenes/calls/CallsContent.h"
#include "scenes/combat/StreetContent.h"
#include "scenes/police/PoliceContent.h"
#include "scenes/station/StationContent.h"
#include "scenes/vehicles/VehicleContent.h"

namespace {

using Loader = void (*)(const std::string& text);

// The file as the game's content::Load<T> reads it.
template <class T>
void Typed(const std::string& text) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return;
  T out;
  std::vector<std::string> errors;
  T::Parse(doc, "fuzz.json", out, errors);
}

void Givers(const std::string& text) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return;
  game::MissionContent out;
  std::string error;
  game::MissionContent::Parse(doc, "fuzz.json", game::Game().jobKinds(), out, error);
}

// The shop's half of weapons.json, which the menus read beside menus.json.
void MenuWeapons(const std::string& text) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return;
  std::vector<std::string> errors;
  game::MenuContent::ParseWeaponNames(doc, "fuzz.json", errors);
}

void Models(const std::string& text) {
  std::vector<std::string> errors;
  pd::render::ReadModelTable(text, "fuzz.json", errors);
}

// The first byte of a seed picks its file: keep this order (the seeds' names start with it).
const Loader kLoaders[] = {
    Typed<game::PoliceContent>,      // 0 police/police.json
    Typed<game::CallsContent>,       // 1 calls/calls.json
    Typed<game::PedestrianContent>,  // 2 pedestrians/pedestrians.json
    Typed<game::VehicleContent>,     // 3 vehicles/vehicles.json
    Typed<game::StreetContent>,      // 4 combat/streets.json
    Typed<game::WeaponContent>,      // 5 weapons/weapons.json
    Typed<game::MenuContent>,        // 6 menus/menus.json
    MenuWeapons,                     // 7 weapons/weapons.json as the menus read it
    Typed<game::StationContent>,     // 8 station/station.json
    Givers,                          // 9 missions/givers.json
    Models,                          // 10 models/models.json
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Loader load = kLoaders[data[0] % std::size(kLoaders)];
  load(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  return 0;
}
