/*
 * Creates the object, places it relative to its parent and adds a renderer whose glow and shadow
 * settings follow from one flag.
 */
#include "scenes/ShapePart.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeRenderer.h"

namespace game {

pd::GameObject* ShapePart(pd::Engine& e, pd::GameObject* parent, const char* name, pd::ShapeKind kind, pd::Vector3 size,
                          pd::Vector3 at, pd::Color color, bool glow) {
  pd::GameObject* go = e.CreateObject(name, parent);
  go->transform().SetLocalPosition(at);
  auto* shape = go->AddComponent<pd::ShapeRenderer>(kind, size, color);
  // Both settings are written either way, so the renderer's own defaults do not matter here.
  shape->emissive = glow;
  shape->castShadows = !glow;
  return go;
}

}  // namespace game
