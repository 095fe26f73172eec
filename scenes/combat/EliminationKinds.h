#pragma once
// The job kinds whose goal is to kill armed targets, as the givers' content names them:
//
//   "gangSquad"   the officers' gang squad: "enemies", "squad" (count the kills, mark the enemies),
//                 "toKill"
//   "bankHeist"   the bank robbery: "enemies", "toKill", "alarm" (where the opening cut-scene's
//                 alarm lights flash), "endSeconds"
//   "gangMeeting" the meeting of two bosses: "enemies", "bosses" (two, each {"at", "yaw",
//                 "runTo"}), "trigger" ({"at", "size"}: walking in sends the bosses running)
//   "airDefence"  the gun post: "gun" (where it stands), "target" (the defended spot), "planes"
//                 (one to four {"from", "to"})
//
// An enemy is {"template", "at", "yaw", "route"}: a fighter's template, where he is created and
// the waypoints he patrols (none: he holds his place).
#include "missions/JobKind.h"

namespace game::combat {

JobKind GangSquadKind();
JobKind BankHeistKind();
JobKind GangMeetingKind();
JobKind AirDefenceKind();

}  // namespace game::combat
