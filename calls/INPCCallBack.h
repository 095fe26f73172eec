#pragma once
// The enemy death contract of the call quests: an enemy the quest spawned reports a
// counted death, or the failure of the quest.
namespace game {

class INPCCallBack {
 public:
  virtual ~INPCCallBack() = default;
  virtual void NPCDeadCall() = 0;
  virtual void NPCDeadCallFail() = 0;
};

}  // namespace game
