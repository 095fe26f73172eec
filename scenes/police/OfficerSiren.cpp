/*
 * Builds the lamps, looping sound and HUD button of a police car's siren and wires them together.
 * The siren component sits on the car itself, while lamps and sound hang under one lights object
 * that is switched as a unit. The car's enter and exit events drive the siren, and a press on the
 * button reaches both the toggle and the siren.
 */
#include "scenes/police/OfficerSiren.h"

#include "core/ZirodaController.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Widgets.h"
#include "police/MyPoliceCar.h"
#include "police/PoliceSiren.h"
#include "police/siranfun.h"
#include "scenes/CoreContent.h"
#include "scenes/police/PoliceUiContent.h"
#include "vehicles/CarDriveSource.h"

namespace game {

namespace {

// The boxes are 0.5 wide and centred at x -0.3 and 0.3, so they span -0.55 to -0.05 and 0.05 to
// 0.55, leaving a 0.1 gap.
pd::GameObject* Lamp(pd::Engine& e, const char* name, pd::GameObject* parent, float x, pd::Color color) {
  pd::GameObject* lamp = e.CreateObject(name, parent);
  lamp->transform().SetLocalPosition({x, 1.14f, -0.2f});
  lamp->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Box, pd::Vector3{0.5f, 0.14f, 0.32f}, color)->emissive = true;
  return lamp;
}

}  // namespace

PoliceSiren* FitPoliceSiren(pd::Engine& e, pd::GameObject* car) {
  auto* source = car ? car->GetComponent<CarDriveSource>() : nullptr;
  ZirodaController* hub = e.FindObjectOfType<ZirodaController>(true);
  pd::GameObject* controls = hub ? hub->playerControls.get() : nullptr;
  // Checked before anything is added, so a refused car is left as it was.
  if (!source || !controls) {
    pd::Log::Warning("police: no drivable police car or no player controls; no siren");
    return nullptr;
  }
  pd::Engine::BuildScope scope(e);
  car->AddComponent<MyPoliceCar>();

  pd::GameObject* lights = e.CreateObject(kSirenLights, car);
  auto* siren = car->AddComponent<PoliceSiren>();
  siren->lights = pd::Ref<pd::GameObject>(lights);
  siren->redSide = pd::Ref<pd::GameObject>(Lamp(e, "SirenRed", lights, -0.3f, {1.f, 0.1f, 0.1f, 1}));
  siren->blueSide = pd::Ref<pd::GameObject>(Lamp(e, "SirenBlue", lights, 0.3f, {0.1f, 0.3f, 1.f, 1}));
  auto* sound = lights->AddComponent<pd::AudioSource>();
  sound->clip = pd::MakeClip("police_siren", 2.f);
  sound->loop = true;
  siren->sirenSource = pd::Ref<pd::AudioSource>(sound);
  // Called only once the lamps and the sound are assigned.
  siren->ActiveSiren(false);
  lights->SetActive(false);  // lit while he drives it

  // Above the boost button, on the driving side of the screen.
  const auto look = content::Load<PoliceUiContent>("ui/police.json");
  pd::Button* press = ui::MakeButton(e, kSirenButton, controls, look.sirenButton);
  pd::GameObject* button = press->gameObject();
  auto* toggle = button->AddComponent<siranfun>();
  toggle->siran = pd::Ref<pd::GameObject>(lights);
  pd::GameObject* lit = ui::MakeImage(e, "siranSelected", button, look.sirenLit)->gameObject();
  toggle->selecter = pd::Ref<pd::GameObject>(lit);
  // Both handlers are bound by name, so these strings must change along with the methods; the
  // toggle's call is registered ahead of the siren's.
  press->onClick.AddCall(toggle, "off");
  press->onClick.AddCall(siren, "FollowLights");
  button->SetActive(false);
  siren->button = pd::Ref<pd::GameObject>(button);

  // Subscribed last, when the siren already holds its lights, sound and button.
  source->onEnterEvent.Subscribe(siren, &PoliceSiren::DriverIn);
  source->onExitEvent.Subscribe(siren, &PoliceSiren::DriverOut);
  return siren;
}

}  // namespace game
