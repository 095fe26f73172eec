#include "scenes/missions/DialogsContent.h"

namespace game {

bool DialogsContent::Parse(const nlohmann::json& doc, std::string_view where, DialogsContent& out,
                           std::vector<std::string>& errors) {
  pd::ContentReader r{std::string(where)};
  ui::ReadWidgets(r, doc,
                  {{"reward", &out.reward},
                   {"failedOk", &out.failedOk},
                   {"getMoreTime", &out.getMoreTime},
                   {"outOfTimeResume", &out.outOfTimeResume},
                   {"outOfTimeRestart", &out.outOfTimeRestart},
                   {"outOfTimeHome", &out.outOfTimeHome},
                   {"revive", &out.revive},
                   {"deadClose", &out.deadClose},
                   {"deadRestart", &out.deadRestart},
                   {"deadHome", &out.deadHome},
                   {"pauseTitle", &out.pauseTitle},
                   {"pauseResume", &out.pauseResume},
                   {"pauseRestart", &out.pauseRestart},
                   {"pauseHome", &out.pauseHome},
                   {"leaveTitle", &out.leaveTitle},
                   {"leaveYes", &out.leaveYes},
                   {"leaveNo", &out.leaveNo},
                   {"refillTitle", &out.refillTitle},
                   {"refillWatchAd", &out.refillWatchAd},
                   {"refillNo", &out.refillNo},
                   {"adText", &out.adText},
                   {"loading", &out.loading},
                   {"pauseButton", &out.pauseButton},
                   {"derbyBack", &out.derbyBack},
                   {"derbyTitle", &out.derbyTitle},
                   {"derbyStart", &out.derbyStart},
                   {"missionCall", &out.missionCall}});
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return r.ok();
}

}  // namespace game
