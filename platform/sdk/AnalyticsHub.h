#pragma once
// The analytics service as the game sees it: events with no parameter or one integer parameter.
// Simulated: every event is kept (tests read them) and announced, e.g. "analytics Complete_0" or
// "analytics Select_Weapon Pistol=3". Lives on an object that survives scene loads.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {

struct AnalyticsEvent {
  std::string name;
  std::string param;  // empty for an event without parameter
  long long value = 0;
};

class AnalyticsHub : public Component {
 public:
  static inline ClassWide<Ref<AnalyticsHub>> Instance;

  void Awake() override;
  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, std::string_view param, long long value);
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  // The names sent so far, in order.
  std::vector<std::string> names() const;

  const MethodTable& Methods() const override;

 private:
  void LogPlain(std::string name) { LogEvent(name); }
  std::vector<AnalyticsEvent> events_;
};

}  // namespace pd
