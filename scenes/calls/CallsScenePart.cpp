/*
 * Builds the radio and the call quests into the main scene, and the two figures the quests spawn.
 * The content is loaded first, then the hub is looked up, and the radio panel and the quest list
 * are built from the content's data and the widgets' look. Components are created here and handed
 * references to each other and to their widgets, while buttons reach them by method name. The
 * radio's story missions are looked up by name, so their objects must already be in the scene. The
 * suspect car and the goat have separate builders, which are registered as templates.
 */
#include "scenes/calls/CallsScenePart.h"

#include "calls/GameLevelCallHandler.h"
#include "calls/GameLevelCallManager.h"
#include "calls/GoatAi.h"
#include "calls/LevelStartDialogHandler.h"
#include "calls/PoliceRadio.h"
#include "calls/ShootingLevelHandler.h"
#include "calls/TargetTrigger.h"
#include "combat/WaypointGroup.h"
#include "core/ZirodaController.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/MinimapMarker.h"
#include "platform/vehicle/CarAIController.h"
#include "platform/vehicle/VehicleFactory.h"
#include "police/busting.h"
#include "scenes/CoreContent.h"
#include "scenes/PlacePoint.h"
#include "scenes/calls/CallsContent.h"
#include "scenes/calls/CallsUiContent.h"

