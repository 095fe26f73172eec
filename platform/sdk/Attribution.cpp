/*
 * Adds each custom event to a shared list and, when an engine is current, announces it with its
 * attributes as text.
 */
#include "platform/sdk/Attribution.h"

#include "platform/core/Engine.h"

namespace pd {

std::string Attribution::Format(const Attributes& attributes) {
  std::string out = "{";
  bool first = true;
  // The map is walked in key order, so the text does not depend on the order of insertion.
  for (auto& [key, value] : attributes) {
    if (!first) out += ",";
    first = false;
    out += "\"" + key + "\":";
    if (auto* n = std::get_if<long long>(&value)) {
      out += std::to_string(*n);
    } else {
      out += "\"" + std::get<std::string>(value) + "\"";
    }
  }
  return out + "}";
}

void Attribution::TrackCustomEvent(const std::string& name, const Attributes& attributes) {
  sent.get().push_back({name, attributes});
  if (Engine* e = Engine::CurrentOrNull()) e->Announce("attribution " + name + " " + Format(attributes));
}

}  // namespace pd
