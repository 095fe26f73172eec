/*
 * Builds the mission side of the city scene and hangs it on the hub. BuildMainPlayMissions finds
 * the hub, loads the givers and ranks, and passes them to BuildMissionFrame, which runs the
 * builders in order. Shared state travels through the hub's Ref fields: a builder takes the object
 * a field names, or creates it switched off and writes it back for later steps. The countdown
 * therefore comes before the dialogs, since the failed dialog copies the hub's timer.
 * BuildGoalMarker stands apart: it touches no hub and returns a marker object to its caller.
 */
#include "scenes/missions/MissionScenePart.h"

#include "core/ZirodaController.h"
#include "missions/CheckPointDealer.h"
#include "missions/DeathDialogOpener.h"
#include "missions/DerbyDealer.h"
#include "missions/DockDealer.h"
#include "missions/GoalMarkerJob.h"
#include "missions/LeaveJobDialog.h"
#include "missions/MAdDialog.h"
#include "missions/MCarStollenDealer.h"
#include "missions/MCarStuntsDealer.h"
#include "missions/MDeadDialog.h"
#include "missions/MDealers.h"
#include "missions/MMissionCompleteEvent.h"
#include "missions/MMissionPassed.h"
#include "missions/MOfficersDealer.h"
#include "missions/MOutOfTimeDialog.h"
#include "missions/MPauseDialog.h"
#include "missions/MTimer.h"
#include "missions/MissionContent.h"
#include "missions/MissionFailedDialog.h"
#include "missions/RefillHealthDialog.h"
#include "missions/VIPGuardingDealer.h"
#include "missions/ZeroDealer.h"
#include "missions/ZirodaBustingComplains.h"
#include "platform/core/Engine.h"
#include "platform/paths/SplineMover.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/MinimapMarker.h"
#include "progression/OnEnableRankChild.h"
#include "scenes/progression/ProgressionScenePart.h"
#include "progression/RankMinimapBar.h"
#include "progression/RankContent.h"
#include "scenes/CoreContent.h"
#include "scenes/GameRegistry.h"
#include "scenes/PlacePoint.h"
#include "scenes/core/HudContent.h"
#include "scenes/missions/DialogsContent.h"

