#pragma once
// A walk-in mission giver: a figure with a trigger volume and a map marker that offers the next
// job of its list. Its progress is the record key of its prefix + "Mission"; when every job is done
// it is off for good. Walking in (or TriggerMission from the registry or the map) names the giver
// in the hub, fades through black and, 2 s later with the screen black, hands the player to the
// job's start and activates the job.
//
// The seven givers differ only in their prefix, the fade and how they take the player at the
// 2 s mark; each is a small class over this one that sets its Style.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/ui/MinimapMarker.h"

namespace game {

class MissionFrame;

class MissionGiver : public pd::Component {
 public:
  // How the giver takes the player when the screen is black.
  enum class Handover {
    MoveAndFly,        // to the job's start, then the intro camera flight
    StopAndMove,       // stop every ability, to the job's start, no flight
    FreezeAndFly,      // controls off where he stands, then the flight
    Move,              // to the job's start, no flight
    StopMoveAndHide,   // stop every ability; 1 s later to the start and the officer hidden
  };
  struct Style {
    std::string_view prefix;
    Handover handover = Handover::MoveAndFly;
    bool quickFade = false;          // black at once, held 5 s
    std::string_view progressStep;   // the job's method that UpdateMissionProgress forwards to
  };

  std::vector<pd::Ref<pd::GameObject>> missions;
  pd::Ref<MissionFrame> currentMission;
  pd::Ref<pd::BoxCollider> boxCollider;
  pd::Ref<pd::GameObject> visual;

  explicit MissionGiver(Style style) : style_(style) {}

  std::string_view prefix() const { return style_.prefix; }
  // The job index from the record.
  int jobIndex() const;
  bool HasJobsLeft() const;
  // A job runs, or one is starting (named in the hub, or the fade is on).
  static bool JobRunningOrStarting();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(pd::Collider* other) override;

  void TriggerMission();
  void DeActivatePlayer();
  void AddDelay();
  void OnDealersActiveDone();
  void OnDealersDeActiveDone();
  void UpdateMissionProgress();

  // Whether it offers a job now: marker, trigger and figure on.
  bool offering() const;

  const pd::MethodTable& Methods() const override;

 protected:
  // The job the giver is starting, its object.
  pd::GameObject* CurrentJobObject() const;
  virtual void ShowExtras() {}
  // Before UpdateMissionProgress forwards to the current job: a giver may pick another job first.
  virtual void PickProgressJob() {}
  // Makes the job at `index` the current one; false when there is none there.
  bool SetCurrentJob(int index);

 private:
  void Offer(bool on);
  void ActivateJob();
  Style style_;
  pd::Ref<pd::MinimapMarker> marker;
  pd::Ref<pd::GameObject> startingJob_;
};

}  // namespace game
