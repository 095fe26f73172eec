#pragma once
// Ref<T>: the only way game code keeps a pointer to an object or component across frames.
// It stores the target's id; once the target is destroyed (at the end of the frame Destroy was
// called in) the slot's generation moves on and the Ref reads as empty. Dereferencing an empty
// Ref is a programming error; test it first ("a missing reference skips the step").
#include <type_traits>

#include "platform/core/Object.h"

namespace pd {

Object* ResolveObject(ObjectId id);  // defined by the engine; nullptr when dead or no engine

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (id_.empty()) return nullptr;
    return static_cast<T*>(ResolveObject(id_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  ObjectId id_;
};

}  // namespace pd
