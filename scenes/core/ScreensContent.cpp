#include "scenes/core/ScreensContent.h"

namespace game {

bool ScreensContent::Parse(const nlohmann::json& doc, std::string_view where, ScreensContent& out,
                           std::vector<std::string>& errors) {
  pd::ContentReader r{std::string(where)};
  ui::ReadWidgets(r, doc,
                  {{"splash", &out.splash},
                   {"starterTitle", &out.starterTitle},
                   {"menuTitle", &out.menuTitle},
                   {"openingText", &out.openingText},
                   {"openingSkip", &out.openingSkip},
                   {"derbyTitle", &out.derbyTitle},
                   {"derbyBack", &out.derbyBack},
                   {"spinWheelBackground", &out.spinWheelBackground},
                   {"spinWheelTitle", &out.spinWheelTitle},
                   {"spinWheelClose", &out.spinWheelClose}});
  errors.insert(errors.end(), r.errors().begin(), r.errors().end());
  return r.ok();
}

}  // namespace game
