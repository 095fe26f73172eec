#pragma once
// The frame every job of the city runs in. A giver activates the job's object; the frame then runs
// the start sequence (in-mission, reward, the statements in the dialog panel, the skip button, the
// countdown, the outcome handlers), ends the intro when the statements run out or the player
// skips, shows the objective and waits for an outcome. Any outcome event switches the job off, and
// switching it off ends everything it started: its routines, its pending calls, its handlers.
//
// A mission kind derives from it and fills in the hooks; the frame's order is fixed.
#include <string>
#include <vector>

#include "core/HubContracts.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/paths/SplinePath.h"

namespace game {

class MissionFrame : public pd::Component, public IMissionCameraPath {
 public:
  std::vector<std::string> missionStatment;
  pd::Ref<pd::SplinePath> cameraPath;
  float delay = 3.f;
  int reward = 1000;
  int minutes = 3;
  int seconds = 30;
  pd::Ref<pd::GameObject> playerSpawnPosition;
  std::string objective;

 private:
  int index = 0;

 public:
  void OnEnable() override;
  void OnDisable() override;

  void ActivateSkipButton();
  void SkipIntro();
  void OnDisableMe();

  pd::SplinePath* CameraPath() const override { return cameraPath.get(); }
  pd::Transform* SpawnTransform() const;
  bool inIntro() const { return inIntro_; }
  int statementIndex() const { return index; }

  const pd::MethodTable& Methods() const override;

 protected:
  // Seconds from the start to the skip button.
  virtual float SkipButtonDelay() const { return 3.f; }
  // Kinds whose intro end (or skip) hides the givers.
  virtual bool HidesGiversAfterIntro() const { return false; }
  // Kinds that can fail by message also end on the failed dialog's event.
  virtual bool EndsOnFailure() const { return false; }
  // Kinds without a time limit start no countdown.
  virtual bool HasCountdown() const { return true; }
  // The wait after the second and every later statement (the first waits `delay`).
  virtual float LaterStatementDelay() const { return delay; }
  // A statement was shown (0 for the first).
  virtual void OnStatementShown(int /*index*/) {}
  // The kind's own set-up, after the first statement and before the countdown.
  virtual void SetUpJob() {}
  // When the intro ends, by the last statement or by the skip button.
  virtual void OnIntroEnded() {}
  // When the job is switched off, after the frame has removed its own handlers.
  virtual void TearDownJob() {}

 private:
  pd::Routine Statements();
  void EndIntro();
  void ShowObjective();
  void Subscribe(bool on);
  bool inIntro_ = false;
};

}  // namespace game
