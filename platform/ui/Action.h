#pragma once
// A list of calls to make when something happens: a button's click, a slider's change, an
// animation's end. Calls are either code handlers or calls by name on a component (how the scene
// wires its buttons), so buttons, animation events and scripts all reach methods the same way.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {

template <class... Args>
class Action {
 public:
  void AddListener(std::function<void(Args...)> fn) { listeners_.push_back({std::move(fn), {}, {}, {}}); }
  // Calls `method` on `target` with fixed arguments (the scene's wiring of a button).
  void AddCall(Component* target, std::string method, std::vector<Value> args = {}) {
    listeners_.push_back({nullptr, Ref<Component>(target), std::move(method), std::move(args)});
  }
  void RemoveAllListeners() { listeners_.clear(); }
  // Removes the calls by name on `target` (a component taking back the handler it added).
  void RemoveCalls(const Component* target, std::string_view method) {
    std::erase_if(listeners_, [&](const Listener& l) { return !l.fn && l.target.id() == target->id() && l.method == method; });
  }
  size_t count() const { return listeners_.size(); }
  void Invoke(Args... args) {
    auto copy = listeners_;  // a handler may change the list
    for (auto& l : copy) {
      if (l.fn) {
        l.fn(args...);
      } else if (Component* c = l.target.get()) {
        c->CallMethod(l.method, l.args);
      }
    }
  }

 private:
  struct Listener {
    std::function<void(Args...)> fn;
    Ref<Component> target;
    std::string method;
    std::vector<Value> args;
  };
  std::vector<Listener> listeners_;
};

}  // namespace pd
