#pragma once
// Scene changes with a loading screen: SceneLoader::Load("MainPlay") puts up a full-screen loading
// canvas (object "LoadingScreen" with a progress slider "LoadingProgress") that survives the load,
// moves the slider over a few frames, loads the scene, fills the slider and removes itself.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {

class Slider;

class SceneLoader : public Component {
 public:
  static constexpr int kFramesBeforeLoad = 8;
  static constexpr int kFramesAfterLoad = 4;

  std::string sceneName;
  Ref<Slider> progress;

  // Starts a load through the loading screen. A second call while one runs is ignored (logged).
  static SceneLoader* Load(std::string_view scene);
  static bool busy();

  void Update() override;

 private:
  int frame_ = 0;
  bool requested_ = false;
};

}  // namespace pd