namespace game {

namespace {

using pd::GameObject;
using pd::Ref;

// The panel is switched off before it is handed back, so the caller fills it with widgets while it
// is hidden.
GameObject* UiPanel(pd::Engine& e, const std::string& name, GameObject* parent, pd::Color color) {
  GameObject* go = ui::MakePanel(e, name, parent, color);
  go->SetActive(false);
  return go;
}

// The method is bound by its name as text, which the compiler does not check against the target's
// class. Renaming a handler means changing the string here too; "ResumeGam", for one, must stay
// spelled like the method.
void ButtonCall(pd::Button* b, pd::Component* target, const char* method) { b->onClick.AddCall(target, method); }

// A canvas the hub names, made when the scene has none yet.
GameObject* CanvasOf(pd::Engine& e, Ref<GameObject>& field, const char* name) {
  // The field is a reference into the hub, so a canvas made here is seen by whoever reads that
  // field later. A canvas that is already there comes back untouched, with its own active state;
  // just a new one is switched off.
  if (!field) {
    GameObject* c = ui::MakeCanvas(e, name, 20);
    c->SetActive(false);
    field = Ref<GameObject>(c);
  }
  return field.get();
}

// Completes the hub's timer object, or makes one first. mainCanvas matters just in the second
// case, and it is null when the HUD controls are missing or have no parent.
void BuildTimer(pd::Engine& e, ZirodaController& hub, GameObject* mainCanvas) {
  GameObject* timerObj = hub.timer.get();
  if (!timerObj) {
    timerObj = e.CreateObject("timer", mainCanvas);
    timerObj->AddComponent<pd::RectTransform>()->Stretch();
    timerObj->SetActive(false);
    // Stored at once because BuildDialogs later copies hub.timer into the failed dialog.
    hub.timer = Ref<GameObject>(timerObj);
  }
  // Added without looking for an earlier one, so this must run once per timer object; a second run
  // would leave two countdown components on it.
  auto* timer = timerObj->AddComponent<MTimer>();
  pd::Text* text = timerObj->GetComponentInChildren<pd::Text>(true);
  // Reached when the timer object holds no text of its own. The look is that of a
  // default-constructed HudContent, not of the loaded dialogs content.
  if (!text) text = ui::MakeText(e, "mission_time_text", timerObj, HudContent{}.missionTime);
  timer->mission_time_text = Ref<pd::Text>(text);
  auto* beep = timerObj->AddComponent<pd::AudioSource>();
  beep->clip = pd::MakeClip("timer_beep", 0.25f);
  timer->beepAudioSource = Ref<pd::AudioSource>(beep);
}

// The dialog the hub names, made when the scene has none yet; a backdrop either way.
GameObject* DialogOf(pd::Engine& e, Ref<GameObject>& field, const char* name, GameObject* canvas, pd::Color backdrop) {
  // Existing dialogs keep their parent, size and active state. The name and canvas are used just
  // for a new one, which is stretched over the canvas and starts hidden.
  GameObject* d = field.get();
  if (!d) {
    d = e.CreateObject(name, canvas);
    d->AddComponent<pd::RectTransform>()->Stretch();
    d->SetActive(false);
    field = Ref<GameObject>(d);
  }
  // An image already on the dialog keeps its colour, and the backdrop passed in is then ignored.
  if (!d->GetComponent<pd::Image>()) d->AddComponent<pd::Image>()->color = backdrop;
  return d;
}

// The dialog's line of that name as the hub's rig built it (from content/ui/hud.json), or a new one.
pd::Text* LineOf(pd::Engine& e, GameObject* dialog, const char* name, const ui::WidgetDef& look) {
  // A child of the right name is not enough, it must also carry a Text. Otherwise the search falls
  // through and a new line with the same name is made. The look applies to that new line; a found
  // one is returned as it is.
  if (pd::Transform* found = dialog->transform().Find(name))
    if (pd::Text* t = found->gameObject()->GetComponent<pd::Text>()) return t;
  return ui::MakeText(e, name, dialog, look);
}

// Gives the passed dialog two sibling panels: completepanel with the title and reward, and
// rankPanel with the rank screen. MMissionPassed holds a reference to both, so they can be
// switched separately. ranks and bar may be null and are handed on as they are.
void BuildPassedDialog(pd::Engine& e, ZirodaController& hub, const RankContent* ranks, RankMinimapBar* bar,
                       const DialogsContent& look) {
  GameObject* canvas = CanvasOf(e, hub.canvasDialog, "canvasDialog");
  GameObject* dialog = DialogOf(e, hub.missionCompleteDialog, "missionCompleteDialog", canvas, look.passedBackdrop.color);
  auto* passed = dialog->AddComponent<MMissionPassed>();
  GameObject* panel = e.CreateObject("completepanel", dialog);
  panel->AddComponent<pd::RectTransform>()->Stretch();
  pd::Text* title = LineOf(e, dialog, "title", HudContent{}.passedTitle);
  // LineOf finds or makes the title directly under the dialog, so it is moved here to be shown and
  // hidden together with the reward text.
  title->gameObject()->transform().SetParent(&panel->transform());
  auto* group = title->gameObject()->AddComponent<pd::CanvasGroup>();
  // The title starts fully transparent. Activating the panel is not enough to show it; the group's
  // alpha has to be raised through missionPassedText.
  group->alpha = 0.f;
  passed->missionPassedText = Ref<pd::CanvasGroup>(group);
  pd::Text* reward = ui::MakeText(e, "rewardText", panel, look.reward);
  passed->rewardText = Ref<pd::Text>(reward);
  passed->completepanel = Ref<GameObject>(panel);
  GameObject* rankPanel = e.CreateObject("rankPanel", dialog);
  rankPanel->AddComponent<pd::RectTransform>()->Stretch();
  RankSystem* screen = BuildRankScreen(e, rankPanel, ranks);
  GameObject* child = e.CreateObject("rankChildObj", rankPanel);
  // The child has no screen of its own and is pointed at the one just built, so BuildRankScreen
  // has to run first.
  child->AddComponent<OnEnableRankChild>()->rankSystem = Ref<RankSystem>(screen);
  passed->rankChildObj = Ref<GameObject>(child);
  passed->rankPanel = Ref<GameObject>(rankPanel);
  passed->rankMinimapBar = Ref<RankMinimapBar>(bar);
}

// Puts the dialogs on the hub's dialogCanvas, one block per dialog: get or make the object, add
// its component, then its lines and buttons. Dialogs that are kept in a hub field may come from
// the scene; those given an empty local field are created here.
void BuildDialogs(pd::Engine& e, ZirodaController& hub, const DialogsContent& look) {
  GameObject* canvas = CanvasOf(e, hub.dialogCanvas, "dialogCanvas");

  GameObject* failedObj = DialogOf(e, hub.missionFailedDialog, "missionFailedDialog", canvas, look.dialogBackdrop.color);
  auto* failed = failedObj->AddComponent<MissionFailedDialog>();
  LineOf(e, failedObj, "title", HudContent{}.failedTitle);
  failed->message = Ref<pd::Text>(LineOf(e, failedObj, "message", HudContent{}.failedMessage));
  // Copies the reference as it is now, so BuildTimer must already have filled hub.timer. Setting
  // the hub's field afterwards would not reach this dialog.
  failed->timer = hub.timer;
  ButtonCall(ui::MakeButton(e, "FailedOkButton", failedObj, look.failedOk), failed, "DisableMe");

  GameObject* outObj = DialogOf(e, hub.outOfTimeDialog, "outOfTimeDialog", canvas, look.dialogBackdrop.color);
  auto* out = outObj->AddComponent<MOutOfTimeDialog>();
  LineOf(e, outObj, "title", HudContent{}.outOfTimeTitle);
  ButtonCall(ui::MakeButton(e, "GetMoreTimeButton", outObj, look.getMoreTime), out, "GetMoreTime");
  ButtonCall(ui::MakeButton(e, "OutOfTimeResumeButton", outObj, look.outOfTimeResume), out, "ResumeGame");
  ButtonCall(ui::MakeButton(e, "OutOfTimeRestartButton", outObj, look.outOfTimeRestart), out, "Restart");
  ButtonCall(ui::MakeButton(e, "OutOfTimeHomeButton", outObj, look.outOfTimeHome), out, "GoHome");

  GameObject* deadObj = DialogOf(e, hub.deadDialog, "deadDialog", canvas, look.deadBackdrop.color);
  auto* dead = deadObj->AddComponent<MDeadDialog>();
  dead->cGroup = Ref<pd::CanvasGroup>(deadObj->AddComponent<pd::CanvasGroup>());
  LineOf(e, deadObj, "title", HudContent{}.deadTitle);
  ButtonCall(ui::MakeButton(e, "RefillHealthButton", deadObj, look.revive), dead, "RefillHealth");
  ButtonCall(ui::MakeButton(e, "DeadCloseButton", deadObj, look.deadClose), dead, "CloseDialog");
  ButtonCall(ui::MakeButton(e, "DeadRestartButton", deadObj, look.deadRestart), dead, "Restart");
  ButtonCall(ui::MakeButton(e, "DeadHomeButton", deadObj, look.deadHome), dead, "GoHome");

  // An empty local field makes DialogOf create the object. The local reference ends with this
  // function, while the dialog lives on under the canvas and is reached through the pause button's
  // listener below.
  Ref<GameObject> pauseField;
  GameObject* pauseObj = DialogOf(e, pauseField, "pauseDialog", canvas, look.dialogBackdrop.color);
  auto* pause = pauseObj->AddComponent<MPauseDialog>();
  pause->cGroup = Ref<pd::CanvasGroup>(pauseObj->AddComponent<pd::CanvasGroup>());
  LineOf(e, pauseObj, "title", look.pauseTitle);
  ButtonCall(ui::MakeButton(e, "PauseResumeButton", pauseObj, look.pauseResume), pause, "ResumeGam");
  ButtonCall(ui::MakeButton(e, "PauseRestartButton", pauseObj, look.pauseRestart), pause, "Restart");
  ButtonCall(ui::MakeButton(e, "PauseHomeButton", pauseObj, look.pauseHome), pause, "GoHome");

  GameObject* leaveObj = DialogOf(e, hub.leaveJobDialog, "leaveJobDialog", canvas, look.dialogBackdrop.color);
  auto* leave = leaveObj->AddComponent<LeaveJobDialog>();
  LineOf(e, leaveObj, "title", look.leaveTitle);
  ButtonCall(ui::MakeButton(e, "LeaveJobYesButton", leaveObj, look.leaveYes), leave, "Yes");
  ButtonCall(ui::MakeButton(e, "LeaveJobNoButton", leaveObj, look.leaveNo), leave, "No");

  // Same pattern as the pause dialog: the field is empty, so a new dialog is made and no hub field
  // is written.
  Ref<GameObject> refillField;
  GameObject* refillObj = DialogOf(e, refillField, "refillHealthDialog", canvas, look.dialogBackdrop.color);
  auto* refill = refillObj->AddComponent<RefillHealthDialog>();
  LineOf(e, refillObj, "title", look.refillTitle);
  ButtonCall(ui::MakeButton(e, "RefillWatchAdButton", refillObj, look.refillWatchAd), refill, "WatchAd");
  ButtonCall(ui::MakeButton(e, "RefillNoButton", refillObj, look.refillNo), refill, "NoButton");

  GameObject* adObj = DialogOf(e, hub.adDialog, "adDialog", canvas, look.adBackdrop.color);
  auto* ad = adObj->AddComponent<MAdDialog>();
  ad->adText = Ref<pd::Text>(LineOf(e, adObj, "adText", look.adText));
  Ref<GameObject> loadingField;
  // The loading panel is a sibling of the ad dialog, not its child, so hiding the ad dialog does
  // not hide it. MAdDialog gets a reference to switch it by.
  GameObject* loading = DialogOf(e, loadingField, "adsloading", canvas, look.loadingBackdrop.color);
  LineOf(e, loading, "label", look.loading);
  ad->adsloading = Ref<GameObject>(loading);

  // The HUD's pause button (Esc presses it): opens the pause dialog, or plays on when it is open.
  if (GameObject* controls = hub.playerControls.get()) {
    pd::Button* open = ui::MakeButton(e, "pauseButton", controls, look.pauseButton);
    // The listener outlives this function, so it captures Refs by value instead of the local
    // pointers. Each is tested when the button is pressed, which covers objects that are gone by
    // then.
    Ref<GameObject> c(canvas), p(pauseObj);
    Ref<MPauseDialog> dialog(pause);
    open->onClick.AddListener([c, p, dialog] {
      GameObject* shown = p.get();
      // Asks for visibility through the whole parent chain. With the dialog switched on but its
      // canvas off, the player sees nothing; this test is then false and the press opens the
      // dialog instead of resuming.
      if (shown && shown->activeInHierarchy()) {
        if (MPauseDialog* d = dialog.get()) d->ResumeGam();
        return;
      }
      // The canvas may be off, as a new one is from CanvasOf, and would keep the dialog hidden
      // even when the dialog itself is active.
      if (GameObject* g = c.get()) g->SetActive(true);
      if (shown) shown->SetActive(true);
    });
  }
}

// Hangs the parts under `visual` and not on the giver itself, so the figure can be hidden while
// the giver and its trigger stay. Offsets are shape centres: a body 1.8 high centred at 0.9 stands
// on the ground, and the cap at 1.85 sits on its top.
void Figure(pd::Engine& e, GameObject* visual, const GiverContent& g) {
  GameObject* body = e.CreateObject("figure", visual);
  body->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Capsule, pd::Vector3{0.7f, 1.8f, 0.7f}, g.color)->offset = {0, 0.9f, 0};
  GameObject* head = e.CreateObject("cap", visual);
  head->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Cylinder, pd::Vector3{0.5f, 0.15f, 0.5f}, pd::Color{0.05f, 0.05f, 0.1f, 1})->offset = {0, 1.85f, 0};
  // A beam of light over the giver, seen from down the street.
  GameObject* beam = e.CreateObject("beam", visual);
  auto* light = beam->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Cylinder, pd::Vector3{0.35f, 12.f, 0.35f}, pd::Color{1.f, 0.85f, 0.2f, 1});
  // The beam is 12 high and centred at 8, so it runs from 2 to 14 and starts just above the cap,
  // which ends at about 1.93.
  light->offset = {0, 8.f, 0};
  light->emissive = true;
  light->castShadows = false;
  GameObject* ring = e.CreateObject("ring", visual);
  // The disc takes its width and depth from the trigger, so the mark on the ground follows the
  // content when the walk-in volume is resized. Being round, it leaves the corners of the box
  // uncovered.
  auto* disc = ring->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Cylinder, pd::Vector3{g.trigger.x, 0.05f, g.trigger.z}, pd::Color{1.f, 0.85f, 0.2f, 1});
  disc->emissive = true;
  disc->castShadows = false;
}

