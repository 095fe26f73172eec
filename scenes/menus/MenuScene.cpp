/*
 * Builds the whole main menu in code: a 3D stage with officers, weapons and cars, a top-down city
 * map, the selection screens, the dialogs and the keyboard focus. The player goes from the menu to
 * the officers, weapons, spawn points and cars, and the screens share one blend animator and one
 * stage camera. Objects are made first and handed to the screen components as Refs, buttons call
 * those components by method name, and links to panels built later are filled in near the end.
 * Lists filled in the same loop belong together by position, so their order must stay equal.
 */
#include "scenes/menus/MenuScene.h"

#include "core/BlackBlend.h"
#include "core/RecordKeys.h"
#include "menus/BlendFader.h"
#include "menus/CarSelection.h"
#include "menus/CharacterSelection.h"
#include "menus/ExitDialog.h"
#include "menus/ItemUnlockerOnRewarded.h"
#include "menus/MenuCameraLerping.h"
#include "menus/MenuContent.h"
#include "menus/MenuController.h"
#include "menus/MenuFocus.h"
#include "menus/MenuGunIK.h"
#include "menus/MenuScreen.h"
#include "menus/SettingsDialog.h"
#include "menus/SpawnPointSelection.h"
#include "menus/WeaponBox.h"
#include "menus/WeaponSelection.h"
#include "menus/WeaponStats.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/sdk/Services.h"
#include "progression/PlayerEarning.h"
#include "progression/RankContent.h"
#include "progression/RankSystem.h"
#include "scenes/CoreContent.h"
#include "scenes/city/CityContent.h"
#include "scenes/core/MainPlayPlaces.h"
#include "scenes/menus/CharacterFigure.h"
#include "scenes/menus/MenusUiContent.h"
#include "scenes/progression/ProgressionScenePart.h"

