/*
 * Sends up a wave of planes and judges it once none is still flying. SetUpJob switches the gun on
 * and fills planes_, Update polls that list after the intro, and TearDownJob destroys what is left
 * in it. decided_ keeps the verdict to one per set-up.
 */
#include "mission_kinds/elimination/ZeroMissionOne.h"

#include <algorithm>

#include "core/ZirodaController.h"
#include "mission_kinds/elimination/ZeroOnePlane.h"
#include "platform/core/Engine.h"

namespace game {

namespace {
ZirodaController* Hub() { return ZirodaController::manager.get().get(); }
}  // namespace

void ZeroMissionOne::SetUpJob() {
  decided_ = false;
  if (pd::GameObject* gun = Gun.get()) gun->SetActive(true);
  ActivateFirstWave();
}

void ZeroMissionOne::ActivateFirstWave() {
  if (pd::GameObject* cam = GunCamera.get()) cam->SetActive(true);
  planes_.clear();
  // The shortest list sets the wave: 5 spawn points and 3 move points give min(5, 3, 4) = 3
  // planes.
  const size_t n = std::min({waveOneSpawnPoints.size(), waveOneMovePoints.size(), static_cast<size_t>(kWave)});
  for (size_t i = 0; i < n; ++i) {
    pd::GameObject* from = waveOneSpawnPoints[i].get();
    pd::GameObject* to = waveOneMovePoints[i].get();
    if (!from || !to) continue;
    pd::GameObject* plane =
        engine().Instantiate(redBaronPlane, from->transform().position(), from->transform().rotation(), nullptr);
    if (!plane) continue;
    // The target is handed over before SetActive, since ZeroOnePlane::Update switches off a plane
    // without one.
    if (auto* p = plane->GetComponent<ZeroOnePlane>()) p->SetValues(to, targetPoint.get());
    plane->SetActive(true);
    planes_.emplace_back(plane);
    if (ZirodaController* hub = Hub()) hub->InitScreenIndicator(plane, hub->enemyIndicator);
  }
}

void ZeroMissionOne::OnIntroEnded() {
  // The giver hid the officer at the gun: he stands there now, in view, to shoot.
  if (ZirodaController* hub = Hub())
    if (pd::GameObject* p = hub->player.get(); p && !p->activeSelf()) p->SetActive(true);
}

void ZeroMissionOne::Update() {
  // An empty wave is not judged; otherwise 0 planes down out of 0 would count as a win.
  if (decided_ || planes_.empty() || inIntro()) return;
  int flying = 0, down = 0;
  for (const auto& r : planes_) {
    pd::GameObject* go = r.get();
    auto* p = go ? go->GetComponent<ZeroOnePlane>() : nullptr;
    // A plane shot down is inactive too, so shotDown is asked first; one that is inactive or gone
    // without it counts in neither total.
    if (p && p->shotDown())
      ++down;
    else if (go && go->activeSelf())
      ++flying;
  }
  if (flying > 0) return;
  decided_ = true;
  ZirodaController* hub = Hub();
  if (!hub) return;
  // With 4 planes, 3 shot down and 1 arrived give flying 0 and down 3, so the job fails.
  if (down == static_cast<int>(planes_.size()))
    hub->MissionComplete();
  else
    hub->MissionFailed(kGotThrough);
}

void ZeroMissionOne::TearDownJob() {
  for (const auto& r : planes_)
    if (pd::GameObject* go = r.get()) pd::Destroy(go);
  planes_.clear();
  if (pd::GameObject* gun = Gun.get()) gun->SetActive(false);
  if (pd::GameObject* cam = GunCamera.get()) cam->SetActive(false);
}

const pd::MethodTable& ZeroMissionOne::Methods() const {
  static const pd::MethodTable table(
      &MissionFrame::Methods(),
      {{"ActivateFirstWave", &ZeroMissionOne::ActivateFirstWave}, {"SpawnEnemies", &ZeroMissionOne::SpawnEnemies}});
  return table;
}

}  // namespace game
