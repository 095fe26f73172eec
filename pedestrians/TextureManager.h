#pragma once
// The walkers' skins, one manager per city: a skin is the set of colours of a walker's figure (the
// shirt, the trousers, the face), male and female apart (content/pedestrians/pedestrians.json).
// A walker draws one when he comes out; his corpse is given the same.
#include <vector>

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

struct WalkerSkin {
  pd::Color torso, legs, head;
};

class TextureManager : public pd::Component {
 public:
  static inline pd::ClassWide<pd::Ref<TextureManager>> manager;

  std::vector<WalkerSkin> maleCivilianTexture;
  std::vector<WalkerSkin> femaleCivilianTexture;

  // Paints the figure's parts ("torso", "legs", "head" under `renderer`) with skin `id`; an id
  // outside the list changes nothing.
  void AssignCivilianTexture(pd::GameObject* renderer, int id) const;
  void AssignFemalCivilianTexture(pd::GameObject* renderer, int id) const;
  // A man's skin or a woman's, as the walker is.
  void AssignSkin(pd::GameObject* renderer, int id, bool male) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  static void Paint(pd::GameObject* renderer, const std::vector<WalkerSkin>& skins, int id);
};

}  // namespace game
