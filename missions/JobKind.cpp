/*
 * Holds the registered job kinds and finds them by exact name.
 */
#include "missions/JobKind.h"

namespace game {

bool JobKinds::Add(JobKind kind) {
  if (kind.name.empty() || !kind.build || Find(kind.name)) return false;
  // Each kind has its own allocation, so pointers from Find stay valid when the vector grows.
  kinds_.push_back(std::make_unique<const JobKind>(std::move(kind)));
  return true;
}

const JobKind* JobKinds::Find(std::string_view name) const {
  for (const auto& k : kinds_)
    if (k->name == name) return k.get();
  return nullptr;
}

std::string JobKinds::Names() const {
  std::string names;
  for (const auto& k : kinds_) names += (names.empty() ? "" : ", ") + k->name;
  return names;
}

}  // namespace game
