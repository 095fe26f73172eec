#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

namespace pd {

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(&engine), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) { engine_->SetObjectActive(this, active); }

void GameObject::Attach(std::unique_ptr<Component> c) { engine_->AttachComponent(this, std::move(c)); }

bool GameObject::SendMessage(std::string_view method, std::span<const Value> args) {
  bool any = false;
  // Components may be added during a call; index loop over the ones present now.
  std::vector<Ref<Component>> targets;
  for (auto& c : components_)
    if (!c->destroyed_ && c->Methods().Find(method)) targets.emplace_back(c.get());
  for (auto& t : targets)
    if (Component* c = t.get()) any = c->CallMethod(method, args) || any;
  return any;
}

}  // namespace pd
