#pragma once
// The start scene's controller: forwards to the menu through the loading screen one second after
// the first frame and shows the menu banner after five (if the start scene is still there).
#include <string>

#include "platform/core/Component.h"

namespace game {

class Starter : public pd::Component {
 public:
  std::string sceneName = "SampleScene";  // the scene builder sets the real target

  void Start() override;
  void LoadScene();
  void ShowMainMenuBanner();
  void ShowAppOpenAd();

  const pd::MethodTable& Methods() const override;
};

}  // namespace game