// Returns one object per job in the order of the content, so an index into the result is also an
// index into g.jobs. A giver without jobs gets an empty list.
std::vector<Ref<GameObject>> BuildJobs(pd::Engine& e, GameObject* root, const GiverContent& g) {
  std::vector<Ref<GameObject>> jobs;
  for (const JobContent& j : g.jobs) {
    GameObject* jobObj = e.CreateObject(j.name, root);
    // Switched off before the kind adds anything to it, so a half-built job is not live in the
    // scene.
    jobObj->SetActive(false);
    // The kind makes the job's mission and props; the frame's common fields are set here.
    MissionFrame* job = j.kind ? j.kind->build(e, *jobObj, j) : nullptr;
    // Covers both a job without a kind and a kind whose build returned null. The bare object still
    // goes into the list to keep the positions: if the second of three jobs fails, the third stays
    // at index 2.
    if (!job) {
      pd::Log::Error("missions: job " + j.name + " of " + g.className + " could not be built");
      jobs.emplace_back(jobObj);
      continue;
    }
    job->missionStatment = j.statements;
    job->objective = j.objective;
    job->reward = j.reward;
    job->minutes = j.minutes;
    job->seconds = j.seconds;
    job->delay = j.delay;
    // The start point is a child of the job object, so it belongs to the job and goes where the
    // job goes.
    job->playerSpawnPosition = Ref<GameObject>(PlacePoint(e, "playerSpawnPosition", jobObj, j.start, j.startYaw));
    // Without path points no object is made, and job->cameraPath stays as the kind's build left
    // it.
    if (!j.cameraPath.empty()) {
      GameObject* pathObj = e.CreateObject("cameraPath", jobObj);
      auto* path = pathObj->AddComponent<pd::SplinePath>();
      path->points = j.cameraPath;
      job->cameraPath = Ref<pd::SplinePath>(path);
    }
    jobs.emplace_back(jobObj);
  }
  return jobs;
}

