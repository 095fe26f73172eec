#pragma once
// The piece every scene builder makes its props and figures of: a named child of `parent` (or a
// root object when parent is null) at local position `at`, drawn as one shape. A glowing part (a
// flame, a lamp, a muzzle flash) is drawn unlit and casts no shadow.
#include "platform/core/Math.h"
#include "scenes/ScenePart.h"

namespace pd {
enum class ShapeKind;
}  // namespace pd

namespace game {

pd::GameObject* ShapePart(pd::Engine& e, pd::GameObject* parent, const char* name, pd::ShapeKind kind, pd::Vector3 size,
                          pd::Vector3 at, pd::Color color, bool glow = false);

}  // namespace game
