// The first scene: the consent step. Each frame, once the device is offline or the consent
// service lets ads be requested, it loads "Starter" directly (no loading screen).
#include "platform/core/Engine.h"
#include "platform/sdk/Consent.h"
#include "platform/sdk/Services.h"
#include "scenes/CoreContent.h"
#include "scenes/core/CoreScenes.h"

namespace game {

namespace {
class ConsentGate : public pd::Component {
 public:
  void Update() override {
    if (loading_) return;
    bool offline = pd::Application::internetReachability() == pd::NetworkReachability::NotReachable;
    if (offline || pd::Consent::canRequestAds.get()) {
      loading_ = true;
      engine().LoadScene("Starter");
    }
  }

 private:
  bool loading_ = false;
};
}  // namespace

void BuildConsentScene(pd::Engine& engine) {
  pd::sdk::EnsureServices(engine);
  pd::GameObject* canvas = ui::MakeCanvas(engine, "ConsentCanvas");
  ui::MakePanel(engine, "ConsentBackground", canvas, pd::Color::black());
  engine.CreateObject("CMP_Manager")->AddComponent<ConsentGate>();
}

}  // namespace game
