/*
 * Colours a walker's figure from a numbered skin. The public Assign methods differ in which list
 * they pick from, and Paint does the work for them all.
 */
#include "pedestrians/TextureManager.h"

#include "platform/core/GameObject.h"
#include "platform/render/ShapeRenderer.h"

namespace game {

void TextureManager::Awake() { manager = pd::Ref<TextureManager>(this); }

void TextureManager::OnDestroy() {
  // Cleared only while it still points here, so a manager that registered later is not wiped out
  // by the old one's end.
  if (manager.get().get() == this) manager = pd::Ref<TextureManager>();
}

void TextureManager::Paint(pd::GameObject* renderer, const std::vector<WalkerSkin>& skins, int id) {
  // The sign is tested before the cast, because a negative id would turn into a huge unsigned
  // index.
  if (!renderer || id < 0 || static_cast<size_t>(id) >= skins.size()) return;
  const WalkerSkin& s = skins[static_cast<size_t>(id)];
  auto paint = [renderer](const char* part, const pd::Color& c) {
    // A part that is missing or has no ShapeRenderer is skipped, and the other parts are still
    // painted.
    if (pd::Transform* t = renderer->transform().Find(part))
      if (auto* r = t->gameObject()->GetComponent<pd::ShapeRenderer>()) r->color = c;
  };
  paint("torso", s.torso);
  paint("legs", s.legs);
  paint("head", s.head);
}

void TextureManager::AssignCivilianTexture(pd::GameObject* renderer, int id) const {
  Paint(renderer, maleCivilianTexture, id);
}

void TextureManager::AssignFemalCivilianTexture(pd::GameObject* renderer, int id) const {
  Paint(renderer, femaleCivilianTexture, id);
}

void TextureManager::AssignSkin(pd::GameObject* renderer, int id, bool male) const {
  Paint(renderer, male ? maleCivilianTexture : femaleCivilianTexture, id);
}

}  // namespace game
