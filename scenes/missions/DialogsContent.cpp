/*
 * Ties the names of the mission dialogs' widgets to the members that hold their texts, places,
 * sizes and colours, so that a widget can be found by name and changed in place.
 */
#include "scenes/missions/DialogsContent.h"

namespace game {

// The rows hold the addresses of this object's own members, so the table is good only while this
// object lives, and a copy of the object needs a table of its own.
ui::WidgetTable DialogsContent::Widgets() {
  // Each key is spelled exactly as its member. A widget added to the struct needs a row here too:
  // without one it still compiles, but the table has no name that leads to it.
  return {{"passedBackdrop", &passedBackdrop},
          {"dialogBackdrop", &dialogBackdrop},
          {"deadBackdrop", &deadBackdrop},
          {"adBackdrop", &adBackdrop},
          {"loadingBackdrop", &loadingBackdrop},
          {"derbyShade", &derbyShade},
          {"reward", &reward},
          {"failedOk", &failedOk},
          {"getMoreTime", &getMoreTime},
          {"outOfTimeResume", &outOfTimeResume},
          {"outOfTimeRestart", &outOfTimeRestart},
          {"outOfTimeHome", &outOfTimeHome},
          {"revive", &revive},
          {"deadClose", &deadClose},
          {"deadRestart", &deadRestart},
          {"deadHome", &deadHome},
          {"pauseTitle", &pauseTitle},
          {"pauseResume", &pauseResume},
          {"pauseRestart", &pauseRestart},
          {"pauseHome", &pauseHome},
          {"leaveTitle", &leaveTitle},
          {"leaveYes", &leaveYes},
          {"leaveNo", &leaveNo},
          {"refillTitle", &refillTitle},
          {"refillWatchAd", &refillWatchAd},
          {"refillNo", &refillNo},
          {"adText", &adText},
          {"loading", &loading},
          {"pauseButton", &pauseButton},
          {"derbyBack", &derbyBack},
          {"derbyTitle", &derbyTitle},
          {"derbyStart", &derbyStart},
          {"missionCall", &missionCall}};
}

}  // namespace game
