#include "scenes/core/HudContent.h"

namespace game {

bool HudContent::Parse(const nlohmann::json& doc, std::string_view where, HudContent& out,
                       std::vector<std::string>& errors) {
  pd::ContentReader r{std::string(where)};
  ui::ReadWidgets(r, doc,
                  {{"helpButton", &out.helpButton},
                   {"copBar", &out.copBar},
                   {"copMeter", &out.copMeter},
                   {"missionTime", &out.missionTime},
                   {"bustingBar", &out.bustingBar},
                   {"dialogText", &out.dialogText},
                   {"cutSceneSkip", &out.cutSceneSkip},
                   {"enterStation", &out.enterStation},
                   {"passedTitle", &out.passedTitle},
                   {"failedTitle", &out.failedTitle},
                   {"failedMessage", &out.failedMessage},
                   {"outOfTimeTitle", &out.outOfTimeTitle},
                   {"deadTitle", &out.deadTitle},
                   {"messageBack", &out.messageBack},
                   {"message", &out.message},
                   {"introDialogText", &out.introDialogText},
                   {"introSkip", &out.introSkip}});
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return r.ok();
}

}  // namespace game
