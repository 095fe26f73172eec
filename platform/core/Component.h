#pragma once
// A behaviour attached to a GameObject.
//
// Lifecycle contract (what the game relies on):
//  - Awake runs once, when the component's object is first active in the hierarchy (at once when
//    added to an active object; for objects made by a scene builder or a template, after the whole
//    builder has run, so references the builder wires are set). Awake runs even if the component
//    itself is disabled.
//  - OnEnable runs right after Awake and on every later change to "enabled and object active in
//    hierarchy"; OnDisable on every change away from it, and before OnDestroy.
//  - Start runs once, before the first FixedUpdate or Update in which the component is running.
//  - Update, FixedUpdate and LateUpdate run only while the component is enabled and its object is
//    active in the hierarchy. Inactive objects get no callbacks at all, trigger and collision
//    contacts included.
//  - Destroy takes effect at the end of the frame: OnDisable (if running) and OnDestroy run while
//    the object is still valid, then every Ref to it reads empty.
//  - Invoke("Name", t) calls the method of that name from the class's method table after t seconds
//    of game time. It still fires when the component is disabled or its object is inactive (use
//    CancelInvoke to stop it); it is dropped when the component is destroyed.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Object.h"

namespace pd {

class GameObject;
class Transform;
class Engine;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy: the component is receiving updates.
  bool isActiveAndEnabled() const { return running_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A kind that keeps these three as they are is taken off the engine's list for the hook after
  // its first call, so the city's many quiet components cost nothing per frame.
  virtual void FixedUpdate() { quietHooks_ |= kQuietFixed; }
  virtual void Update() { quietHooks_ |= kQuietUpdate; }
  virtual void LateUpdate() { quietHooks_ |= kQuietLate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Contacts, delivered in the fixed phase to both objects' running components.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*c*/) {}
  virtual void OnCollisionStay(const Collision& /*c*/) {}
  virtual void OnCollisionExit(const Collision& /*c*/) {}

  // Methods callable by name (see MethodTable.h).
  virtual const MethodTable& Methods() const { return MethodTable::Empty(); }
  // Calls a method of this component's table now. False (and a log line) when there is no such
  // method or the arguments do not fit.
  bool CallMethod(std::string_view method, std::span<const Value> args = {});
  // The class name without namespace, e.g. "ZirodaController".
  std::string_view ClassName() const;

  // Delayed calls by name, in game time.
  void Invoke(std::string_view method, float seconds);
  void InvokeRepeating(std::string_view method, float seconds, float rate);
  void CancelInvoke(std::string_view method);  // cancels every pending call of that name
  void CancelInvoke();                          // cancels all of this component's pending calls
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;

  // Timed routines.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  Engine& engine() const;

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;
  bool destroyed_ = false;
  bool dying_ = false;  // being destroyed: OnDisable has run or is running, OnEnable never runs again
  static constexpr uint8_t kQuietFixed = 1, kQuietUpdate = 2, kQuietLate = 4;
  uint8_t quietHooks_ = 0;  // the hooks this kind leaves empty, as far as seen
  int32_t runIndex_[3] = {-1, -1, -1};  // slots in the engine's lists for FixedUpdate, Update, LateUpdate
  mutable std::string className_;
};

}  // namespace pd
