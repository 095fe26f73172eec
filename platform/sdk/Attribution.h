#pragma once
// The attribution service's custom events: a name and a dictionary of attributes (integers or
// texts). Simulated: each event is kept for the engine run and announced as
// `attribution Complete {"Complete":-1}`.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/ClassWide.h"

namespace pd {

using AttributeValue = std::variant<long long, std::string>;
using Attributes = std::map<std::string, AttributeValue>;

struct AttributionEvent {
  std::string name;
  Attributes attributes;
};

class Attribution {
 public:
  static void TrackCustomEvent(const std::string& name, const Attributes& attributes);
  static const std::vector<AttributionEvent>& events() { return sent.get(); }
  // `{"Complete":-1}`
  static std::string Format(const Attributes& attributes);

 private:
  static inline ClassWide<std::vector<AttributionEvent>> sent;
};

}  // namespace pd
