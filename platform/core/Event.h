#pragma once
// Class-wide notifications. Declare as `static inline pd::Event<> OnDone;` (or Event<int> where a
// value is passed). Raising calls exactly the handlers subscribed when the raise began, each once,
// in subscription order, even if handlers subscribe or unsubscribe (themselves or others) meanwhile.
// The handler list is an immutable snapshot swapped in with compare-and-swap, so a worker thread
// may subscribe while the main thread raises. A handler whose owning object has been destroyed is
// skipped. Subscribing the same owner and method twice calls it twice; unsubscribing removes the
// most recent matching subscription (the way multicast delegates behave).
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/ClassWide.h"
#include "platform/core/Ref.h"

namespace pd {

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  Event() : list_(std::make_shared<const List>()) {
    token_ = ClassWideRegistry::Add([this] { Clear(); });
  }
  ~Event() { ClassWideRegistry::Remove(token_); }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Subscribe a member function; the owner is identified by the object and the method.
  template <class T>
  void Subscribe(T* owner, void (T::*method)(Args...)) {
    Handler h;
    h.owner = owner;
    h.key = KeyOf(method);
    if constexpr (std::is_base_of_v<Object, T>) {
      Ref<T> ref(owner);
      h.alive = [ref] { return ref.alive(); };
      h.fn = [ref, method](Args... args) {
        if (T* o = ref.get()) (o->*method)(args...);
      };
    } else {
      h.fn = [owner, method](Args... args) { (owner->*method)(args...); };
    }
    Add(std::move(h));
  }
  template <class T>
  void Unsubscribe(T* owner, void (T::*method)(Args...)) {
    Remove(owner, KeyOf(method), true);
  }
  // Subscribe a free handler under an owner and a caller-chosen key.
  void Subscribe(const void* owner, Fn fn, uint64_t key = 0) {
    Handler h;
    h.owner = owner;
    std::memcpy(h.key.data(), &key, sizeof key);
    h.fn = std::move(fn);
    Add(std::move(h));
  }
  void Unsubscribe(const void* owner, uint64_t key = 0) {
    std::array<unsigned char, kKeySize> k{};
    std::memcpy(k.data(), &key, sizeof key);
    Remove(owner, k, true);
  }
  // Removes every subscription of the owner.
  void UnsubscribeAll(const void* owner) { Remove(owner, {}, false); }

  void Raise(Args... args) const {
    std::shared_ptr<const List> snapshot = list_.load(std::memory_order_acquire);
    for (const Handler& h : *snapshot) {
      if (h.alive && !h.alive()) continue;
      h.fn(args...);
    }
  }
  size_t count() const { return list_.load(std::memory_order_acquire)->size(); }
  bool empty() const { return count() == 0; }
  void Clear() { list_.store(std::make_shared<const List>(), std::memory_order_release); }

 private:
  static constexpr size_t kKeySize = 24;
  struct Handler {
    const void* owner = nullptr;
    std::array<unsigned char, kKeySize> key{};
    std::function<bool()> alive;
    Fn fn;
  };
  using List = std::vector<Handler>;

  template <class M>
  static std::array<unsigned char, kKeySize> KeyOf(M method) {
    static_assert(sizeof(M) <= kKeySize);
    std::array<unsigned char, kKeySize> k{};
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }
  void Add(Handler h) {
    auto cur = list_.load(std::memory_order_acquire);
    for (;;) {
      auto next = std::make_shared<List>(*cur);
      next->push_back(h);
      std::shared_ptr<const List> nextConst = std::move(next);
      if (list_.compare_exchange_weak(cur, nextConst, std::memory_order_acq_rel)) return;
    }
  }
  void Remove(const void* owner, const std::array<unsigned char, kKeySize>& key, bool matchKey) {
    auto cur = list_.load(std::memory_order_acquire);
    for (;;) {
      auto next = std::make_shared<List>(*cur);
      bool changed = false;
      if (matchKey) {
        for (size_t i = next->size(); i-- > 0;) {
          if ((*next)[i].owner == owner && (*next)[i].key == key) {
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
            break;
          }
        }
      } else {
        auto before = next->size();
        std::erase_if(*next, [owner](const Handler& h) { return h.owner == owner; });
        changed = before != next->size();
      }
      if (!changed) return;
      std::shared_ptr<const List> nextConst = std::move(next);
      if (list_.compare_exchange_weak(cur, nextConst, std::memory_order_acq_rel)) return;
    }
  }

  uint64_t token_ = 0;
  std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace pd
