#pragma once
// The police response in "MainPlay" (content/police/police.json): the police spawn points on the
// streets, the escape circle on the map, the wanted stars on the HUD, the hunt's controller
// (inactive until a hunt starts) and the rule that starts it; and the hunt's police cars with
// their crews as templates.
#include "scenes/ScenePart.h"

namespace game {

class GameRegistry;

inline constexpr const char* kPoliceControllerObject = "MPoliceController";
inline constexpr const char* kEscapeAreaObject = "PoliceEscapeArea";
inline constexpr const char* kWantedStarsObject = "wantedStars";
inline constexpr const char* kBustedNoticeObject = "bustedNotice";

void BuildPoliceResponse(pd::Engine& e);
void AddPoliceResponseTemplates(GameRegistry& r);

}  // namespace game
