#pragma once
// The animated message box: objectives (recallable with the objective button) and hints, each shown
// for a number of seconds. A message shown while another is open replaces the text and restarts the
// open animation; every pending close still fires, and a close cancels all pending ones, so the box
// closes at the earliest pending time.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace game {

class MessageDialog : public pd::Component {
 public:
  static inline pd::ClassWide<pd::Ref<MessageDialog>> Instance;

  pd::Ref<pd::Animator> anim;  // triggers "Open" and "Close"; the close state's end calls CloseAnimator
  pd::Ref<pd::Text> message;
  pd::Ref<pd::AudioSource> audioSource;
  pd::ClipRef openClip;
  pd::ClipRef closeClip;
  pd::Ref<pd::GameObject> bg;
  pd::Ref<pd::GameObject> objectiveHelpButton;

  void Awake() override;
  void OnDestroy() override;

  void ShowMessage(std::string msg, float time);
  void ShowGeneralMessage(std::string msg, float time);
  void CloseDialog();
  void ShowMessageAgain();
  void CloseAnimator();

  // The text the box shows now; empty while it is closed.
  std::string ShownText() const;
  const std::string& lastObjective() const { return genMsg; }

  const pd::MethodTable& Methods() const override;

 private:
  void Open(const std::string& text, float time);
  std::string genMsg;
};

}  // namespace game
