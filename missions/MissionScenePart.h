#pragma once
// The mission frame's part of the city: the countdown, every outcome dialog on the city's canvases,
// the pause, leave-job, refill and ad dialogs, the givers' registry on the hub's `dealer` root with
// each giver at its place (figure, walk-in volume, map marker) and its jobs, the derby giver's start
// dialog, the death wiring and the intro camera's mover. Wires the hub's mission fields.
namespace pd {
class Engine;
}

namespace game {

class ZirodaController;
struct MissionContent;
struct RankContent;

// The goal marker's template ("GoalMarker").
void RegisterMissionTemplates(pd::Engine& e);
// Without mission content the city has the dialogs but no givers.
void BuildMissionFrame(pd::Engine& e, ZirodaController& hub, const MissionContent* missions, const RankContent* ranks);

}  // namespace game
