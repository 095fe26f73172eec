#include "platform/core/GameObject.h"

#include <array>

#include "platform/core/Engine.h"

namespace pd {

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(&engine), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) { engine_->SetObjectActive(this, active); }

void GameObject::Attach(std::unique_ptr<Component> c) { engine_->AttachComponent(this, std::move(c)); }

bool GameObject::SendMessage(std::string_view method, std::span<const Value> args) {
  bool any = false;
  // Components may be added during a call: call the ones present now. A few is the rule (an
  // animation event, a hit), so they are gathered on the stack and only more go to a heap list.
  constexpr size_t kOnStack = 8;
  std::array<Ref<Component>, kOnStack> first;
  std::vector<Ref<Component>> more;
  size_t n = 0;
  for (auto& c : components_)
    if (!c->destroyed_ && c->Methods().Find(method)) {
      if (n < kOnStack)
        first[n++] = Ref<Component>(c.get());
      else
        more.emplace_back(c.get());
    }
  for (size_t i = 0; i < n; ++i)
    if (Component* c = first[i].get()) any = c->CallMethod(method, args) || any;
  for (auto& t : more)
    if (Component* c = t.get()) any = c->CallMethod(method, args) || any;
  return any;
}

}  // namespace pd
