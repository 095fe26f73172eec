/*
 * Links the on-screen controls with the vehicle in use, in both directions. Awake wires the
 * widgets to the setters, ShowFor and ShowFire choose which controllers those setters reach, and
 * Update copies the vehicle's thrust and the driving keys back to the sliders. Those copies use
 * SetValueWithoutNotify, so they do not return through the listeners as if the player had dragged.
 */
#include "vehicles/VehicleControls.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/AeroplaneController.h"
#include "platform/vehicle/FlyingCarController.h"
#include "platform/vehicle/WheeledVehicle.h"
#include "platform/vehicle/RailFollower.h"
#include "vehicles/TankDriveSource.h"
#include "vehicles/TrainDriveSource.h"
#include "vehicles/VehicleDriveSource.h"

namespace game {

namespace {
template <class T>
void Show(const pd::Ref<T>& widget, bool on) {
  if (T* w = widget.get()) w->gameObject()->SetActive(on);
}
}  // namespace

void VehicleControls::Awake() {
  // The listeners hold this Ref instead of a bare pointer and test it on each call, so they do
  // nothing once it no longer gives a component.
  const pd::Ref<VehicleControls> self(this);
  if (pd::Toggle* t = boost.get())
    t->onValueChanged.AddListener([self](bool on) {
      if (VehicleControls* c = self.get()) c->SetBoost(on);
    });
  if (pd::Slider* s = thrust.get())
    s->onValueChanged.AddListener([self](float v) {
      if (VehicleControls* c = self.get()) c->SetThrust(v);
    });
  // The click is bound by name, so the "Fire" entry in Methods() has to keep matching this string.
  if (pd::Button* b = fire.get()) b->onClick.AddCall(this, "Fire");
  if (pd::Slider* s = lever.get()) {
    s->minValue = -1.f;
    s->maxValue = 1.f;
    s->onValueChanged.AddListener([self](float v) {
      if (VehicleControls* c = self.get()) c->SetLever(v);
    });
  }
}

void VehicleControls::OnEnable() { inst = pd::Ref<VehicleControls>(this); }

void VehicleControls::OnDisable() {
  // Cleared only if it still points here: when another instance has been enabled since, its
  // registration must survive.
  if (inst.get().get() == this) inst = pd::Ref<VehicleControls>();
}

void VehicleControls::ShowFor(VehicleDriveSource* vehicle) {
  pd::GameObject* v = vehicle ? vehicle->gameObject() : nullptr;
  auto* car = v ? v->GetComponent<pd::WheeledVehicle>() : nullptr;
  flyingCar_ = pd::Ref<pd::FlyingCarController>(v ? v->GetComponent<pd::FlyingCarController>() : nullptr);
  plane_ = pd::Ref<pd::AeroplaneController>(v ? v->GetComponent<pd::AeroplaneController>() : nullptr);
  // Switched off before the new vehicle's toggle is shown, so a boost left on does not carry over.
  if (pd::Toggle* t = boost.get(); t && t->isOn()) t->SetIsOn(false);
  Show(boost, car && car->useNOS);
  const bool hasThrust = flyingCar_ || plane_;
  // VehicleThrust reads flyingCar_ and plane_, so both must be set by now.
  if (pd::Slider* s = thrust.get(); s && hasThrust) s->SetValueWithoutNotify(VehicleThrust());
  Show(thrust, hasThrust);
  auto* cab = dynamic_cast<TrainDriveSource*>(vehicle);
  train_ = pd::Ref<pd::RailFollower>(cab ? cab->train.get() : nullptr);
  if (pd::Slider* s = lever.get()) s->SetValueWithoutNotify(0.f);
  Show(lever, train_.get() != nullptr);
  // With a vehicle given, the fire button is left alone, because TankDriveSource shows and hides
  // it itself.
  if (!vehicle) ShowFire(nullptr);
}

void VehicleControls::ShowFire(TankDriveSource* tank) {
  tank_ = pd::Ref<TankDriveSource>(tank);
  Show(fire, tank != nullptr);
}

float VehicleControls::VehicleThrust() const {
  if (pd::FlyingCarController* f = flyingCar_.get()) return f->thrust;
  if (pd::AeroplaneController* p = plane_.get()) return p->throttle;
  return 0.f;
}

void VehicleControls::Update() {
  if (pd::RailFollower* t = train_.get()) {
    // The keys drive again: the lever lets go and shows them.
    const float keys = engine().input().GetAxis("Vertical");
    // An axis of 0 touches nothing, so a lever dragged to 0.5 stays there. An axis of 1 releases
    // the train's inputs and moves the lever to 1.
    if (keys != 0.f) {
      t->ReleaseInputs();
      if (pd::Slider* l = lever.get(); l && l->value() != keys) l->SetValueWithoutNotify(keys);
    }
  }
  pd::Slider* s = thrust.get();
  if (!s || (!flyingCar_ && !plane_)) return;
  const float now = VehicleThrust();
  if (s->value() != now) s->SetValueWithoutNotify(now);
}

void VehicleControls::SetBoost(bool on) { engine().input().SetButton("Boost", on); }

void VehicleControls::SetThrust(float value) {
  if (pd::FlyingCarController* f = flyingCar_.get()) f->SetThrust(value);
  if (pd::AeroplaneController* p = plane_.get()) p->SetThrottle(value);
}

void VehicleControls::SetLever(float value) {
  if (pd::RailFollower* t = train_.get()) t->SetThrottle(value);
}

void VehicleControls::Fire() {
  // After ShowFire(nullptr) there is no tank here, and a late click does nothing.
  if (TankDriveSource* t = tank_.get()) t->Fire();
}

const pd::MethodTable& VehicleControls::Methods() const {
  static const pd::MethodTable table(&pd::Component::Methods(), {
      {"SetBoost", &VehicleControls::SetBoost},
      {"SetThrust", &VehicleControls::SetThrust},
      {"SetLever", &VehicleControls::SetLever},
      {"Fire", &VehicleControls::Fire},
  });
  return table;
}

}  // namespace game
