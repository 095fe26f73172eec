/*
 * Ties one transform and a list of owned components together and answers typed lookups over them.
 * Searches through children or parents walk the transforms and ask each object they reach for its
 * own components. Activation and attachment are passed to the Engine, a friend that can reach the
 * private flags kept here. Component's lookup templates stand at the end because their bodies need
 * the complete GameObject.
 */
#pragma once
// An object in a scene: name, tag, layer, active flag, transform and components.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace pd {

class Engine;

class GameObject : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  GameObject(Engine& engine, std::string objectName);
  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  int scene() const { return scene_; }
  bool destroyed() const { return destroyed_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    // The raw pointer is taken before the move, because Attach takes over ownership. The caller
    // gets a pointer it must not delete.
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    // Takes the first match in list order. The dynamic_cast lets T be a base class, so a derived
    // component matches too. Components marked destroyed can still sit in the list and are passed
    // over.
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    // Appends to out without clearing it, which lets GetComponentsInChildren gather a whole
    // subtree in one vector.
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // This object first, then its descendants depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object ends the search of its whole branch, and an inactive starting object
    // gives null even if it holds a T itself.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_.children())
      child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    // Starts at this object, not its parent, and ignores active flags.
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  // May include components already marked destroyed.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named method on every component of this object that has it. Returns whether any did.
  bool SendMessage(std::string_view method, std::span<const Value> args = {});

 private:
  friend class Engine;
  void Attach(std::unique_ptr<Component> c);

  Engine* engine_;
  // Declared before components_, so it is destroyed after them and still exists while their
  // destructors run.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  // Starts false although activeSelf_ starts true, so default child searches pass over a new
  // object until this is set.
  bool activeInHierarchy_ = false;
  bool pendingBuild_ = false;  // made inside a scene or template build that has not finished yet
  bool destroyed_ = false;
  bool dying_ = false;  // being destroyed: nothing on it wakes or starts running again
  bool dontDestroyOnLoad_ = false;
  int scene_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace pd
