#include "city/KnockableProp.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/vehicle/WheeledVehicle.h"

namespace game {

using pd::GameObject;
using pd::Quaternion;
using pd::Vector3;

void KnockableProp::OnCollisionEnter(const pd::Collision& c) {
  if (knocked_ || !c.rigidbody) return;
  // Only the car the player drives knocks props over; traffic keeps to its lanes.
  const auto* car = c.rigidbody->GetComponent<pd::WheeledVehicle>();
  if (!car || !car->isPlayerVehicle()) return;
  Vector3 towards = c.relativeVelocity;
  towards.y = 0;
  // Only level speed counts, compared as squares: the default 3 m/s needs at least 9.
  if (towards.sqrMagnitude() < minSpeed * minSpeed) return;
  Knock(towards.normalized());
}

// Turns the centre about the foot. For a prop 4 high, the centre starts 2 above the foot; at 72
// degrees it ends about 0.62 up and 1.9 out.
void KnockableProp::Lean(const Vector3& towards, Vector3& position, Quaternion& rotation) const {
  Vector3 foot = restPosition_ - Vector3::up() * (height * 0.5f);
  Quaternion lean = Quaternion::AngleAxis(leanDegrees, Vector3::Cross(Vector3::up(), towards));
  position = foot + lean * (restPosition_ - foot);
  rotation = lean * restRotation_;
}

GameObject* KnockableProp::MakeBrokenLamp() {
  GameObject* lamp = engine().CreateObject(kBrokenLamp);
  lamp->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Box, boxSize, pd::Color{0.2f, 0.22f, 0.24f, 1});
  return lamp;
}

GameObject* KnockableProp::MakeWaterStream() {
  pd::Engine& e = engine();
  GameObject* stream = e.CreateObject(kWaterStream);
  stream->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Cylinder, Vector3{0.3f, 3.6f, 0.3f},
                                          pd::Color{0.75f, 0.88f, 1.f, 0.6f});
  GameObject* spray = e.CreateObject("HydrantSpray", stream);
  spray->transform().SetLocalPosition({0, 1.8f, 0});
  spray->AddComponent<pd::ShapeRenderer>(pd::ShapeKind::Sphere, Vector3{1.8f, 0.8f, 1.8f},
                                         pd::Color{0.8f, 0.9f, 1.f, 0.45f});
  return stream;
}

void KnockableProp::Knock(const Vector3& towards) {
  if (knocked_) return;
  knocked_ = true;
  pd::Transform& t = *transform();
  // Saved before Lean, which works from these two values, and before a hydrant is moved.
  restPosition_ = t.position();
  restRotation_ = t.rotation();
  if (auto* solid = GetComponent<pd::Collider>()) solid->SetEnabled(false);  // the car drives on
  Vector3 at;
  Quaternion leaning;
  Lean(towards, at, leaning);
  if (kind == Kind::Lamp) {
    GameObject* lamp = MakeBrokenLamp();
    lamp->transform().SetPositionAndRotation(at, leaning);
    made_ = lamp;
    // The standing lamp is only hidden: switching its object off would take its outline out of
    // the nav mesh and rebuild the whole mesh in the middle of play, and again when it stands up.
    if (auto* shape = GetComponent<pd::ShapeRenderer>()) shape->SetEnabled(false);
    Invoke("Restore", lampWait);
    return;
  }
  t.SetPositionAndRotation(at, leaning);
  GameObject* stream = MakeWaterStream();
  // The jet is 3.6 tall and centred, so 1.8 above the foot sets its base on the ground; for a prop
  // 1 high that is 1.3 above its centre.
  stream->transform().SetPosition(restPosition_ + Vector3::up() * (1.8f - height * 0.5f));
  made_ = stream;
  Invoke("Restore", hydrantWait);
}

void KnockableProp::Restore() {
  if (!knocked_) return;
  knocked_ = false;
  // Restore can also be called early. A timer left pending would then raise a newly knocked prop
  // too soon.
  CancelInvoke("Restore");
  transform()->SetPositionAndRotation(restPosition_, restRotation_);
  // Only a lamp had its shape hidden; a hydrant needs just the pose and the collider back.
  if (auto* shape = GetComponent<pd::ShapeRenderer>()) shape->SetEnabled(true);
  if (auto* solid = GetComponent<pd::Collider>()) solid->SetEnabled(true);
  if (GameObject* made = made_.get()) engine().Destroy(made);
  made_.reset();
}

// Holds the name that Knock passes to Invoke, so the two strings must stay the same.
const pd::MethodTable& KnockableProp::Methods() const {
  static const pd::MethodTable table(&Component::Methods(), {{"Restore", &KnockableProp::Restore}});
  return table;
}

}  // namespace game