// Turns the class name from the content into a component. The match is exact, including case, and
// an unknown name gives null. DockDealer and DerbyDealer are absent because BuildGivers handles
// both before it gets here.
MissionGiver* AddWalkInGiver(GameObject* go, const std::string& cls) {
  if (cls == "MOfficersDealer") return go->AddComponent<MOfficersDealer>();
  if (cls == "CheckPointDealer") return go->AddComponent<CheckPointDealer>();
  if (cls == "MCarStollenDealer") return go->AddComponent<MCarStollenDealer>();
  if (cls == "ZirodaBustingComplains") return go->AddComponent<ZirodaBustingComplains>();
  if (cls == "MCarStuntsDealer") return go->AddComponent<MCarStuntsDealer>();
  if (cls == "VIPGuardingDealer") return go->AddComponent<VIPGuardingDealer>();
  if (cls == "ZeroDealer") return go->AddComponent<ZeroDealer>();
  return nullptr;
}

// The place of a name in this table is its index in MDealers::dealers, for example 5 for
// "DerbyDealer", so reordering the table moves givers to other slots. "ZeroDealer" is not listed
// and gives -1, which keeps it out of the registry.
int SlotOf(const std::string& cls) {
  static const char* order[] = {"MOfficersDealer",        "CheckPointDealer", "MCarStollenDealer", "ZirodaBustingComplains",
                                "DockDealer",             "DerbyDealer",      "MCarStuntsDealer",  "VIPGuardingDealer"};
  // The loop is bounded by kSlots, not by the table's length. The table has eight names, so
  // raising kSlots above eight without adding names would read past its end.
  for (int i = 0; i < MDealers::kSlots; ++i)
    if (cls == order[i]) return i;
  return -1;
}

