/*
 * Runs a MessageDialog through timed engine frames to check when its text closes, what a recall
 * shows and when the objective button is switched. The fixture wires the box by hand to a small
 * animator, and the tests read the text back through the engine's "message" query. The closing
 * clip adds 0.3 s to a message's time before the text goes.
 */
#include <gtest/gtest.h>

#include "core/MGameManager.h"
#include "core/MessageDialog.h"
#include "platform/core/Engine.h"
#include "tests/EngineFixture.h"

namespace game::testing {
namespace {

class MessageBoxTest : public pd::testing::EngineTest {
 protected:
  MessageBoxTest() {
    pd::Engine::BuildScope scope(engine());
    pd::GameObject* root = Make("MessageDialog");
    box = root->AddComponent<MessageDialog>();
    auto* anim = root->AddComponent<pd::Animator>();
    std::string err;
    // Open runs 0.3 s into Shown; Close runs 0.3 s and fires CloseAnimator at its end.
    anim->controller = pd::AnimatorController::FromJson(R"({"name":"box","default":"Hidden","states":[
        {"name":"Hidden","length":1,"loop":true},{"name":"Open","length":0.3,"next":"Shown"},
        {"name":"Shown","length":1,"loop":true},{"name":"Close","length":0.3,"onEnd":"CloseAnimator"}],
        "transitions":[{"trigger":"Open","to":"Open"},{"trigger":"Close","to":"Close"}]})",
                                                        &err);
    box->anim = pd::Ref<pd::Animator>(anim);
    bg = Make("bg", root);
    bg->SetActive(false);
    box->bg = pd::Ref<pd::GameObject>(bg);
    box->message = pd::Ref<pd::Text>(Make("message", bg)->AddComponent<pd::Text>());
    help = Make("objectHelpButton");
    box->objectiveHelpButton = pd::Ref<pd::GameObject>(help);
  }
  std::string Shown() {
    std::string s;
    engine().Query("message", s);
    return s;
  }
  MessageDialog* box = nullptr;
  pd::GameObject* bg = nullptr;
  pd::GameObject* help = nullptr;
};

TEST_F(MessageBoxTest, TheEarliestPendingCloseClosesTheBox) {
  box->ShowMessage("ELIMINATE TARGET", 3.f);
  RunFor(1.0);
  box->ShowGeneralMessage("Find a car", 5.f);
  EXPECT_EQ(Shown(), "Find a car");
  RunFor(2.1);  // the first close is due at 3 s
  // At 3.1 s the Close clip begun at 3 s is still playing. The second message's own close would
  // come at 1 + 5 = 6 s.
  EXPECT_EQ(box->anim->currentState(), "Close");
  EXPECT_FALSE(box->IsInvoking("CloseDialog")) << "closing cancels the later close too";
  RunFor(0.4);
  EXPECT_FALSE(bg->activeSelf());
  EXPECT_EQ(Shown(), "");
}

TEST_F(MessageBoxTest, RecallShowsTheLastObjectiveNotTheHint) {
  box->ShowMessage("ELIMINATE TARGET", 1.f);
  box->ShowGeneralMessage("Press to enter the car", 1.f);
  RunFor(1.5);
  box->ShowMessageAgain();
  EXPECT_EQ(Shown(), "ELIMINATE TARGET");
  // The recalled text is still up at 4.9 s and gone at 5.4 s, which fits a five-second close plus
  // its 0.3 s clip.
  RunFor(4.9);
  EXPECT_EQ(Shown(), "ELIMINATE TARGET");
  RunFor(0.5);
  EXPECT_EQ(Shown(), "");
}

TEST_F(MessageBoxTest, ObjectiveButtonIsOnlyTouchedDuringAMission) {
  box->ShowMessage("outside", 1.f);
  EXPECT_TRUE(help->activeSelf());
  help->SetActive(false);
  RunFor(1.1);
  EXPECT_FALSE(help->activeSelf());

  MGameManager::Instance().isInMission = true;
  help->SetActive(true);
  box->ShowMessage("inside", 1.f);
  EXPECT_FALSE(help->activeSelf());
  RunFor(1.1);
  // At 1.1 s the closing clip cannot have ended, so the button returns as the close starts.
  EXPECT_TRUE(help->activeSelf());
}

}  // namespace
}  // namespace game::testing
