#pragma once
// What a header of scene builders includes. A part of a scene is `void BuildXxx(pd::Engine&)`, added
// with GameRegistry::AddScenePart: it builds its subsystem's objects into the scene being built.
// Builders that make one object for others hand back a pd::GameObject*. Only the names, so that a
// builder's header pulls in nothing heavy.
namespace pd {
class Engine;
class GameObject;
}  // namespace pd
