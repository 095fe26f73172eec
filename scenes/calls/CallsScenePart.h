#pragma once
// The radio calls' part of "MainPlay": the police radio panel on the hub's `zirodaPolice_Radio`
// with its chatter and buttons, the story missions it starts (the hub's `kestrune2Missions`), the
// call-quest dialog with its countdown and buttons, the quest list with every quest of
// content/calls/calls.json (place marker, spawn points, the goat's pen), the objectives panel and
// the win screen; and the templates the quests spawn (the suspect car, the goat).
#include "scenes/ScenePart.h"

namespace game {

struct CallsContent;

void BuildMainPlayCalls(pd::Engine& e);
// The same from given content (tests).
void BuildCalls(pd::Engine& e, const CallsContent& content);

pd::GameObject* BuildAsyncSuspectCar(pd::Engine& e);
pd::GameObject* BuildGoat(pd::Engine& e);

}  // namespace game