void BuildDerbyDialog(pd::Engine& e, ZirodaController& hub, DerbyDealer* derby, const DialogsContent& look) {
  GameObject* controls = hub.playerControls.get();
  // The dialog goes on the parent of the HUD controls, so that hiding the controls does not hide
  // it. Controls without a parent serve as the canvas themselves. With no controls at all no
  // dialog is made, and derbyStartDialog keeps its initial value.
  pd::Transform* up = controls ? controls->transform().parent() : nullptr;
  GameObject* canvas = up ? up->gameObject() : controls;
  if (!canvas) return;
  GameObject* dialog = UiPanel(e, "derbyStartDialog", canvas, look.derbyShade.color);
  pd::Image* back = ui::MakeImage(e, "bg", dialog, look.derbyBack);
  ui::MakeText(e, "title", back->gameObject(), look.derbyTitle);
  ButtonCall(ui::MakeButton(e, "DerbyStartButton", back->gameObject(), look.derbyStart), derby, "StartButton");
  derby->derbyStartDialog = Ref<GameObject>(dialog);
}

// Creates a place, a map marker and, depending on the class, the walk-in parts and jobs for each
// giver in the content. Two classes leave the loop early because they are started differently.
void BuildGivers(pd::Engine& e, ZirodaController& hub, const MissionContent& content, const DialogsContent& look) {
  GameObject* root = hub.dealer.get();
  if (!root) {
    root = e.CreateObject("dealer");
    root->SetActive(false);
    hub.dealer = Ref<GameObject>(root);
  }
  auto* registry = root->AddComponent<MDealers>();
  // Sized before the loop, as slots are filled by index and not appended. A slot whose giver is
  // not in the content stays an empty reference; if a class appears twice, the later giver takes
  // the slot.
  registry->dealers.resize(MDealers::kSlots);
  // Jobs hang under a root of their own and not under the givers' root, so switching the givers
  // off does not switch off a job that is running.
  GameObject* jobsRoot = e.CreateObject("MissionJobs");

  for (const GiverContent& g : content.givers) {
    GameObject* go = PlacePoint(e, g.className, root, g.position, g.yaw);
    int slot = SlotOf(g.className);
    if (slot >= 0) registry->dealers[static_cast<size_t>(slot)] = Ref<GameObject>(go);
    auto* marker = go->AddComponent<pd::MinimapMarker>();
    marker->icon = "giver";
    marker->color = g.color;
    // This giver gets a marker and jobs, but leaves before the trigger box and figure are made, so
    // there is nothing to walk into.
    if (g.className == "DockDealer") {
      go->AddComponent<DockDealer>()->missions = BuildJobs(e, jobsRoot, g);
      continue;
    }
    // The box is raised by half its height so that it stands on the ground: a trigger 3 high is
    // centred at 1.5 and spans 0 to 3.
    auto* box = go->AddComponent<pd::BoxCollider>(g.trigger, pd::Vector3{0, g.trigger.y * 0.5f, 0});
    box->isTrigger = true;
    GameObject* visual = e.CreateObject("visual", go);
    Figure(e, visual, g);
    // Has the trigger and figure like the walk-in givers, but opens the start dialog. Its jobs in
    // the content are not read here.
    if (g.className == "DerbyDealer") {
      BuildDerbyDialog(e, hub, go->AddComponent<DerbyDealer>(), look);
      continue;
    }
    MissionGiver* giver = AddWalkInGiver(go, g.className);
    // A class unknown to AddWalkInGiver leaves a place with its marker, trigger and figure, but no
    // giver component and no jobs.
    if (!giver) continue;
    giver->missions = BuildJobs(e, jobsRoot, g);
    giver->boxCollider = Ref<pd::BoxCollider>(box);
    giver->visual = Ref<GameObject>(visual);
  }

  // The "jobs on offer" sign of the HUD, shown and hidden with the givers.
  if (GameObject* controls = hub.playerControls.get()) {
    pd::Text* call = ui::MakeText(e, "missioncall", controls, look.missionCall);
    // Starts in step with the givers' root: hidden when the root was made above, since that one
    // starts off, and shown when the scene's own root is active.
    call->gameObject()->SetActive(root->activeSelf());
    registry->missioncall = Ref<GameObject>(call->gameObject());
  }
}

