#pragma once
// Class-wide notifications. Declare as `static inline pd::Event<> OnDone;` (or Event<int> where a
// value is passed). Raising calls exactly the handlers subscribed when the raise began, each once,
// in subscription order, even if handlers subscribe or unsubscribe (themselves or others) meanwhile.
// A worker thread may subscribe while the main thread raises (a mutex guards the list; it is not
// held while a handler runs). A handler whose owning object has been destroyed is skipped.
// Subscribing the same owner and method twice calls it twice; unsubscribing removes the most
// recent matching subscription (the way multicast delegates behave).
//
// Vehicles subscribe and unsubscribe each time they leave or return to their pools, so the list is
// kept rather than copied: a member-function handler is plain data (no std::function), removal
// during a raise leaves a tombstone that is swept once no raise is running, and the list's storage
// is reused. Once the list has reached its size, subscribing, unsubscribing and raising allocate
// nothing. Only handlers given as a std::function keep it on the heap (one node each).
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "platform/core/ClassWide.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace pd {


template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  Event() {
    token_ = ClassWideRegistry::Add([this] { Clear(); });
  }
  ~Event() { ClassWideRegistry::Remove(token_); }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Room for `n` handlers now, so the first subscriptions (an object's first activation mid-play)
  // do not allocate. Removals keep the room.
  void Reserve(size_t n) {
    std::lock_guard lock(mutex_);
    handlers_.reserve(n);
  }

  // Subscribe a member function; the owner is identified by the object and the method.
  template <class T>
  void Subscribe(T* owner, void (T::*method)(Args...)) {
    Handler h;
    h.owner = owner;
    h.key = KeyOf(method);
    h.call.target = owner;
    h.call.method = h.key;
    if constexpr (std::is_base_of_v<Object, T>) {
      h.call.id = owner ? static_cast<const Object*>(owner)->id() : ObjectId{};
      h.call.invoke = &CallObjectMethod<T>;
    } else {
      h.call.invoke = &CallMethod<T>;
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
    h.fn = std::make_unique<Fn>(std::move(fn));
    h.call.fn = h.fn.get();
    h.call.invoke = &CallFree;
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
    std::unique_lock lock(mutex_);
    const uint64_t start = stamp_;
    const size_t n = handlers_.size();  // later subscriptions are appended past n
    RaiseScope scope(*this, lock);
    for (size_t i = 0; i < n; ++i) {
      // Index afresh each time: a handler may subscribe and so move the list.
      const Handler& h = handlers_[i];
      if (!h.LiveAt(start)) continue;
      const Call call = h.call;  // plain data; a free handler's function node stays until a sweep
      lock.unlock();
      call.invoke(call, args...);
      lock.lock();
    }
  }
  size_t count() const {
    std::lock_guard lock(mutex_);
    return handlers_.size() - tombstones_;
  }
  bool empty() const { return count() == 0; }
  void Clear() {
    std::lock_guard lock(mutex_);
    if (raising_ == 0) {
      handlers_.clear();
      tombstones_ = 0;
      return;
    }
    const uint64_t now = ++stamp_;
    for (Handler& h : handlers_) Bury(h, now);
  }

 private:
  static constexpr size_t kKeySize = 24;
  using Key = std::array<unsigned char, kKeySize>;

  // What a raise needs to call one handler; trivially copyable so it can leave the lock.
  struct Call {
    void (*invoke)(const Call&, Args...) = nullptr;
    void* target = nullptr;
    ObjectId id;
    Key method{};
    Fn* fn = nullptr;
  };
  struct Handler {
    const void* owner = nullptr;
    Key key{};
    Call call;
    std::unique_ptr<Fn> fn;  // only for free handlers
    uint64_t addedAt = 0;
    uint64_t removedAt = 0;  // 0 while subscribed
    bool LiveAt(uint64_t stamp) const { return addedAt <= stamp && (removedAt == 0 || removedAt > stamp); }
  };

  // Counts raises in progress (on any thread) so the list is only swept when none is.
  struct RaiseScope {
    RaiseScope(const Event& e, std::unique_lock<std::mutex>& l) : event(e), lock(l) { ++event.raising_; }
    ~RaiseScope() {
      if (!lock.owns_lock()) lock.lock();  // a handler threw
      if (--event.raising_ == 0 && event.tombstones_ > 0) event.Sweep();
    }
    const Event& event;
    std::unique_lock<std::mutex>& lock;
  };

  template <class M>
  static Key KeyOf(M method) {
    static_assert(sizeof(M) <= kKeySize);
    Key k{};
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }
  template <class T>
  static void (T::*MethodOf(const Call& c))(Args...) {
    void (T::*method)(Args...);
    std::memcpy(&method, c.method.data(), sizeof method);
    return method;
  }
  template <class T>
  static void CallMethod(const Call& c, Args... args) {
    (static_cast<T*>(c.target)->*MethodOf<T>(c))(args...);
  }
  template <class T>
  static void CallObjectMethod(const Call& c, Args... args) {
    if (c.id.empty() || ResolveObject(c.id) == nullptr) return;
    (static_cast<T*>(c.target)->*MethodOf<T>(c))(args...);
  }
  static void CallFree(const Call& c, Args... args) { (*c.fn)(args...); }

  void Add(Handler h) {
    std::lock_guard lock(mutex_);
    h.addedAt = ++stamp_;
    if (handlers_.capacity() == 0) handlers_.reserve(8);  // grows once for most lists, not four times
    handlers_.push_back(std::move(h));
  }
  void Remove(const void* owner, const Key& key, bool matchKey) {
    std::lock_guard lock(mutex_);
    const uint64_t now = stamp_ + 1;
    bool changed = false;
    for (size_t i = handlers_.size(); i-- > 0;) {
      Handler& h = handlers_[i];
      if (h.removedAt != 0 || h.owner != owner || (matchKey && h.key != key)) continue;
      Bury(h, now);
      changed = true;
      if (matchKey) break;
    }
    if (!changed) return;
    stamp_ = now;
    if (raising_ == 0) Sweep();
  }
  void Bury(Handler& h, uint64_t now) const {
    if (h.removedAt != 0) return;
    h.removedAt = now;
    ++tombstones_;
  }
  // Drops the tombstones, keeping order and the list's storage. Only when no raise is running.
  void Sweep() const {
    std::erase_if(handlers_, [](const Handler& h) { return h.removedAt != 0; });
    tombstones_ = 0;
  }

  uint64_t token_ = 0;
  mutable std::mutex mutex_;
  mutable std::vector<Handler> handlers_;
  mutable size_t tombstones_ = 0;
  mutable int raising_ = 0;
  uint64_t stamp_ = 0;
};

}  // namespace pd
