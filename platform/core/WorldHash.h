#pragma once
// A fingerprint of an engine run's state: the name and world pose of every object active in the
// hierarchy (in the engine's object order) and every key and value of the record. Two runs of the
// same script from the same seed give the same hash; any drift in a pose or a saved value changes it.
#include <cstdint>
#include <string>

namespace pd {

class Engine;

std::uint64_t WorldHash(Engine& engine);
// The hash as 16 lowercase hexadecimal digits.
std::string WorldHashText(Engine& engine);

}  // namespace pd