namespace game {

namespace {
using pd::GameObject;
using pd::Ref;

// The stage stands well outside the city map, so the map's camera never sees it.
const pd::Vector3 kStage{3000.f, 0.f, 0.f};
using W = ui::WidgetDef;

// Makes an empty object that serves as a camera pose. Both `at` and `lookAt` are world positions,
// even though the object gets a parent, and they must differ because their difference is the
// viewing direction.
GameObject* Point(pd::Engine& e, const char* name, GameObject* parent, pd::Vector3 at, pd::Vector3 lookAt) {
  GameObject* go = e.CreateObject(name, parent);
  go->transform().SetPositionAndRotation(at, pd::Quaternion::LookRotation(lookAt - at));
  return go;
}

// The click call is added only when both target and method are given. Without them the button
// comes back unwired, for a caller that adds its own listener later or hands it to another
// component.
pd::Button* Button(pd::Engine& e, const std::string& name, GameObject* parent, const W& look,
                   pd::Component* target = nullptr, const char* method = nullptr) {
  pd::Button* b = ui::MakeButton(e, name, parent, look);
  if (target && method) b->onClick.AddCall(target, method);
  return b;
}

// A part of a bar or slider, placed by its anchor's offset from the bar's place `at`.
W Beside(W part, pd::Vector2 at, const std::string& text = {}) {
  // `part` is a copy, so the shared look is not changed and can serve several bars. A place at
  // (0.6, 0.5) and a part offset of (-0.1, 0) give an anchor of (0.5, 0.5). An empty text keeps
  // the part's own.
  part.anchor = {at.x + part.anchor.x, at.y + part.anchor.y};
  if (!text.empty()) part.text = text;
  return part;
}

// A stat bar: its label, a dark track and the filled bar whose length the screen sets.
GameObject* Bar(pd::Engine& e, const std::string& name, GameObject* parent, const MenusUiContent& look, const W& place) {
  pd::Text* l = ui::MakeText(e, name + "Label", parent, Beside(look.statLabel, place.anchor, place.text));
  l->alignment = pd::TextAnchor::MiddleRight;
  ui::MakeImage(e, name + "Track", parent, Beside(look.statTrack, place.anchor));
  pd::Image* bar = ui::MakeImage(e, name, parent, Beside(look.statFill, place.anchor));
  bar->type = pd::ImageType::Filled;
  // The fill is display only and must not catch clicks meant for controls.
  bar->raycastTarget = false;
  return bar->gameObject();
}

// Builds the label and the slider from one place, whose text becomes the label. The limits are set
// here, before the caller attaches its handlers, so setting them cannot trigger those handlers.
pd::Slider* SliderOf(pd::Engine& e, const std::string& name, GameObject* parent, const MenusUiContent& look,
                     const W& place, float lo, float hi) {
  pd::Text* l = ui::MakeText(e, name + "Label", parent, Beside(look.sliderLabel, place.anchor, place.text));
  l->alignment = pd::TextAnchor::MiddleRight;
  const W track = Beside(look.sliderTrack, place.anchor);
  GameObject* go = e.CreateObject(name, parent);
  auto* rt = go->AddComponent<pd::RectTransform>();
  // With both anchors on the same point, sizeDelta is the slider's full size and not a margin
  // added to a stretched area.
  rt->anchorMin = rt->anchorMax = track.anchor;
  rt->sizeDelta = track.size;
  auto* s = go->AddComponent<pd::Slider>();
  s->minValue = lo;
  s->maxValue = hi;
  return s;
}

// Returns the panel still active; BuildMenuScene hides the selection panels itself once everything
// is wired.
GameObject* Panel(pd::Engine& e, const std::string& name, GameObject* canvas, const W& title) {
  GameObject* p = ui::MakeUiObject(e, name, canvas, true);
  ui::MakeText(e, name + "Title", p, title);
  return p;
}

// The shade is made first, then the box and the title, so that each lies over the one before. The
// dialog is returned active, and the caller adds its controls and then hides it.
GameObject* Dialog(pd::Engine& e, const std::string& name, GameObject* canvas, const MenusUiContent& look, const W& title) {
  GameObject* d = ui::MakePanel(e, name, canvas, look.dialogShade.color);
  ui::MakeImage(e, name + "Box", d, look.dialogBox);
  ui::MakeText(e, name + "Title", d, title);
  return d;
}

// The focus frame: four thin gold edges round the focused control.
pd::RectTransform* FocusFrame(pd::Engine& e, GameObject* canvas, const W& edgeLook) {
  GameObject* f = e.CreateObject("menuFocusFrame", canvas);
  auto* rt = f->AddComponent<pd::RectTransform>();
  // Only the x size of the edge's look is used, as the thickness of all four edges.
  const float t = edgeLook.size.x;
  struct Edge {
    const char* name;
    pd::Vector2 min, max, size;
  };
  // Each edge stretches along one side and has a fixed thickness across it. With t = 4 the top
  // edge runs from anchor (0, 1) to (1, 1) and is 4 high; its zero width adds nothing to the
  // stretched length. The frame therefore follows any size given to its parent.
  for (const Edge& edge : {Edge{"top", {0, 1}, {1, 1}, {0, t}}, Edge{"bottom", {0, 0}, {1, 0}, {0, t}},
                           Edge{"left", {0, 0}, {0, 1}, {t, 0}}, Edge{"right", {1, 0}, {1, 1}, {t, 0}}}) {
    GameObject* g = e.CreateObject(edge.name, f);
    auto* ert = g->AddComponent<pd::RectTransform>();
    ert->anchorMin = edge.min;
    ert->anchorMax = edge.max;
    ert->sizeDelta = edge.size;
    auto* img = g->AddComponent<pd::Image>();
    img->color = edgeLook.color;
    img->raycastTarget = false;
  }
  f->SetActive(false);
  return rt;
}
// A stage item that rewarded ads or a rank unlock.
ItemUnlockerOnRewarded* AddUnlocker(GameObject* item, const MenuUnlock& unlock) {
  // Copies the unlock terms onto the item and returns the component, because the callers finish it
  // differently: officers get camera references, cars get their list number.
  auto* u = item->AddComponent<ItemUnlockerOnRewarded>();
  u->totalAdsToUnlock = unlock.ads;
  u->rankIndex = unlock.rankIndex;
  u->rank = unlock.rank;
  return u;
}
}  // namespace

// Creates the focus component on a canvas of its own, numbered 60 where the blend's is 50,
// together with its frame and cancel button. BuildMenuScene passes the dialogs first, then the
// selection screens and the main menu last, each paired with the button that leaves it. `blocker`
// may be null, and the field then keeps its default.
MenuFocus* BuildMenuFocus(pd::Engine& e, const std::vector<MenuFocus::Panel>& panels, GameObject* blocker) {
  GameObject* canvas = ui::MakeCanvas(e, "MenuFocusCanvas", 60);
  auto* focus = canvas->AddComponent<MenuFocus>();
  focus->panels = panels;
  focus->frame = Ref<pd::RectTransform>(FocusFrame(e, canvas, content::Load<MenusUiContent>("ui/menus.json").focusEdge));
  // The window's Esc presses this (see the key bindings) while a panel is open.
  pd::Button* cancel = ui::MakeButton(e, "MenuCancelButton", canvas, "", {0.f, 0.f}, {0, 0});
  // Zero size and zero alpha keep the button out of sight; it exists to be pressed by key, not by
  // pointer.
  cancel->GetComponent<pd::Image>()->color.a = 0.f;
  cancel->onClick.AddCall(focus, "Cancel");
  cancel->gameObject()->SetActive(false);
  focus->cancelButton = Ref<GameObject>(cancel->gameObject());
  if (blocker) focus->blocker = Ref<GameObject>(blocker);
  return focus;
}

// Builds the dialog with its sliders and buttons and returns it hidden, so whoever asks for it
// must activate it. It loads its own look and opens its own build scope, and so does not depend on
// BuildMenuScene having run.
GameObject* BuildSettingsDialog(pd::Engine& e, GameObject* canvas) {
  pd::Engine::BuildScope scope(e);
  const auto look = content::Load<MenusUiContent>("ui/menus.json");
  GameObject* d = Dialog(e, "settingsDialog", canvas, look, look.settingsTitle);
  auto* settings = d->AddComponent<SettingsDialog>();
  pd::Slider* volume = SliderOf(e, "volumeSlider", d, look, look.volume, 0.f, 1.f);
  pd::Slider* sens = SliderOf(e, "sensSlider", d, look, look.sensitivity, 0.5f, 10.f);
  pd::Slider* traffic = SliderOf(e, "trafficSlider", d, look, look.trafficDensity, 0.f, 1.f);
  pd::Slider* resolution = SliderOf(e, "resolutionSlider", d, look, look.resolution, 0.5f, 1.f);
  // Handlers are named as text, so renaming a SettingsDialog method means changing the string here
  // as well.
  volume->onValueChanged.AddCall(settings, "UpdateVolume");
  sens->onValueChanged.AddCall(settings, "UpdateSensitivity");
  traffic->onValueChanged.AddCall(settings, "UpdateTrafficDensity");
  resolution->onValueChanged.AddCall(settings, "UpdateRenderResolution");
  settings->volumeSlider = Ref<pd::Slider>(volume);
  settings->sensSlider = Ref<pd::Slider>(sens);
  settings->trafficSlider = Ref<pd::Slider>(traffic);
  settings->resolutionSlider = Ref<pd::Slider>(resolution);
  // The click handlers capture this Ref by value instead of the raw pointer and test it before
  // use, so a click after the dialog is gone does nothing.
  Ref<GameObject> self(d);
  pd::Button* save = Button(e, "SettingsSaveButton", d, look.settingsSave, settings, "SaveSettings");
  // Added after the SaveSettings call, so saving is registered ahead of hiding.
  save->onClick.AddListener([self] { if (GameObject* g = self.get()) g->SetActive(false); });
  // Reset has no hiding listener, unlike Save and Close, so this wiring leaves the dialog open and
  // the player can see the restored values.
  Button(e, "SettingsResetButton", d, look.settingsReset, settings, "ResetSettings");
  // BuildMenuScene looks this button up by its name and uses the result without a null test, so
  // the name must stay and the button must remain a direct child of the dialog.
  pd::Button* close = Button(e, "SettingsCloseButton", d, look.settingsClose, settings, "CloseDialog");
  close->onClick.AddListener([self] { if (GameObject* g = self.get()) g->SetActive(false); });
  d->SetActive(false);
  return d;
}

// Assembles the scene from top to bottom, and the order matters: the stage and cameras come before
// the screens that refer to them, and the dialogs before the main menu's buttons that open them
// are wired. A MenuPanel or BackScreen that already exists is picked up and reused.
void BuildMenuScene(pd::Engine& e) {
  pd::Engine::BuildScope scope(e);
  pd::sdk::EnsureServices(e);
  const MenuContent menu = MenuContent::Load();
  const auto look = content::Load<MenusUiContent>("ui/menus.json");
  const auto places = content::Load<MainPlayPlaces>("core/mainplay.json");

  // Looked up before anything is built, so a hit can only be a panel that was there already. Null
  // leads to a new panel being made further down.
  GameObject* coreMenuPanel = e.Find("MenuPanel");
  GameObject* backScreen = e.Find("BackScreen");

  // --- the controller and its sounds ------------------------------------------------------------
  GameObject* controllerObj = e.CreateObject("MenuController");
  auto* controller = controllerObj->AddComponent<MenuController>();
  controller->buttonAudioSource = Ref<pd::AudioSource>(controllerObj->AddComponent<pd::AudioSource>());
  controller->nextButtonClip = menu.nextClip;
  controller->backButtonClip = menu.backClip;
  controller->characterChangeClip = menu.characterClip;
  controller->gunChangeClip = menu.gunChangeClip;
  controller->rewardClip = menu.rewardClip;
  controller->dialogClip = menu.dialogClip;

  // --- the stage: floor, lights, the main camera and its drift ---------------------------------------
  GameObject* stage = e.CreateObject("MenuStage");
  // The stage is moved before it gets children, so parts without a position of their own, such as
  // the floor, sit at its centre.
  stage->transform().SetPosition(kStage);
  GameObject* floor = e.CreateObject("StageFloor", stage);
  floor->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Plane, pd::Vector3{200, 0, 200}, pd::Color{0.2f, 0.22f, 0.28f, 1});
  GameObject* wall = e.CreateObject("StageWall", stage);
  wall->transform().SetLocalPosition({0, 15, -6});
  wall->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Box, pd::Vector3{200, 30, 0.3f}, pd::Color{0.1f, 0.14f, 0.3f, 1});
  const pd::Vector3 officerAt = kStage;
  // Gives (3001.6, 1.2, 0.8) for the weapons, beside the officer at (3000, 0, 0). The cars stand
  // at (2991, 0, 0), nine units away, so that each group has its own camera view.
  const pd::Vector3 weaponAt = kStage + pd::Vector3{1.6f, 1.2f, 0.8f};
  const pd::Vector3 carAt = kStage + pd::Vector3{-9.f, 0.f, 0.f};

  GameObject* camObj = e.CreateObject("MainCamera");
  camObj->tag = "MainCamera";
  auto* mainCam = camObj->AddComponent<pd::Camera>();
  mainCam->fieldOfView = 45.f;
  mainCam->backgroundColor = pd::Color{0.05f, 0.07f, 0.15f, 1};
  auto* drift = camObj->AddComponent<MenuCameraLerping>();
  drift->radius = 0.25f;
  drift->speed = 0.4f;
  GameObject* characterCameraPos = Point(e, "characterCameraPos", stage, officerAt + pd::Vector3{0.4f, 1.5f, 4.6f}, officerAt + pd::Vector3{0, 1.1f, 0});
  GameObject* weaponCameraPos = Point(e, "weaponCameraPos", stage, weaponAt + pd::Vector3{0.f, 0.3f, 2.2f}, weaponAt);
  GameObject* carCameraPosition = Point(e, "carCameraPosition", stage, carAt + pd::Vector3{4.5f, 2.4f, 6.5f}, carAt + pd::Vector3{0, 0.8f, 0});
  GameObject* carCameraStart = Point(e, "carCameraStartingPoint", stage, carAt + pd::Vector3{5.5f, 2.6f, 7.5f}, carAt + pd::Vector3{0, 0.8f, 0});
  // The camera starts in the exact pose of the officer view, which is also the pivot given to the
  // drift on the next line.
  camObj->transform().SetPositionAndRotation(characterCameraPos->transform().position(), characterCameraPos->transform().rotation());
  drift->pivot = Ref<GameObject>(characterCameraPos);
  // The drift starts switched off, so the camera holds its pose until something enables it.
  drift->SetEnabled(false);

  // --- the city map for the spawn points --------------------------------------------------------
  GameObject* largeMap = e.CreateObject("largeMap");
  GameObject* mapCamObj = e.CreateObject("menuMapCamera", largeMap);
  // Carries the same tag as the stage camera. It is a child of largeMap, which is hidden at the
  // end of this section, so the two are not both active when the menu starts.
  mapCamObj->tag = "MainCamera";
  // Looks straight down from a height of 900; the far plane of 2000 leaves room to reach the map
  // near height 0.
  mapCamObj->transform().SetPositionAndRotation({0, 900, 60}, pd::Quaternion::Euler(90, 0, 0));
  auto* mapCam = mapCamObj->AddComponent<pd::Camera>();
  mapCam->orthographic = true;
  mapCam->orthographicSize = 520.f;
  mapCam->nearClipPlane = 1.f;
  mapCam->farClipPlane = 2000.f;
  // Without city content the map stays empty, but the spawn points below are still created.
  if (const CityContent* city = CityContent::Default()) {
    // Turns an area into a slab 0.5 thick, dropping its real height, because the map is only seen
    // from above. `y` decides which slab covers which.
    auto flat = [&](const CityBox& b, float y) {
      GameObject* g = e.CreateObject(b.name.empty() ? "mapArea" : b.name, largeMap);
      g->transform().SetPositionAndRotation({b.center.x, y, b.center.z}, pd::Quaternion::Euler(0, b.yaw, 0));
      g->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Box, pd::Vector3{b.size.x, 0.5f, b.size.z}, b.color)->castShadows = false;
    };
    // The heights work as drawing layers: ground 0, sea 0.5, blocks 1, streets 1.2, parks, quays
    // and airfield 1.5, buildings 2 and the police station 2.5. Overlapping areas at equal height
    // would have no clear winner.
    flat(city->ground, 0.f);
    flat(city->sea, 0.5f);
    for (const CityBox& b : city->blocks) flat(b, 1.f);
    for (const CityBox& b : city->parks) flat(b, 1.5f);
    for (const CityBox& b : city->quays) flat(b, 1.5f);
    for (const CityBox& b : city->airfieldSurfaces) flat(b, 1.5f);
    for (const CityBox& b : city->buildings) flat(b, 2.f);
    flat(city->policeStation, 2.5f);
    for (const CityStreet& s : city->streets) {
      pd::Vector2 mid = (s.from + s.to) * 0.5f, d = s.to - s.from;
      GameObject* g = e.CreateObject(s.name.empty() ? "mapStreet" : s.name, largeMap);
      // The slab is long in z, so it is turned to follow the street; the factor converts radians
      // to degrees. From (0, 0) to (100, 0), d is (100, 0), the yaw is 90 degrees, and a slab 100
      // long lies along x with its middle at (50, 0).
      float yaw = std::atan2(d.x, d.y) * 57.29578f;
      g->transform().SetPositionAndRotation({mid.x, 1.2f, mid.y}, pd::Quaternion::Euler(0, yaw, 0));
      g->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Box, pd::Vector3{s.width, 0.5f, d.magnitude()},
                                         pd::Color{0.32f, 0.32f, 0.35f, 1})->castShadows = false;
    }
  }
  std::vector<Ref<GameObject>> spawnPointObjs;
  for (size_t i = 0; i < menu.spawnPoints.size(); ++i) {
    GameObject* p = e.CreateObject("menuSpawnPoint" + std::to_string(menu.spawnPoints[i].index), largeMap);
    size_t at = static_cast<size_t>(menu.spawnPoints[i].index);
    // The index picks the place from the city's own list. One beyond the list leaves the marker
    // where it was created, and a negative one becomes a huge size_t and fails the same test. The
    // marker is stored either way, which keeps the list in step with the icons built later.
    if (at < places.playerSpawnPoints.size()) p->transform().SetPosition(places.playerSpawnPoints[at]);
    spawnPointObjs.emplace_back(p);
  }
  largeMap->SetActive(false);

  // --- the canvases --------------------------------------------------------------------------------
  GameObject* canvas = ui::MakeCanvas(e, "MenuCanvas", 5);
  GameObject* dialogs = ui::MakeCanvas(e, "MenuDialogCanvas", 20);

  // The black blend every screen change goes through.
  GameObject* blendCanvas = ui::MakeCanvas(e, "BlackBlendCanvas", 50);
  GameObject* blendObj = e.CreateObject("BlackBlend", blendCanvas);
  blendObj->AddComponent<pd::RectTransform>()->Stretch();
  blendObj->AddComponent<BlackBlend>();
  auto* blendAnim = blendObj->AddComponent<pd::Animator>();
  blendAnim->controller = content::LoadAnimator("menus/blend_animator.json");
  GameObject* cover = ui::MakePanel(e, "BlendCover", blendObj, pd::Color{0, 0, 0, 0});
  // Starts hidden so that it does not cover the menu; the same object is later passed to
  // BuildMenuFocus as the blocker.
  cover->SetActive(false);
  auto* fader = blendObj->AddComponent<BlendFader>();
  fader->anim = Ref<pd::Animator>(blendAnim);
  fader->cover = Ref<pd::Image>(cover->GetComponent<pd::Image>());
  // One Ref shared by the main menu and the four selection screens, so all of them drive the same
  // blend.
  Ref<pd::Animator> anim(blendAnim);

  // --- main menu panel -----------------------------------------------------------------------------
  GameObject* menuPanel = coreMenuPanel ? coreMenuPanel : ui::MakeUiObject(e, "MenuPanel", canvas, false);
  auto* screen = menuPanel->AddComponent<MenuScreen>();
  screen->anim = anim;
  screen->characterCamera = Ref<GameObject>(camObj);
  if (backScreen) screen->backGround = Ref<GameObject>(backScreen);
  screen->moreAppsLink = menu.moreAppsLink;
  screen->privacyPolicyLink = menu.privacyPolicyLink;
  screen->storePageLink = menu.storePageLink;
  Button(e, "PlayButton", menuPanel, look.play, screen, "GoToCharacterSelection");
  // This button and Exit stay unwired for now, because the dialogs they open are built further
  // down.
  pd::Button* settingsOpen = Button(e, "SettingsButton", menuPanel, look.settings);
  pd::Button* exitOpen = Button(e, "ExitButton", menuPanel, look.exit);
  Button(e, "MoreAppsButton", menuPanel, look.moreGames, screen, "MoreApps");
  Button(e, "RateUsButton", menuPanel, look.rateUs, screen, "RateUs");
  Button(e, "PrivacyButton", menuPanel, look.privacy, screen, "OpenPrivacyPolicy");
  Button(e, "YoutubeButton", menuPanel, look.videos, screen, "OpenYoutube");
  // As a child of the menu panel, the rank display is shown and hidden with it.
  RankSystem* rankScreen = BuildRankScreen(e, menuPanel, RankContent::Default());
  if (auto* rt = rankScreen->GetComponent<pd::RectTransform>()) {
    rt->anchorMin = rt->anchorMax = look.rankScreen.anchor;
    rt->sizeDelta = look.rankScreen.size;
  }
  // Placed on the canvas and not in the menu panel, so the balance stays visible when that panel
  // is hidden.
  pd::Text* money = ui::MakeText(e, "playerEarning", canvas, look.money);
  money->gameObject()->AddComponent<PlayerEarning>()->playerEarning = Ref<pd::Text>(money);

  // --- character screen --------------------------------------------------------------------------------
  // The character and car screens show their items on the same stage through the same cameras.
  auto onStage = [&](SelectionScreen& screen) {
    // Inside this lambda `screen` is the parameter and hides the MenuScreen pointer of the same
    // name. Calling it for both screens keeps their camera references equal.
    screen.anim = anim;
    screen.mainCamera = Ref<pd::Camera>(mainCam);
    screen.characterCamera = Ref<GameObject>(camObj);
    screen.characterCameraPos = Ref<GameObject>(characterCameraPos);
    screen.weaponCameraPos = Ref<GameObject>(weaponCameraPos);
    screen.menuCameraLerping = Ref<MenuCameraLerping>(drift);
  };
  GameObject* charPanel = Panel(e, "characterSelection", canvas, look.characterScreenTitle);
  auto* cs = charPanel->AddComponent<CharacterSelection>();
  controller->charaterSelection = Ref<CharacterSelection>(cs);
  onStage(*cs);
  cs->menuPanel = Ref<GameObject>(menuPanel);
  auto* fade = charPanel->AddComponent<pd::Animator>();
  fade->controller = content::LoadAnimator("menus/character_fade_animator.json");
  // A second animator, separate from the shared blend in `anim`: this one belongs to the character
  // panel alone.
  cs->animator = Ref<pd::Animator>(fade);
  cs->characterUnlockerRank = Ref<pd::Text>(ui::MakeText(e, "characterUnlockerRank", charPanel, look.characterUnlockerRank));
  pd::Text* charTitle = ui::MakeText(e, "characterTitle", charPanel, look.characterTitle);
  Button(e, "CharacterPrevButton", charPanel, look.characterPrev, cs, "PreviousPlayer");
  Button(e, "CharacterNextButton", charPanel, look.characterNext, cs, "NextPlayer");
  // No call is attached here, nor to the ad button below; the controller receives both references.
  controller->selectCharacterButton = Ref<pd::Button>(Button(e, "selectCharacterButton", charPanel, look.selectCharacter));
  pd::Button* charAd = Button(e, "watchAdButton", charPanel, look.characterWatchAd);
  controller->watchAdButton = Ref<pd::Button>(charAd);
  // A child of the ad button, so the count disappears together with it.
  controller->remainingAdsTxt = Ref<pd::Text>(ui::MakeText(e, "remainingAdsTxt", charAd->gameObject(), look.remainingAds));
  pd::Button* charBack = Button(e, "CharacterBackButton", charPanel, look.characterBack, cs, "GoBackToMenu");

  GameObject* officers = e.CreateObject("Officers", stage);
  for (size_t i = 0; i < menu.characters.size(); ++i) {
    const MenuCharacter& c = menu.characters[i];
    GameObject* fig = BuildStageFigure(e, c, officers);
    // The officers all stand on the same spot and start hidden, so the screen has to show one at a
    // time.
    fig->transform().SetPositionAndRotation(officerAt, pd::Quaternion::Euler(0, 15, 0));
    auto* item = AddUnlocker(fig, c.unlock);
    item->cameraObj = Ref<MenuCameraLerping>(drift);
    item->cameraPos = Ref<GameObject>(characterCameraPos);
    auto* ik = fig->AddComponent<MenuGunIK>();
    GameObject* grip = e.CreateObject("leftHandIK", fig);
    // Uses the same factors as the hands in BuildStageFigure: a height of 1.8 gives 1.8 * 0.82 *
    // 0.55, about 0.81. The grip is therefore level with the hand but further forward. Change both
    // places together.
    grip->transform().SetLocalPosition({-0.1f, c.height * 0.82f * 0.55f, 0.35f});
    ik->leftHandIK = Ref<GameObject>(grip);
    // Found by path, so two officers with the same name would make the lookup ambiguous.
    ik->leftHand = Ref<GameObject>(e.Find(c.name + "/LeftHand"));
    // These four lists grow by one entry per officer, and position i means the same officer in
    // each. The figure serves as both character and holder.
    cs->charactes.emplace_back(fig);
    cs->charactesHolder.emplace_back(fig);
    cs->CMBlendCameras.emplace_back(characterCameraPos);
    cs->titles.push_back(c.title);
    fig->SetActive(false);
  }
  cs->titleText = Ref<pd::Text>(charTitle);

  // The weapon stand beside the officer, shown from the weapon screen on.
  GameObject* weaponHolder = e.CreateObject("weaponHolder", stage);
  weaponHolder->transform().SetPosition(weaponAt);
  GameObject* boxObj = e.CreateObject("WeaponBox", weaponHolder);
  boxObj->transform().SetLocalPosition({0, -0.45f, 0});
  boxObj->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Box, pd::Vector3{1.4f, 0.2f, 0.8f}, pd::Color{0.3f, 0.2f, 0.12f, 1});
  weaponHolder->SetActive(false);
  cs->weaponHolder = Ref<GameObject>(weaponHolder);

  // --- weapon screen -----------------------------------------------------------------------------------
  GameObject* weaponPanel = Panel(e, "weaponSelection", canvas, look.weaponScreenTitle);
  auto* ws = weaponPanel->AddComponent<WeaponSelection>();
  controller->weaponSelection = Ref<GameObject>(weaponPanel);
  ws->anim = anim;
  ws->cS = Ref<CharacterSelection>(cs);
  ws->characterCamera = Ref<GameObject>(camObj);
  ws->largeMap = Ref<GameObject>(largeMap);
  // The same camera object fills both the characterCamera and the mainCamera slot.
  ws->mainCamera = Ref<GameObject>(camObj);
  auto* boxAnim = boxObj->AddComponent<pd::Animator>();
  boxAnim->controller = content::LoadAnimator("menus/weapon_box_animator.json");
  boxObj->AddComponent<WeaponBox>()->weaponSelection = Ref<WeaponSelection>(ws);
  ws->weaponBoxAnimator = Ref<pd::Animator>(boxAnim);
  // One animator serves both slots, so whatever is played through either acts on the weapon box.
  ws->weaponScaleAnim = Ref<pd::Animator>(boxAnim);
  pd::Image* highlight = ui::MakeImage(e, "weapongHighlighter", weaponPanel, look.weaponHighlight);
  highlight->raycastTarget = false;
  ws->weapongHighlighter = Ref<pd::RectTransform>(highlight->GetComponent<pd::RectTransform>());
  for (size_t i = 0; i < menu.weapons.size(); ++i) {
    const MenuWeapon& w = menu.weapons[i];
    GameObject* shown = e.CreateObject(w.name, weaponHolder);
    // The shape follows the position in the list, repeating every three: a small block, a long
    // thin bar, a wide flat one. The bar is long in z, which would point it at the camera, so the
    // rotation below turns it by 90 degrees to show its side.
    pd::Vector3 size = i % 3 == 0 ? pd::Vector3{0.5f, 0.3f, 0.08f} : i % 3 == 1 ? pd::Vector3{0.08f, 0.08f, 0.7f} : pd::Vector3{1.1f, 0.2f, 0.1f};
    shown->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Box, size, pd::Color{0.6f, 0.62f, 0.66f, 1});
    shown->transform().SetLocalRotation(pd::Quaternion::Euler(0, i % 3 == 1 ? 90.f : 0.f, 0));
    auto* stats = shown->AddComponent<WeaponStats>();
    stats->damage = w.damage;
    stats->fireRate = w.fireRate;
    stats->range = w.range;
    stats->price = w.price;
    stats->videoAdCount = w.unlock.ads;
    stats->rank = w.unlock.rank;
    shown->SetActive(false);
    ws->weapons.emplace_back(shown);
    ws->AdUnlockCount.push_back(w.unlock.ads);
    // The first weapon gets no entry in the two rank lists, so entry k belongs to weapon k + 1:
    // weapon 3 is at index 2. AdUnlockCount and weapons do include the first one, and must not be
    // read with the shifted index.
    if (i >= 1) {
      ws->unlockAtRank.push_back(w.unlock.rank);
      ws->unlockAtRankIndex.push_back(w.unlock.rankIndex);
    }
    W at = look.weaponButton;
    at.text = w.name;
    // Spreads the buttons over 0.6 of the panel's width. Four weapons are placed at +0, +0.2, +0.4
    // and +0.6 from the look's x. A single weapon goes to the middle, which also avoids dividing
    // by zero.
    at.anchor.x = menu.weapons.size() > 1 ? at.anchor.x + 0.6f * static_cast<float>(i) / static_cast<float>(menu.weapons.size() - 1) : 0.5f;
    pd::Button* b = Button(e, "WeaponButton" + std::to_string(i), weaponPanel, at);
    // Passes the weapon's list position, the same index that weapons and weaponsButtons use.
    b->onClick.AddCall(ws, "UpdateWeapon", {static_cast<int>(i)});
    ws->weaponsButtons.emplace_back(b->GetComponent<pd::RectTransform>());
  }
  ws->damageObj = Ref<GameObject>(Bar(e, "damageBar", weaponPanel, look, look.damageBar));
  ws->fireRateObj = Ref<GameObject>(Bar(e, "fireRateBar", weaponPanel, look, look.fireRateBar));
  ws->rangeObj = Ref<GameObject>(Bar(e, "rangeBar", weaponPanel, look, look.rangeBar));
  ws->rankText = Ref<pd::Text>(ui::MakeText(e, "weaponRankText", weaponPanel, look.weaponRank));
  // A wrapper round the button gives the screen one object to show or hide, apart from the Button
  // reference it also receives.
  GameObject* selectObj = ui::MakeUiObject(e, "selectButton", weaponPanel, false);
  pd::Button* selectWeapon = Button(e, "selectWeaponButton", selectObj, look.selectWeapon);
  ws->selectButton = Ref<GameObject>(selectObj);
  ws->selectWeaponButton = Ref<pd::Button>(selectWeapon);
  // Price, ad count and both unlock buttons share this parent, so one switch shows or hides them
  // all.
  GameObject* locked = ui::MakeUiObject(e, "lockedPanel", weaponPanel, false);
  ws->lockedPanel = Ref<GameObject>(locked);
  ws->priceText = Ref<pd::Text>(ui::MakeText(e, "priceText", locked, look.price));
  ws->remainVideoAdCountText = Ref<pd::Text>(ui::MakeText(e, "remainVideoAdCountText", locked, look.remainingWeaponAds));
  ws->buyWeaponButton = Ref<pd::Button>(Button(e, "buyWeaponButton", locked, look.buyWeapon));
  ws->watchAdButton = Ref<pd::Button>(Button(e, "weaponWatchAdButton", locked, look.weaponWatchAd));
  pd::Button* weaponBack = Button(e, "WeaponBackButton", weaponPanel, look.weaponBack, ws, "BackToCharacterSelection");
  GameObject* bg = ui::MakeImage(e, "weaponBg", weaponPanel, look.weaponBackground)->gameObject();
  bg->GetComponent<pd::Image>()->raycastTarget = false;
  // The background is created last but must lie behind the other controls, so it is moved to the
  // front of the child list.
  bg->transform().SetAsFirstSibling();
  ws->bg = Ref<GameObject>(bg);

  // --- spawn-point screen ------------------------------------------------------------------------------
  GameObject* spawnPanel = Panel(e, "spawnPointSelection", canvas, look.spawnScreenTitle);
  auto* sp = spawnPanel->AddComponent<SpawnPointSelection>();
  sp->anim = anim;
  sp->largeMap = Ref<GameObject>(largeMap);
  sp->mainCamera = Ref<GameObject>(camObj);
  sp->ws = Ref<GameObject>(weaponPanel);
  sp->cam = Ref<pd::Camera>(mapCam);
  sp->cS = Ref<CharacterSelection>(cs);
  // Filled earlier in the order of menu.spawnPoints; the icons below follow the same order, so
  // marker i and icon i belong together.
  sp->spawnPoints = spawnPointObjs;
  for (size_t i = 0; i < menu.spawnPoints.size(); ++i) {
    // Named and stored by the city's spawn-point index.
    const int index = menu.spawnPoints[i].index;
    pd::Button* icon = Button(e, "SpawnPoint" + std::to_string(index), spawnPanel, look.spawnPoint);
    icon->GetComponent<pd::Image>()->sprite = "map_marker";
    // The handler receives the city's index and not the loop position. If the first entry has
    // index 7, its button is "SpawnPoint7" and passes 7, while its icon is still stored at
    // position 0.
    icon->onClick.AddCall(sp, "SetSpawnPoint", {index});
    W label = look.spawnPointLabel;
    label.text = menu.spawnPoints[i].title;
    // The label is a child of the icon and so moves with it.
    ui::MakeText(e, "SpawnPointLabel" + std::to_string(index), icon->gameObject(), label);
    sp->iconsButton.emplace_back(icon->GetComponent<pd::RectTransform>());
  }
  pd::Button* spawnBack = Button(e, "SpawnBackButton", spawnPanel, look.spawnBack, sp, "GoBackToCharacterSelection");

  // --- car screen --------------------------------------------------------------------------------------
  GameObject* carPanel = Panel(e, "carSelection", canvas, look.carScreenTitle);
  auto* car = carPanel->AddComponent<CarSelection>();
  onStage(*car);
  car->largeMap = Ref<GameObject>(largeMap);
  car->spawnPanel = Ref<GameObject>(spawnPanel);
  car->carCameraPosition = Ref<GameObject>(carCameraPosition);
  car->carCameraStartingPoint = Ref<GameObject>(carCameraStart);
  car->weaponHolder = Ref<GameObject>(weaponHolder);
  car->weaponSelectionPanel = Ref<GameObject>(weaponPanel);
  car->carUnlockerRank = Ref<pd::Text>(ui::MakeText(e, "carUnlockerRank", carPanel, look.carUnlockerRank));
  pd::Text* carTitle = ui::MakeText(e, "carTitle", carPanel, look.carTitle);
  Button(e, "CarPrevButton", carPanel, look.carPrev, car, "PreviousPlayer");
  Button(e, "CarNextButton", carPanel, look.carNext, car, "NextPlayer");
  // Unlike the officer's select button, this one already calls StartGame here, in addition to
  // being handed to the controller.
  controller->selectCarButton = Ref<pd::Button>(Button(e, "selectCarButton", carPanel, look.selectCar, car, "StartGame"));
  pd::Button* carAd = Button(e, "watchAdButtonCar", carPanel, look.carWatchAd);
  controller->watchAdButtonCar = Ref<pd::Button>(carAd);
  controller->remainingAdsTxtCar = Ref<pd::Text>(ui::MakeText(e, "remainingAdsTxtCar", carAd->gameObject(), look.remainingCarAds));
  pd::Button* carBack = Button(e, "CarBackButton", carPanel, look.carBack, car, "BackToSpawnSelection");
  GameObject* carsRoot = e.CreateObject("PoliceCars", stage);
  for (size_t i = 0; i < menu.cars.size(); ++i) {
    const MenuCar& c = menu.cars[i];
    GameObject* shown = BuildStageCar(e, c, carsRoot);
    shown->transform().SetPositionAndRotation(carAt, pd::Quaternion::Euler(0, 130, 0));
    // The unlocker is told its position in the car list, which is the same index that `cars` and
    // `titles` use.
    AddUnlocker(shown, c.unlock)->SetCar(static_cast<int>(i));
    shown->SetActive(false);
    car->cars.emplace_back(shown);
    // The cast cuts off the fraction, so a top speed of 199.9 is shown as 199 KM/H.
    car->titles.push_back(c.title + "   " + std::to_string(static_cast<int>(c.maxSpeed)) + " KM/H");
  }
  car->titleText = Ref<pd::Text>(carTitle);

  // --- the coin offer, settings and exit dialogs ------------------------------------------------------
  GameObject* reward = Dialog(e, "rewardPanel", dialogs, look, look.coinsTitle);
  ui::MakeText(e, "rewardText", reward, look.coinsText);
  Ref<GameObject> rewardRef(reward);
  pd::Button* rewardClose = Button(e, "rewardCloseButton", reward, look.coinsClose);
  // The same guarded close as in the settings dialog: the Ref is tested when the click arrives,
  // not when it is wired.
  rewardClose->onClick.AddListener([rewardRef] { if (GameObject* g = rewardRef.get()) g->SetActive(false); });
  reward->SetActive(false);
  controller->rewardPanel = rewardRef;

  GameObject* settingsDialog = BuildSettingsDialog(e, dialogs);
  Ref<GameObject> settingsRef(settingsDialog);
  auto* settings = settingsDialog->GetComponent<SettingsDialog>();
  // The sound call is registered before the listener that shows the dialog, so it is made on a
  // component whose object may still be hidden.
  settingsOpen->onClick.AddCall(settings, "PlayDialogOpen");
  settingsOpen->onClick.AddListener([settingsRef] { if (GameObject* g = settingsRef.get()) g->SetActive(true); });

  GameObject* exitDialog = Dialog(e, "exitDialog", dialogs, look, look.exitTitle);
  auto* exit = exitDialog->AddComponent<ExitDialog>();
  Button(e, "ExitYesButton", exitDialog, look.exitYes, exit, "YesButton");
  pd::Button* exitNo = Button(e, "ExitNoButton", exitDialog, look.exitNo, exit, "NoButton");
  // Hidden only after its buttons exist; the Exit button's listener below is what shows it.
  exitDialog->SetActive(false);
  Ref<GameObject> exitRef(exitDialog);
  exitOpen->onClick.AddListener([exitRef] { if (GameObject* g = exitRef.get()) g->SetActive(true); });

  // Wiring between the screens.
  cs->weaponSelectionPanel = Ref<GameObject>(weaponPanel);
  // Both this slot and the next receive the spawn panel, because the spawn screen follows the
  // weapons. The car panel is linked from the spawn screen instead, which puts the cars last.
  // These links wait until here because each points to a panel built after its owner.
  ws->carSelection = Ref<GameObject>(spawnPanel);
  ws->spawnPointSelection = Ref<GameObject>(spawnPanel);
  sp->carSelectionPanel = Ref<GameObject>(carPanel);
  screen->cS = Ref<CharacterSelection>(cs);
  // The selection panels are hidden only after all their parts are built and linked, which leaves
  // the main menu as the first screen.
  charPanel->SetActive(false);
  weaponPanel->SetActive(false);
  spawnPanel->SetActive(false);
  carPanel->SetActive(false);

  // --- keys and controller ---------------------------------------------------------------------------
  BuildMenuFocus(e,
                 {{Ref<GameObject>(exitDialog), Ref<pd::Button>(exitNo)},
                  {settingsRef, Ref<pd::Button>(settingsDialog->transform().Find("SettingsCloseButton")->gameObject()->GetComponent<pd::Button>())},
                  {rewardRef, Ref<pd::Button>(rewardClose)},
                  {Ref<GameObject>(charPanel), Ref<pd::Button>(charBack)},
                  {Ref<GameObject>(weaponPanel), Ref<pd::Button>(weaponBack)},
                  {Ref<GameObject>(spawnPanel), Ref<pd::Button>(spawnBack)},
                  {Ref<GameObject>(carPanel), Ref<pd::Button>(carBack)},
                  {Ref<GameObject>(menuPanel), Ref<pd::Button>(exitOpen)}},
                 cover);
}

}  // namespace game
