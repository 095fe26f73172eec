#pragma once
// Class-wide state (a class's Instance, class-wide events) belongs to one engine run: every such
// value registers a reset with this registry, and making a new Engine resets them all, so tests
// never share a singleton or a subscriber.
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace pd {

class ClassWideRegistry {
 public:
  // Returns a token for Remove (an event that is a plain member, not class-wide, removes itself).
  static uint64_t Add(std::function<void()> reset) {
    std::lock_guard lock(Mutex());
    uint64_t token = ++NextToken();
    Resets().emplace_back(token, std::move(reset));
    return token;
  }
  static void Remove(uint64_t token) {
    std::lock_guard lock(Mutex());
    std::erase_if(Resets(), [token](const auto& e) { return e.first == token; });
  }
  static void ResetAll() {
    std::vector<std::pair<uint64_t, std::function<void()>>> copy;
    {
      std::lock_guard lock(Mutex());
      copy = Resets();
    }
    for (auto& r : copy) r.second();
  }

 private:
  static std::vector<std::pair<uint64_t, std::function<void()>>>& Resets() {
    static std::vector<std::pair<uint64_t, std::function<void()>>> resets;
    return resets;
  }
  static uint64_t& NextToken() {
    static uint64_t next = 0;
    return next;
  }
  static std::mutex& Mutex() {
    static std::mutex m;
    return m;
  }
};

// A class-wide field: declare as `static inline ClassWide<Ref<Foo>> Instance;`.
template <class T>
class ClassWide {
 public:
  ClassWide() : initial_(), value_() { Register(); }
  explicit ClassWide(T initial) : initial_(initial), value_(initial) { Register(); }
  ClassWide(const ClassWide&) = delete;
  ~ClassWide() { ClassWideRegistry::Remove(token_); }
  ClassWide& operator=(const T& v) {
    value_ = v;
    return *this;
  }
  T& get() { return value_; }
  const T& get() const { return value_; }
  operator const T&() const { return value_; }
  // Chains into the value's own operator->, so `Instance->Method()` reads through a Ref.
  T& operator->() { return value_; }
  const T& operator->() const { return value_; }
  explicit operator bool() const { return static_cast<bool>(value_); }

 private:
  void Register() {
    token_ = ClassWideRegistry::Add([this] { value_ = initial_; });
  }
  uint64_t token_ = 0;
  T initial_;
  T value_;
};

}  // namespace pd
