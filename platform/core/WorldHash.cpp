/*
 * Feeds one running 64-bit hash, first from the objects in engine order and then from the record's
 * entries in the order ForEach yields them, so a change of order alters the result as a changed
 * value does.
 */
#include "platform/core/WorldHash.h"

#include <bit>
#include <cstdio>
#include <string_view>

#include "platform/core/Engine.h"

namespace pd {

namespace {

// FNV-1a over bytes; floats go in by their bits, so the hash tells equal runs from nearly equal ones.
class Fnv {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      h_ ^= p[i];
      h_ *= 0x100000001b3ull;
    }
  }
  void Text(std::string_view s) {
    Bytes(s.data(), s.size());
    // The length closes each text, so neighbouring strings cannot trade letters: "ab", "c" feeds a
    // b 2 c 1, while "a", "bc" feeds a 1 b c 2.
    Int(static_cast<std::uint32_t>(s.size()));
  }
  void Int(std::uint32_t v) { Bytes(&v, sizeof v); }
  // Bits, not values, are compared: 0.0 and -0.0 hash differently although they are equal as
  // floats.
  void Float(float f) { Int(std::bit_cast<std::uint32_t>(f)); }
  void Vec(const Vector3& v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t WorldHash(Engine& engine) {
  Fnv h;
  for (const GameObject* go : engine.objects()) {
    if (go->destroyed() || !go->activeInHierarchy()) continue;
    const Transform& t = go->transform();
    h.Text(go->name);
    h.Vec(t.position());
    Quaternion q = t.rotation();
    h.Float(q.x);
    h.Float(q.y);
    h.Float(q.z);
    h.Float(q.w);
    h.Vec(t.lossyScale());
  }
  engine.record().ForEach([&](std::string_view key, bool isFloat, int i, float f) {
    h.Text(key);
    if (isFloat) {
      h.Float(f);
    } else {
      h.Int(static_cast<std::uint32_t>(i));
    }
  });
  return h.value();
}

std::string WorldHashText(Engine& engine) {
  // Sixteen digits and the terminating null.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(WorldHash(engine)));
  return buf;
}

}  // namespace pd