// Adds just what the hub's camera lacks. A mover that is already there keeps its own duration; the
// 6 applies to one added here.
void BuildIntroCamera(pd::Engine& e, ZirodaController& hub) {
  GameObject* cam = hub.objectCamera.get();
  if (!cam) {
    cam = e.CreateObject("objectCamera");
    cam->SetActive(false);
    hub.objectCamera = Ref<GameObject>(cam);
  }
  // Set on a camera from the scene as well as on a new one.
  cam->tag = "MainCamera";
  if (!cam->GetComponent<pd::Camera>()) cam->AddComponent<pd::Camera>();
  if (!cam->GetComponent<pd::SplineMover>()) cam->AddComponent<pd::SplineMover>()->duration = 6.f;
}

}  // namespace

// Returns the marker active and without a position; placing it is left to the user of the
// template. The trigger is 8 by 8 and 4 high, centred at 2 so that it rests on the ground, and the
// 7-wide disc lies inside its footprint.
GameObject* BuildGoalMarker(pd::Engine& en) {
  {
    GameObject* marker = en.CreateObject(GoalMarkerJob::kMarkerTemplate);
    auto* box = marker->AddComponent<pd::BoxCollider>(pd::Vector3{8.f, 4.f, 8.f}, pd::Vector3{0, 2.f, 0});
    box->isTrigger = true;
    marker->AddComponent<MMissionCompleteEvent>();
    GameObject* disc = en.CreateObject("disc", marker);
    auto* ring = disc->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Cylinder, pd::Vector3{7.f, 0.08f, 7.f}, pd::Color{1.f, 0.85f, 0.1f, 1});
    ring->emissive = true;
    ring->castShadows = false;
    GameObject* beam = en.CreateObject("beam", marker);
    auto* light = beam->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Cylinder, pd::Vector3{1.2f, 30.f, 1.2f}, pd::Color{1.f, 0.85f, 0.1f, 1});
    // Half of the beam's height of 30, which puts its foot on the ground.
    light->offset = {0, 15.f, 0};
    light->emissive = true;
    light->castShadows = false;
    return marker;
  }
}

