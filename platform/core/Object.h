#pragma once
// Base of everything the engine can hand out a handle to: game objects and components.
#include <cstdint>

namespace pd {

// A slot in the engine's object table plus the generation the slot had when the object was made.
// Generation 0 never names a live object, so a default id is empty.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool empty() const { return generation == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;
  ObjectId id() const { return id_; }

 private:
  friend class Engine;
  ObjectId id_;
};

}  // namespace pd
