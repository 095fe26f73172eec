#pragma once
// What sets the police on the officer, and his good/bad cop meter. Every passer-by the officer
// kills (a death of a "Pedestrain" or "FemalePedestrain" he caused, reported through the hub's
// StartTimer) counts in the hub's `normalPeopleKilled`; every `killsPerStar` of them is a star,
// up to `maxStars`: the first star starts a hunt and more raise it. The hunt ends when he escapes
// or is busted (the count is then cleared, so the next hunt starts from one star again). The cop
// meter falls by `copKill` for each kill and rises by `copArrest` for each arrest and by
// `copPassedJob` for each passed job.
//
// The rule watches the hub's count, not who raised it: anything that kills a passer-by (a shot,
// a car running him over) needs only the one hub call, StartTimer.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pd {
class Health;
}

namespace game {

class PoliceHuntRule : public pd::Component {
 public:
  pd::Ref<pd::GameObject> policeController;  // the hunt's object (active while a hunt is on)
  int killsPerStar = 2;
  int maxStars = 5;
  float copKill = 0.1f, copArrest = 0.1f, copPassedJob = 0.05f;

  // Stars for a number of kills: 0 below `killsPerStar`, at most `maxStars`.
  int StarsFor(int kills) const;
  int stars() const { return stars_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnAnyDeath(pd::Health* health, pd::GameObject* attacker);
  void OnArrest();
  void OnOfficerBusted();
  void OnPassed();
  void OnHuntEnded(bool busted);
  int seen_ = 0;
  int stars_ = 0;
};

}  // namespace game
