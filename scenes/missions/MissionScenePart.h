#pragma once
// The mission frame's part of the city: the countdown, every outcome dialog on the city's canvases,
// the pause, leave-job, refill and ad dialogs, the givers' registry on the hub's `dealer` root with
// each giver at its place (figure, walk-in volume, map marker) and its jobs, the derby giver's start
// dialog, the death wiring and the intro camera's mover. Wires the hub's mission fields.
#include "scenes/ScenePart.h"

namespace game {

class ZirodaController;
struct MissionContent;
struct RankContent;

// The goal marker's template ("GoalMarker"): a lit ring with a beam and the trigger volume.
pd::GameObject* BuildGoalMarker(pd::Engine& e);
// Without mission content the city has the dialogs but no givers. The HUD's mini rank bar (the
// progression part) is refreshed by the passed dialog when it is there.
void BuildMissionFrame(pd::Engine& e, ZirodaController& hub, const MissionContent* missions, const RankContent* ranks);
// The "MainPlay" part: the frame on the scene's hub, from the givers and ranks of this build.
void BuildMainPlayMissions(pd::Engine& e);

}  // namespace game
