#pragma once
// How each officer of the menu looks: his uniform's colour, height and build on the body, a head
// and a cap. The same figure stands on the menu's stage and walks the city.
#include "scenes/ScenePart.h"

namespace game {

struct MenuCharacter;
struct MenuCar;

// Dresses `body` (a character's object, whose own shape is the body) as the officer.
void DressFigure(pd::Engine& e, pd::GameObject* body, const MenuCharacter& c);
// A display figure for the stage: shapes only, named after the officer.
pd::GameObject* BuildStageFigure(pd::Engine& e, const MenuCharacter& c, pd::GameObject* parent);
// A display car for the stage: body, cabin, light bar and wheels in the car's colour.
pd::GameObject* BuildStageCar(pd::Engine& e, const MenuCar& c, pd::GameObject* parent);

}  // namespace game
