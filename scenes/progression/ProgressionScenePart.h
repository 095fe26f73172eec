#pragma once
// Progression's pieces of the city's screens: the rank screen (shown inside the passed dialog) and
// the HUD's money display, mini rank bar and rank badge.
#include "scenes/ScenePart.h"

namespace game {

class RankSystem;
class RankMinimapBar;
struct RankContent;

// The rank screen "RankScreen" under `parent`: XP bar, the track of twelve ranks, badge and title.
// Without content the entries are numbered.
RankSystem* BuildRankScreen(pd::Engine& e, pd::GameObject* parent, const RankContent* ranks);
// The money display "playerEarning", the mini rank bar "rankMinimapBar" and the badge "rankBadge"
// under the HUD's controls; returns the bar (the passed dialog refreshes it).
RankMinimapBar* BuildRankHud(pd::Engine& e, pd::GameObject* controls, const RankContent* ranks);

}  // namespace game
