#pragma once
// The quest contract of the radio calls: the quest list asks a quest object's component
// for the text it offers and gives it the handler to report to before activating it.
#include <string>

namespace pd {
class GameObject;
}

namespace game {

class ILevelGetData {
 public:
  virtual ~ILevelGetData() = default;
  // The quest's text, shown in the offer.
  virtual const std::string& GetMissionData() const = 0;
  // The handler (the quest list's object) that started the quest and hears its end.
  virtual void SetCallBackFunctoion(pd::GameObject* handler) = 0;
};

}  // namespace game
