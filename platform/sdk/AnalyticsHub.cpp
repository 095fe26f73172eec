/*
 * Keeps logged events in order and announces each through the engine; both LogEvent forms append
 * to the one list that events() and names() read.
 */
#include "platform/sdk/AnalyticsHub.h"

#include "platform/core/Engine.h"

namespace pd {

void AnalyticsHub::Awake() { Instance = Ref<AnalyticsHub>(this); }

void AnalyticsHub::LogEvent(std::string_view name) {
  events_.push_back({std::string(name), {}, 0});
  engine().Announce("analytics " + std::string(name));
}

void AnalyticsHub::LogEvent(std::string_view name, std::string_view param, long long value) {
  events_.push_back({std::string(name), std::string(param), value});
  engine().Announce("analytics " + std::string(name) + " " + std::string(param) + "=" + std::to_string(value));
}

std::vector<std::string> AnalyticsHub::names() const {
  std::vector<std::string> out;
  out.reserve(events_.size());
  for (auto& e : events_) out.push_back(e.name);
  return out;
}

const MethodTable& AnalyticsHub::Methods() const {
  // LogPlain is listed because LogEvent is overloaded and its bare address would not say which
  // form is meant.
  static const MethodTable table(&Component::Methods(), {{"LogEvent", &AnalyticsHub::LogPlain}});
  return table;
}

}  // namespace pd
