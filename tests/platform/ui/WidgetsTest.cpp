/*
 * Runs the interface widgets, sound, animators, tweens, the scene loader and the notice banner
 * inside a test engine. Each test builds its few objects by hand, advances frames or seconds
 * through the fixture and reads the components' state. Several set the time scale to 0 to tell
 * what follows real time from what stops with the game.
 */
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/tween/Tween.h"
#include "platform/ui/NoticeBanner.h"
#include "platform/ui/SceneLoader.h"
#include "platform/ui/Widgets.h"
#include "tests/EngineFixture.h"

namespace pd::testing {
namespace {

using Widgets = EngineTest;

// Rects are in pixels from the bottom left. The bar stretches across the top: 1920 - 20 = 1900
// wide and, centred on 960, starting at 10; its top pivot puts it at 1080 - 100 = 980. The icon
// keeps the default anchors and pivot, which place its centre relative to the middle of the bar.
TEST_F(Widgets, RectsFollowAnchorsInsideTheCanvas) {
  engine().application().screenWidth = 1920;
  engine().application().screenHeight = 1080;
  GameObject* canvas = Make("canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* bar = Make("bar", canvas);
  auto* rt = bar->AddComponent<RectTransform>();
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {-20, 100};
  EXPECT_EQ(rt->rect(), (Rect{10, 980, 1900, 100}));
  GameObject* icon = Make("icon", bar);
  auto* irt = icon->AddComponent<RectTransform>();
  irt->sizeDelta = {50, 50};
  irt->anchoredPosition = {100, 0};
  EXPECT_EQ(irt->rect(), (Rect{10 + 950 + 100 - 25, 980 + 50 - 25, 50, 50}));
}

// The lone < in a<b opens no tag. Taking everything from there to the next > would swallow the
// text in between.
TEST_F(Widgets, RichTextTagsAreStrippedOthersKept) {
  Text t;
  t.text = "<color=#ff0000>ELIMINATE</color> <size=40>TARGET</size> a<b and <b>bold</b>";
  EXPECT_EQ(t.PlainText(), "ELIMINATE TARGET a<b and bold");
}

// The group sits on the parent, so the button has to look up the hierarchy. A refused click must
// not reach the listeners either, which is why the count stays at 1.
TEST_F(Widgets, ButtonClicksOnlyWhenInteractableThroughCanvasGroups) {
  GameObject* panel = Make("panel");
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* b = Make("b", panel)->AddComponent<Button>();
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(b->Click());
  group->interactable = false;
  EXPECT_FALSE(b->Click());
  group->interactable = true;
  panel->SetActive(false);
  EXPECT_FALSE(b->Click());
  EXPECT_EQ(clicks, 1);
}

// 3.6 rounds to 4 and is reported, and 99 is clamped to 10 and reported. The last call changes the
// value to 1 but leaves no entry in seen.
TEST_F(Widgets, SliderClampsRoundsAndNotifiesOnChange) {
  auto* s = Make("s")->AddComponent<Slider>();
  s->maxValue = 10;
  s->wholeNumbers = true;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->SetValue(3.6f);
  s->SetValue(4.2f);  // rounds to 4, no change
  s->SetValue(99);
  s->SetValueWithoutNotify(1);
  EXPECT_EQ(seen, (std::vector<float>{4, 10}));
  EXPECT_EQ(s->value(), 1);
}

// The one-second clip still plays at 0.9 s and has ended by 1.1 s, although the time scale is 0
// throughout.
TEST_F(Widgets, AudioPlaysForClipLengthInRealTimeAndHonoursListenerVolume) {
  auto* src = Make("voice")->AddComponent<AudioSource>();
  src->clip = MakeClip("cry", 1.0f);
  src->volume = 0.8f;
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  Time::SetTimeScale(0);  // sound goes on while the game is paused
  RunFor(0.9);
  EXPECT_TRUE(src->isPlaying());
  RunFor(0.2);
  EXPECT_FALSE(src->isPlaying());
  AudioListener::volume = 0.f;
  EXPECT_FLOAT_EQ(src->EffectiveVolume(), 0.f);
  src->ignoreListenerVolume = true;
  EXPECT_FLOAT_EQ(src->EffectiveVolume(), 0.8f);
}

// Counts the calls an Animator makes by method name.
class Door : public Component {
 public:
  int opened = 0, clicks = 0;
  void Opened() { ++opened; }
  void Click() { ++clicks; }
  // Names used in a controller are looked up here, so they must match the table's strings. The
  // table is built on the first call and extends the one of Component.
  const MethodTable& Methods() const override {
    static const MethodTable table(&Component::Methods(), {{"Opened", &Door::Opened}, {"Click", &Door::Click}});
    return table;
  }
};

// Open lasts 0.5 s. At 0.3 s its event at 0.2 s has fired and the state still holds; by 0.8 s it
// has ended, called Opened and gone on to Closed.
TEST_F(Widgets, AnimatorTriggersStatesEventsAndEndCalls) {
  std::string error;
  auto controller = AnimatorController::FromJson(R"({
    "name": "door", "default": "Closed",
    "states": [
      {"name": "Closed", "length": 1, "loop": true},
      {"name": "Open", "length": 0.5, "onEnd": "Opened", "next": "Closed", "events": [{"time": 0.2, "method": "Click"}]}
    ],
    "transitions": [{"trigger": "open", "to": "Open"}]
  })", &error);
  ASSERT_TRUE(controller) << error;
  GameObject* go = Make("door");
  auto* door = go->AddComponent<Door>();
  auto* anim = go->AddComponent<Animator>();
  anim->controller = controller;
  RunFrames(1);
  EXPECT_EQ(anim->currentState(), "Closed");
  anim->SetTrigger("open");
  RunFor(0.3);
  EXPECT_EQ(anim->currentState(), "Open");
  EXPECT_EQ(door->clicks, 1);
  RunFor(0.5);
  EXPECT_EQ(door->opened, 1);
  EXPECT_EQ(anim->currentState(), "Closed");

  // A zero length is refused, and the error names the path to the bad field.
  EXPECT_FALSE(AnimatorController::FromJson(R"({"states": [{"name": "A", "length": 0}]})", &error));
  EXPECT_NE(error.find("states[0].length: must be a number from 0.001"), std::string::npos) << error;
}

// The end call falls between 0.45 and 0.55 s and is not repeated two seconds later. A length of 0
// gives no controller and logs the reason.
TEST_F(Widgets, OneShotAnimatorEndsOnceAfterItsLength) {
  GameObject* go = Make("cut");
  auto* door = go->AddComponent<Door>();
  go->AddComponent<Animator>()->controller = AnimatorController::OneShot("cut", 0.5f, "Opened");
  RunFor(0.45);
  EXPECT_EQ(door->opened, 0);
  RunFor(0.1);
  EXPECT_EQ(door->opened, 1);
  RunFor(2.0);
  EXPECT_EQ(door->opened, 1);
  EXPECT_FALSE(AnimatorController::OneShot("cut", 0.f, "Opened"));
  EXPECT_TRUE(engine().log().Contains("length must be positive"));
}

TEST_F(Widgets, TweensFadeWithDelayPingPongAndStopWithTheirTarget) {
  GameObject* go = Make("panel");
  auto* group = go->AddComponent<CanvasGroup>();
  bool done = false;
  // With the delay the fade runs from 0.5 s to 1.5 s: untouched at 0.5, about half at 1.0 and
  // finished by 1.6.
  Tween::Alpha(go, 0.f, 1.f).SetDelay(0.5f).OnComplete([&] { done = true; });
  RunFor(0.5);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  RunFor(0.5);
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  RunFor(0.6);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  EXPECT_TRUE(done);

  GameObject* icon = Make("icon");
  // Minus one loops without end, so only the loss of its target can stop this tween. One second
  // takes the scale from 1 to 2 and the next brings it back.
  Tween::Scale(icon, {2, 2, 2}, 1.f).SetLoops(-1, LoopType::PingPong).SetIgnoreTimeScale();
  Time::SetTimeScale(0);
  RunFor(1.0);
  EXPECT_NEAR(icon->transform().localScale().x, 2.f, 0.05f);
  RunFor(1.0);
  EXPECT_NEAR(icon->transform().localScale().x, 1.f, 0.05f);
  Destroy(icon);
  RunFrames(2);
  // Zero also shows that the finished fade was dropped from the runner.
  EXPECT_EQ(Tween::Runner().count(), 0u);
}

// The loading screen stays for some frames after the new scene is active, then goes.
TEST_F(Widgets, SceneLoaderShowsProgressThenLoadsAndRemovesItself) {
  engine().RegisterScene("Next", [](Engine& e) { e.CreateObject("arrived"); });
  ASSERT_NE(SceneLoader::Load("Next"), nullptr);
  EXPECT_EQ(SceneLoader::Load("Next"), nullptr) << "one load at a time";
  RunFrames(4);
  auto* slider = engine().Find("LoadingProgress")->GetComponent<Slider>();
  EXPECT_GT(slider->value(), 0.f);
  EXPECT_LT(slider->value(), 0.9f);
  // The limit of 20 frames makes a stalled load fail instead of hanging.
  for (int i = 0; i < 20 && engine().activeScene() != "Next"; ++i) RunFrames(1);
  EXPECT_EQ(engine().activeScene(), "Next");
  EXPECT_NE(engine().Find("LoadingScreen"), nullptr);
  RunFrames(SceneLoader::kFramesAfterLoad + 1);
  EXPECT_EQ(engine().Find("LoadingScreen"), nullptr);
  // The first loader is gone by now, so the refusal is due to the unknown scene and not to a load
  // in progress.
  EXPECT_EQ(SceneLoader::Load("Nowhere"), nullptr);
}

TEST_F(Widgets, NoticeBannerOutlivesSceneLoadsForItsTimeEvenWhilePaused) {
  engine().RegisterScene("Menu", [](Engine& e) { e.CreateObject("menu"); });
  NoticeBanner::Show(engine(), "Your saved progress could not be read.", 3.f);
  engine().LoadScene("Menu");
  Time::SetTimeScale(0);
  RunFor(2.5);
  ASSERT_NE(engine().Find("NoticeBanner/NoticeBackground/NoticeText"), nullptr);
  EXPECT_EQ(engine().Find("NoticeText")->GetComponent<Text>()->text, "Your saved progress could not be read.");
  RunFor(1.0);
  EXPECT_EQ(engine().Find("NoticeBanner"), nullptr);
}

}  // namespace
}  // namespace pd::testing