namespace game {

namespace {

using pd::GameObject;
using pd::Ref;

// A drawn shape without a collider, so it neither blocks nor triggers anything. It is a child of
// `parent`, and `offset` shifts the drawing away from its own origin.
GameObject* Glow(pd::Engine& e, GameObject* parent, const char* name, pd::ShapeKind kind, pd::Vector3 size, pd::Color c,
                 pd::Vector3 offset) {
  GameObject* go = e.CreateObject(name, parent);
  auto* s = go->AddComponent<pd::ShapeRenderer>(kind, size, c);
  s->offset = offset;
  s->emissive = true;
  s->castShadows = false;
  return go;
}

// The canvas is taken to be the parent of the player's controls. Null when the hub has no controls
// or they have no parent; the radio is then created with a null parent.
GameObject* MainCanvas(ZirodaController& hub) {
  GameObject* controls = hub.playerControls.get();
  pd::Transform* up = controls ? controls->transform().parent() : nullptr;
  return up ? up->gameObject() : nullptr;
}

void BuildRadio(pd::Engine& e, ZirodaController& hub, const CallsContent& c, const CallsUiContent& look) {
  // A radio object the hub already holds is kept and gets the panel added to it. Otherwise one is
  // made and stored back in the hub, so both cases end with the hub pointing at the object that
  // carries PoliceRadio.
  GameObject* radio = hub.zirodaPolice_Radio.get();
  if (!radio) {
    radio = ui::MakeUiObject(e, "zirodaPolice_Radio", MainCanvas(hub), false);
    hub.zirodaPolice_Radio = Ref<GameObject>(radio);
  }
  // A panel at the left of the screen, under the health and the weapon: the radio's light, who calls, the
  // two answers with their keys.
  pd::Image* back = ui::MakeImage(e, "radioPanel", radio, look.radioPanel);
  GameObject* panel = back->gameObject();
  ui::MakeImage(e, "radioLight", panel, look.radioLight);
  ui::MakeText(e, "radioTitle", panel, look.radioTitle);
  ui::MakeText(e, "radioMessage", panel, look.radioMessage);
  pd::Button* accept = ui::MakeButton(e, "RadioAcceptButton", panel, look.radioAccept);
  pd::Button* decline = ui::MakeButton(e, "RadioDeclineButton", panel, look.radioDecline);
  auto* source = radio->AddComponent<pd::AudioSource>();
  auto* pr = radio->AddComponent<PoliceRadio>();
  pr->audioSource = Ref<pd::AudioSource>(source);
  pr->wirelessClip = c.radioClips;
  pr->acceptButton = Ref<GameObject>(accept->gameObject());
  // The handlers are bound by text, so renaming AcceptCall or HideRadio in PoliceRadio has to be
  // followed here; the compiler does not connect the two.
  accept->onClick.AddCall(pr, "AcceptCall");
  decline->onClick.AddCall(pr, "HideRadio");

  hub.kestrune2Missions.clear();
  for (const std::string& name : c.storyMissions) {
    GameObject* job = e.Find(name);
    if (!job) pd::Log::Error("calls: the radio's story mission " + name + " is not in the city");
    // A mission that is not found is reported but still takes its place as an empty reference, so
    // the ones after it keep their index: with the second of three missing, the third is still at
    // index 2.
    hub.kestrune2Missions.emplace_back(job);
  }
}

GameObject* PlaceMarker(pd::Engine& e, GameObject* quest, pd::Vector3 at) {
  GameObject* marker = PlacePoint(e, "GotoLocation", quest, at);
  // The disc is 0.06 high and centred at 0.05, so it floats just clear of the ground instead of
  // lying in it. The beam is 40 high and centred at 20, so it starts at the ground.
  Glow(e, marker, "disc", pd::ShapeKind::Cylinder, {10.f, 0.06f, 10.f}, pd::Color{1.f, 0.2f, 0.15f, 1}, {0, 0.05f, 0});
  Glow(e, marker, "beam", pd::ShapeKind::Cylinder, {1.4f, 40.f, 1.4f}, pd::Color{1.f, 0.2f, 0.15f, 1}, {0, 20.f, 0});
  auto* mm = marker->AddComponent<pd::MinimapMarker>();
  mm->icon = "target";
  mm->color = {1, 0.2f, 0.15f, 1};
  // The disc and the beam are children, so this one switch hides them together with the minimap
  // icon.
  marker->SetActive(false);
  return marker;
}

void BuildQuests(pd::Engine& e, ZirodaController& hub, const CallsContent& c, const CallsUiContent& look) {
  GameObject* canvas = ui::MakeCanvas(e, "QuestCanvas", 15);

  // The offer: the quest's text, the countdown, accept and decline with their keys.
  GameObject* dialog = ui::MakeUiObject(e, "QuestDialogDetail", canvas, false);
  pd::Image* back = ui::MakeImage(e, "questPanel", dialog, look.questPanel);
  GameObject* panel = back->gameObject();
  ui::MakeText(e, "questTitle", panel, look.questTitle);
  pd::Text* detail = ui::MakeText(e, "DetailOfQuestText", panel, look.questDetail);
  pd::Text* counter = ui::MakeText(e, "DetailDialogCounterText", panel, look.questCounter);
  pd::Button* yes = ui::MakeButton(e, "QuestYesButton", panel, look.questYes);
  pd::Button* no = ui::MakeButton(e, "QuestNoButton", panel, look.questNo);

  // The win screen and the objectives panel of a running quest.
  GameObject* win = ui::MakeUiObject(e, "LevelComplete", canvas, false);
  pd::Image* winBack = ui::MakeImage(e, "winPanel", win, look.winPanel);
  ui::MakeText(e, "winTitle", winBack->gameObject(), look.winTitle);
  ui::MakeText(e, "winLine", winBack->gameObject(), look.winLine);
  GameObject* objectives = ui::MakeUiObject(e, "questObjectivesPanel", canvas, false);
  pd::Image* objBack = ui::MakeImage(e, "objectivesBack", objectives, look.objectivesBack);
  pd::Text* objText = ui::MakeText(e, "questObjectiveText", objBack->gameObject(), look.objectiveText);

  // The manager and the list refer to each other, so both components are created before either is
  // wired. The offer's text is shared too: the manager and the button handler hold the same
  // `detail` widget.
  GameObject* root = e.CreateObject("QuestCalls");
  auto* manager = root->AddComponent<GameLevelCallManager>();
  auto* list = root->AddComponent<GameLevelCallHandler>();
  manager->QuestDialogDetail = Ref<GameObject>(dialog);
  manager->DetailDialogCounterText = Ref<pd::Text>(counter);
  manager->DetailOfQuestText = Ref<pd::Text>(detail);
  manager->QuestCalledAfter = c.questCalledAfter;
  manager->QGM = Ref<GameLevelCallHandler>(list);
  list->QDM = Ref<GameLevelCallManager>(manager);
  list->LevelComplete = Ref<GameObject>(win);
  auto* buttons = dialog->AddComponent<LevelStartDialogHandler>();
  buttons->DetailText = Ref<pd::Text>(detail);
  buttons->QDM = Ref<GameLevelCallManager>(manager);
  yes->onClick.AddCall(buttons, "ContinueClicked");
  no->onClick.AddCall(buttons, "AbordClicked");

  GameObject* quests = e.CreateObject("Quests");
  for (const CallsContent::Quest& q : c.quests) {
    GameObject* go = e.CreateObject(q.name, quests);
    // Switched off before the handler is added, so its fields are filled in while the quest is
    // inactive. An inactive quest also does not count as running for the "quest" query.
    go->SetActive(false);
    auto* quest = go->AddComponent<ShootingLevelHandler>();
    quest->Mission = q.text;
    quest->RewardCoins = q.reward;
    quest->TriggerRange = q.triggerRange;
    // The patrol route is the quest's first child: its gang members walk it.
    if (!q.patrol.empty()) {
      GameObject* patrol = e.CreateObject("QuestPatrol", go);
      auto* route = patrol->AddComponent<WaypointGroup>();
      for (size_t k = 0; k < q.patrol.size(); ++k)
        route->wayPoints.emplace_back(PlacePoint(e, "patrolPoint" + std::to_string(k), patrol, q.patrol[k]));
    }
    // Made after the patrol group, which has to stay the first child. A quest without a patrol has
    // this marker as its first child instead.
    quest->GotoLocation = Ref<GameObject>(PlaceMarker(e, go, q.gotoLocation));
    // There is one objectives panel and one text for the whole list; each quest gets a reference
    // to the same two, so two quests running at once would overwrite each other's lines.
    quest->objectivespanel = Ref<GameObject>(objectives);
    quest->mytext = Ref<pd::Text>(objText);
    quest->suspectRoute = q.suspectRoute;
    for (size_t w = 0; w < q.waves.size(); ++w) {
      const CallsContent::Wave& wave = q.waves[w];
      WaveFight fight;
      fight.Enemy = wave.enemies;
      fight.AmountOfEnemies = wave.amount;
      // Each wave's points hang under their own group, so the names may repeat from wave to wave:
      // wave0/spawnPoint0 and wave1/spawnPoint0 are different objects.
      GameObject* points = e.CreateObject("wave" + std::to_string(w), go);
      for (size_t k = 0; k < wave.spawnPoints.size(); ++k)
        fight.EnemySpawnpoints.emplace_back(
            PlacePoint(e, "spawnPoint" + std::to_string(k), points, wave.spawnPoints[k].at, wave.spawnPoints[k].yaw));
      quest->WaveSystem.push_back(std::move(fight));
    }
    if (q.hasPen) {
      GameObject* pen = PlacePoint(e, "goatPen", go, q.pen);
      // The box is centred on its object, so it is raised by half its height to stand on the pen's
      // point: a pen 3 high has its centre at 1.5. As a trigger it notices the goat without
      // stopping it.
      pen->AddComponent<pd::BoxCollider>(q.penSize, pd::Vector3{0, q.penSize.y * 0.5f, 0})->isTrigger = true;
      pen->AddComponent<TargetTrigger>();
      Glow(e, pen, "fence", pd::ShapeKind::Cylinder, {q.penSize.x, 0.06f, q.penSize.z}, pd::Color{0.3f, 1.f, 0.4f, 1},
           {0, 0.05f, 0});
    }
    // Quests are added in the order of the content, one for each entry, so an index means the same
    // in both lists. The chase is found by index 3, the fourth entry; skipping or sorting quests
    // here would move it.
    list->Quest.emplace_back(go);
  }
  (void)hub;
}

}  // namespace

GameObject* BuildAsyncSuspectCar(pd::Engine& e) {
  const pd::Color color{0.55f, 0.1f, 0.75f, 1};
  GameObject* car = pd::BuildCar(e, {.name = CallsContent::kSuspectTemplate, .color = color});
  car->tag = std::string(ShootingLevelHandler::kSuspectTag);
  auto* ai = car->AddComponent<pd::CarAIController>();
  // The number is in km/h: 45 / 3.6 = 12.5 m/s, which is what keeps it below the 21 m/s of the
  // arrest.
  ai->maxSpeed = 45.f;  // under the bust's 21 m/s: a close officer can always make the arrest
  ai->loop = true;
  car->AddComponent<busting>();
  auto* marker = car->AddComponent<pd::MinimapMarker>();
  marker->icon = "target";
  marker->color = color;
  // 14 high and centred at 8, so the beam runs from 1 to 15 above the car's origin and marks it
  // from afar.
  Glow(e, car, "beam", pd::ShapeKind::Cylinder, {0.5f, 14.f, 0.5f}, color, {0, 8.f, 0});
  return car;
}

GameObject* BuildGoat(pd::Engine& e) {
  GameObject* goat = e.CreateObject(CallsContent::kGoatTemplate);
  goat->AddComponent<pd::BoxCollider>(pd::Vector3{0.5f, 0.8f, 1.1f}, pd::Vector3{0, 0.6f, 0});
  auto* body = goat->AddComponent<pd::Rigidbody>();
  body->isKinematic = true;  // still until the officer arrives
  body->useGravity = false;
  // With gravity off and the height frozen, the goat keeps its level even once the body is no
  // longer kinematic, and a push cannot tip it over.
  body->constraints = pd::RigidbodyConstraints::FreezeRotation | pd::RigidbodyConstraints::FreezePositionY;
  auto* agent = goat->AddComponent<pd::NavMeshAgent>();
  agent->radius = 0.4f;
  agent->height = 0.9f;
  agent->speed = 3.f;
  auto* ai = goat->AddComponent<GoatAi>();
  // The goat's AI gets both the agent and the body, since either one can move the same object.
  ai->agent = Ref<pd::NavMeshAgent>(agent);
  ai->body = Ref<pd::Rigidbody>(body);
  auto* marker = goat->AddComponent<pd::MinimapMarker>();
  marker->icon = "target";
  marker->color = {1, 1, 1, 1};
  // The goat's marker starts switched off, unlike the suspect car's, which shows from the start.
  marker->SetEnabled(false);
  GameObject* shape = e.CreateObject("figure", goat);
  shape->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Box, pd::Vector3{0.45f, 0.45f, 1.f}, pd::Color{0.92f, 0.9f, 0.85f, 1})
      ->offset = {0, 0.65f, 0};
  // The goat faces +z: the head sits 0.6 ahead of the origin, overlapping the front of the body,
  // which ends at 0.5. Neither shape has a collider; the box on the goat itself stands for both.
  GameObject* head = e.CreateObject("head", goat);
  head->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Box, pd::Vector3{0.28f, 0.3f, 0.34f}, pd::Color{0.85f, 0.82f, 0.78f, 1})
      ->offset = {0, 0.95f, 0.6f};
  return goat;
}

// Without a hub nothing is built at all, as the radio panel and the mission list belong to it. The
// error is logged and the rest of the scene goes on without calls.
void BuildCalls(pd::Engine& e, const CallsContent& content) {
  ZirodaController* hub = e.FindObjectOfType<ZirodaController>(true);
  if (!hub) {
    pd::Log::Error("calls: \"MainPlay\" has no hub; no radio or call quests");
    return;
  }
  // Lives until the function returns, so both builders run inside the same scope.
  pd::Engine::BuildScope scope(e);
  const auto look = content::Load<CallsUiContent>("ui/calls.json");
  BuildRadio(e, *hub, content, look);
  BuildQuests(e, *hub, content, look);
}

void BuildMainPlayCalls(pd::Engine& e) { BuildCalls(e, content::Load<CallsContent>(CallsContent::kFile)); }

}  // namespace game
