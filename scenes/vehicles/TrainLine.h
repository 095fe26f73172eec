#pragma once
// The train on the city's line: a track through the line's rail points (the city builds them), the
// stations' stops on it, and the train (its cab, which the officer can drive, and its coaches) that
// runs the line by itself, standing at each station and at the ends of the line.
#include "scenes/ScenePart.h"

namespace game {

struct TrainSpec;

// Nothing when the city has no line. Returns the train's object ("Train") or nullptr.
pd::GameObject* BuildTrainLine(pd::Engine& e, const TrainSpec& spec);

}  // namespace game
