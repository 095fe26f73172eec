// What the pedestrians add to the game: the traffic's walkers get their walk, skin, health and
// corpse (content/pedestrians/pedestrians.json), "MainPlay" gets the skins' manager, and the
// corpse templates lie where a walker fell.
#include <memory>
#include <string>

#include "pedestrians/CivilianTexuters.h"
#include "pedestrians/CorpsePool.h"
#include "pedestrians/DeadCivilianTexuters.h"
#include "pedestrians/DeadEnemyAnimator.h"
#include "pedestrians/DeadPlayerAnimator.h"
#include "pedestrians/PedestrianContent.h"
#include "pedestrians/PedestrianController.h"
#include "pedestrians/TextureManager.h"
#include "platform/anim/Animator.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/CoreContent.h"
#include "scenes/GameRegistry.h"
#include "scenes/core/CoreScenes.h"
#include "scenes/weapons/WeaponTemplates.h"

namespace game::pedestrians {

namespace {
using pd::GameObject;
using pd::ShapeKind;
using pd::Vector3;

constexpr const char* kMaleCorpseFigure = "CorpseMale";
constexpr const char* kFemaleCorpseFigure = "CorpseFemale";
constexpr int kCorpsesKept = 6;  // of each corpse template

const PedestrianContent& Content() {
  static const PedestrianContent c = content::Load<PedestrianContent>(PedestrianContent::kFile);
  return c;
}

// A walker's corpse: his figure (the same parts as the walker's) laid on the ground in a pose.
// The window draws the figure as the walker's own model lying there ("CorpseMale", "CorpseFemale"
// in content/models/models.json), painted in his skin.
GameObject* BuildCorpse(pd::Engine& e, const std::string& name, bool male, float seconds) {
  GameObject* go = e.CreateObject(name);
  GameObject* figure = e.CreateObject(male ? kMaleCorpseFigure : kFemaleCorpseFigure, go);
  const float h = male ? 1.8f : 1.7f, w = male ? 0.55f : 0.5f;
  auto part = [&](const char* n, ShapeKind k, Vector3 size, Vector3 at) {
    GameObject* p = e.CreateObject(n, figure);
    p->AddComponent<pd::ShapeRenderer>(k, size, pd::Color::gray());
    p->transform().SetLocalPosition(at);
  };
  part("legs", ShapeKind::Box, {w * 0.8f, h * 0.48f, 0.28f}, {0, h * 0.24f, 0});
  part("torso", ShapeKind::Box, {w, h * 0.34f, 0.4f}, {0, h * 0.64f, 0});
  part("head", ShapeKind::Sphere, {0.24f, 0.24f, 0.24f}, {0, h * 0.9f, 0});
  auto* dead = go->AddComponent<DeadCivilianTexuters>();
  dead->smr = pd::Ref<GameObject>(figure);
  dead->lifeSeconds = seconds;
  auto* pose = go->AddComponent<DeadEnemyAnimator>();
  pose->anim = pd::Ref<pd::Animator>(go->AddComponent<pd::Animator>());
  pose->layFigure = pd::Ref<GameObject>(figure);
  return go;
}

void DressWalker(const PedestrianWalker& w, pd::Engine&, GameObject* go) {
  go->AddComponent<pd::Health>()->maxHealth = 30.f;
  go->AddComponent<pd::Animator>();
  go->AddComponent<PedestrianController>();
  auto* skin = go->AddComponent<CivilianTexuters>();
  skin->isMale = w.male;
  skin->deadObj = w.corpse;
  skin->smr = pd::Ref<GameObject>(go);
}

int CorpseCount(pd::Engine& e) {
  std::vector<DeadCivilianTexuters*> all;
  e.FindObjectsOfType(all);
  return static_cast<int>(all.size());
}

const DeadCivilianTexuters* Newest(pd::Engine& e) {
  std::vector<DeadCivilianTexuters*> all;
  e.FindObjectsOfType(all);
  const DeadCivilianTexuters* newest = nullptr;
  for (const DeadCivilianTexuters* d : all)
    if (!newest || d->laidOnFrame() >= newest->laidOnFrame()) newest = d;
  return newest;
}

void BuildPedestriansPart(pd::Engine& e) {
  const PedestrianContent& c = Content();
  GameObject* go = ui::MakeObject(e, "TextureManager");
  auto* tm = go->AddComponent<TextureManager>();
  tm->maleCivilianTexture = c.maleSkins;
  tm->femaleCivilianTexture = c.femaleSkins;
  // Enough corpses for a car through a crowd; a holder that runs out makes more.
  auto* corpses = ui::MakeObject(e, "Corpses")->AddComponent<CorpsePool>();
  for (const PedestrianWalker& w : c.walkers) corpses->Fill(w.corpse, kCorpsesKept);
}
}  // namespace

void Register(GameRegistry& r) {
  const PedestrianContent& c = Content();
  // The manager first: the walkers the traffic makes at load draw their skins from it.
  r.AddScenePart(kMainPlayScene, "pedestrians", BuildPedestriansPart);
  for (const PedestrianWalker& w : c.walkers) {
    r.AddTemplateDecorator(w.templateName, [w](pd::Engine& e, GameObject* go) { DressWalker(w, e, go); });
    r.AddTemplate(w.corpse, [w, seconds = c.corpseSeconds](pd::Engine& e) { return BuildCorpse(e, w.corpse, w.male, seconds); });
  }
  // The officer's fall, switched on by the city's death handling when he dies.
  r.AddTemplateDecorator(kOfficerTemplate, [](pd::Engine&, GameObject* officer) {
    auto* fall = officer->AddComponent<DeadPlayerAnimator>();
    auto* anim = officer->GetComponentInChildren<pd::Animator>(true);
    fall->anim = pd::Ref<pd::Animator>(anim ? anim : officer->AddComponent<pd::Animator>());  // holds his pose
    fall->SetEnabled(false);
  });
  // "N, the last in TargetWalker's skin": corpses lying now and whether the newest wears the skin
  // of the walker who fell there ("not in" when it does not).
  r.AddQuery("corpses", [](pd::Engine& e) -> std::string {
    const DeadCivilianTexuters* last = Newest(e);
    std::string out = std::to_string(CorpseCount(e));
    const pd::GameObject* w = last ? last->walker.get() : nullptr;
    const auto* skin = w ? w->GetComponent<CivilianTexuters>() : nullptr;
    if (skin)
      out += std::string(skin->id == last->skinId() && skin->isMale == last->isMale() ? ", the last in " : ", the last not in ") +
             w->name + "'s skin";
    return out;
  });
  // "female 3": the sex and skin of the newest corpse ("none").
  r.AddQuery("corpseSkin", [](pd::Engine& e) -> std::string {
    const DeadCivilianTexuters* last = Newest(e);
    if (!last) return "none";
    return std::string(last->isMale() ? "male " : "female ") + std::to_string(last->skinId());
  });
}

}  // namespace game::pedestrians
