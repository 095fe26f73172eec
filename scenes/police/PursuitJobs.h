#pragma once
// The pursuit jobs the givers offer: the kinds "chase", "complaint" and "stolenCar" (their fields
// are read from the givers content, their jobs built into the city) and the templates the jobs
// make at run time: the stolen cars, the parking point and the guard.
#include "scenes/ScenePart.h"

namespace game {

class GameRegistry;
struct JobKind;

JobKind ChaseJobKind();
JobKind ComplaintJobKind();
JobKind StolenCarJobKind();

void AddPursuitTemplates(GameRegistry& r);

}  // namespace game