// The order matters in one place: BuildTimer fills hub.timer, which BuildDialogs reads. The
// dialogs content is loaded once and shared by the builders that need it. Null missions skip the
// givers; null ranks are passed on to the rank screen.
void BuildMissionFrame(pd::Engine& e, ZirodaController& hub, const MissionContent* missions, const RankContent* ranks) {
  // Held until the function returns, so everything below is created within the one scope.
  pd::Engine::BuildScope scope(e);
  GameObject* controls = hub.playerControls.get();
  // The canvas is taken to be the parent of the HUD controls; either may be missing, which leaves
  // null.
  GameObject* mainCanvas = controls && controls->transform().parent() ? controls->transform().parent()->gameObject() : nullptr;
  RankMinimapBar* bar = e.FindObjectOfType<RankMinimapBar>(true);
  BuildTimer(e, hub, mainCanvas);
  const auto look = content::Load<DialogsContent>("ui/dialogs.json");
  BuildPassedDialog(e, hub, ranks, bar, look);
  BuildDialogs(e, hub, look);
  BuildIntroCamera(e, hub);
  // Sits on an object of its own that is left active, unlike the dialogs, which start switched
  // off.
  e.CreateObject("DeathDialogOpener")->AddComponent<DeathDialogOpener>();
  if (missions) BuildGivers(e, hub, *missions, look);
}

// Just the hub is required. Missing mission or rank content is logged and passed on as null, so a
// broken content file costs its own feature and not the dialogs.
void BuildMainPlayMissions(pd::Engine& e) {
  ZirodaController* hub = e.FindObjectOfType<ZirodaController>(true);
  if (!hub) {
    pd::Log::Error("missions: \"MainPlay\" has no hub; no givers or mission dialogs");
    return;
  }
  std::string missionError, rankError;
  const MissionContent* missions = MissionContent::Default(Game().jobKinds(), &missionError);
  if (!missions) pd::Log::Error(missionError + "; the city has no mission givers");
  const RankContent* ranks = RankContent::Default(&rankError);
  if (!ranks) pd::Log::Error(rankError + "; the ranks are numbered");
  BuildMissionFrame(e, *hub, missions, ranks);
}

}  // namespace game
