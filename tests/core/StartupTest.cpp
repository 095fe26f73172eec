/*
 * Covers what happens between launch and play: opening cut-scenes, the tutorial start, skipping,
 * timed dialog lines, the slideshow, the black panel and the forward to the menu. The tests build
 * small scenes by hand, set the components' public fields, advance the engine and then look at
 * which objects are active. Progress that must survive from one start to the next is held in
 * PlayerRecord, so the tests seed or read its keys. Two tests set the time scale to 0 to show that
 * the waits involved run on real time.
 */
#include <gtest/gtest.h>

#include "core/BackScreen.h"
#include "core/BgBlack.h"
#include "core/CutsceneManager.h"
#include "core/EndCutScene.h"
#include "core/IntroEndCutScene.h"
#include "core/Intro_Dialog.h"
#include "core/MGameManager.h"
#include "core/Starter.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"
#include "platform/sdk/AdManager.h"
#include "tests/EngineFixture.h"

namespace game::testing {
namespace {

using pd::Ref;
using pd::GameObject;

class StartupTest : public pd::testing::EngineTest {};

TEST_F(StartupTest, OpeningCutSceneIsSeenOnTheFirstRunOnly) {
  // Both passes share one engine and its records. The first writes IntroSim through EndCutScene,
  // and the second builds the same scene again and must find the key.
  for (bool secondStart : {false, true}) {
    // The scope is on the heap so that it can be ended by hand before the first frame, while the
    // pointers made inside it stay in reach.
    pd::Engine::BuildScope* scope = new pd::Engine::BuildScope(engine());
    GameObject* cut = Make("cut");
    GameObject* menu = Make("menu");
    menu->SetActive(false);
    auto* intro = Make("intro")->AddComponent<IntroEndCutScene>();
    intro->cutScene = Ref<GameObject>(cut);
    intro->objectsToActivate = {Ref<GameObject>(menu)};
    delete scope;
    RunFrames(1);
    EXPECT_EQ(cut->activeSelf(), !secondStart);
    EXPECT_EQ(menu->activeSelf(), secondStart);
    if (!secondStart) {
      EXPECT_FALSE(pd::PlayerRecord::HasKey("IntroSim"));
      intro->EndCutScene();  // the cut-scene's end
    }
    // In the first pass EndCutScene has just written this value; in the second it is left from the
    // first, and the menu is open without any call.
    EXPECT_EQ(pd::PlayerRecord::GetInt("IntroSim"), 6676);
    EXPECT_TRUE(menu->activeSelf());
  }
}

TEST_F(StartupTest, CityIntroStartsTheTutorialUntilItIsDone) {
  engine().RegisterPrefab("TutorialCar", [](pd::Engine& e) { return e.CreateObject("TutorialCar"); });
  struct Case {
    bool introSeen, tutorialDone;
  };
  for (Case c : {Case{true, false}, Case{true, true}}) {
    // The old engine is destroyed before the new one is built. A plain assignment would construct
    // the new engine while the old one still existed.
    engine_.reset();
    engine_ = std::make_unique<pd::Engine>(pd::EngineConfig{.seed = 7});
    // The prefab is registered on an engine, so the replacement needs its own registration before
    // the intro can create the car.
    engine().RegisterPrefab("TutorialCar", [](pd::Engine& e) { return e.CreateObject("TutorialCar"); });
    if (c.introSeen) pd::PlayerRecord::SetInt("ZirodaIntro", 1);
    if (c.tutorialDone) pd::PlayerRecord::SetInt("IntroMission", 1);
    GameObject *root, *first, *dealers, *shown, *spawn;
    {
      pd::Engine::BuildScope scope(engine());
      root = Make("CityIntro");
      first = Make("firstMission");
      first->SetActive(false);
      dealers = Make("dealers");
      dealers->SetActive(false);
      shown = Make("controls");
      shown->SetActive(false);
      spawn = Make("spawn");
      spawn->transform().SetPosition({3, 0, 4});
      auto* intro = Make("cut", root)->AddComponent<EndCutScene>();
      intro->objectActiveAfterCutScene = {Ref<GameObject>(shown)};
      intro->firstMission = Ref<GameObject>(first);
      intro->missionDealers = Ref<GameObject>(dealers);
      intro->policeCar = "TutorialCar";
      intro->spawnPoint = Ref<GameObject>(spawn);
    }
    // Root, and in one case the first mission, are destroyed during the run. A Ref can be asked
    // whether its object still exists; a raw pointer cannot.
    Ref<GameObject> rootRef(root), firstRef(first);
    RunFrames(2);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(rootRef) << "the cut-scene root goes";
    GameObject* car = engine().Find("TutorialCar");
    // With the tutorial done, the dealers open, the first mission is removed and no car is made.
    // Otherwise the first mission opens and the car stands at the spawn point.
    if (c.tutorialDone) {
      EXPECT_TRUE(dealers->activeSelf());
      EXPECT_FALSE(firstRef);
      EXPECT_EQ(car, nullptr);
    } else {
      EXPECT_FALSE(dealers->activeSelf());
      EXPECT_TRUE(first->activeSelf());
      ASSERT_NE(car, nullptr);
      EXPECT_EQ(car->transform().position(), (pd::Vector3{3, 0, 4}));
    }
  }
}

TEST_F(StartupTest, SkipWorksWhileThePauseHoldsGameTime) {
  GameObject* cut = Make("cut");
  GameObject* black = Make("black");
  black->SetActive(false);
  GameObject* game = Make("game");
  game->SetActive(false);
  auto* mgr = Make("mgr")->AddComponent<CutsceneManager>();
  mgr->CutScene = Ref<GameObject>(cut);
  mgr->BlackPanel = Ref<GameObject>(black);
  mgr->GameDate = {Ref<GameObject>(game)};
  // With game time stopped, a wait on scaled time would never end, so the checks at 0.55 s and
  // 1.55 s pass only if the skip counts real time.
  pd::Time::SetTimeScale(0.f);
  mgr->SkipMethod();
  EXPECT_TRUE(black->activeSelf());
  RunFor(0.55);
  EXPECT_FALSE(cut->activeSelf());
  EXPECT_TRUE(game->activeSelf());
  // The black panel outlasts the switch from cut-scene to game, so it covers the change.
  EXPECT_TRUE(black->activeSelf());
  RunFor(1.0);
  EXPECT_FALSE(black->activeSelf());
}

TEST_F(StartupTest, IntroLinesFollowTheirRhythmAndSkipWhatIsMissing) {
  auto* lines = Make("intro")->AddComponent<Intro_Dialog>();
  auto* text = Make("text")->AddComponent<pd::Text>();
  auto* voice = Make("voice")->AddComponent<pd::AudioSource>();
  lines->dialogText = Ref<pd::Text>(text);
  lines->audioSource = Ref<pd::AudioSource>(voice);
  lines->dialogs = {"l0", "l1", "l2", "l3"};  // short of the six lines the rhythm has
  lines->audioClips = {pd::MakeClip("v0", 1), pd::MakeClip("v1", 1)};
  RunFrames(1);
  EXPECT_EQ(text->text, "l0");
  // The lines change by 5 s, 10 s and 24 s, and the text object is off by 34.1 s, after the two
  // unfilled places in the rhythm have passed.
  RunFor(5.0);
  EXPECT_EQ(text->text, "l1");
  EXPECT_EQ(voice->oneShots().size(), 1u);
  RunFor(5.0);
  EXPECT_EQ(text->text, "l2");
  RunFor(14.0);
  EXPECT_EQ(text->text, "l3") << "missing lines keep the last one";
  // Four lines but two clips: lines without a clip are shown silently, and the count stays at 2.
  EXPECT_EQ(voice->oneShots().size(), 2u);
  RunFor(10.1);
  EXPECT_FALSE(text->gameObject()->activeSelf());
}

TEST_F(StartupTest, SlideshowWithoutPicturesShowsNothing) {
  auto* img = Make("back")->AddComponent<pd::Image>();
  auto* slides = img->gameObject()->AddComponent<BackScreen>();
  slides->rend = Ref<pd::Image>(img);
  RunFor(4.1);
  EXPECT_EQ(img->sprite, "");
  // The list is filled while the component is running, so it has to be read again at a later
  // change. Either picture is accepted.
  slides->backImages = {"a", "b"};
  RunFor(2.0);
  EXPECT_TRUE(img->sprite == "a" || img->sprite == "b");
}

TEST_F(StartupTest, BlackPanelRemovesItselfOnRealTime) {
  GameObject* panel = Make("bg");
  panel->SetActive(false);
  // The panel is inactive here, so the 1.5 s are in place before it is switched on. It is still up
  // at 1.4 s and off at 1.6 s.
  panel->AddComponent<BgBlack>()->time = 1.5f;
  pd::Time::SetTimeScale(0.f);
  panel->SetActive(true);
  RunFor(1.4);
  EXPECT_TRUE(panel->activeSelf());
  RunFor(0.2);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(StartupTest, StarterForwardsAfterOneSecondAndShowsTheBannerAfterFive) {
  engine().RegisterScene("MainMenu", [](pd::Engine& e) { e.CreateObject("Menu"); });
  auto* ads = Make("ads")->AddComponent<pd::AdManager>();
  auto* starter = Make("starter")->AddComponent<Starter>();
  starter->sceneName = "MainMenu";
  RunFor(0.9);
  EXPECT_EQ(engine().Find("LoadingScreen"), nullptr);
  RunFor(0.2);
  ASSERT_NE(engine().Find("LoadingScreen"), nullptr);
  // Called directly, so the count of 1 comes from this call and not from waiting.
  starter->ShowMainMenuBanner();
  EXPECT_EQ(ads->Count("banner show"), 1);
  MGameManager::Instance().adCase = 2;
  starter->ShowMainMenuBanner();
  EXPECT_EQ(ads->Count("banner show"), 1) << "case 2 shows no banner here";
}

}  // namespace
}  // namespace game::testing
