#pragma once
// Cars, bikes and the flying car on the street parking: a search every `longWait` (2 s) with
// `shortWait` (0.1 s) before each placement, while `spawnedPlayerCars` is at most
// `NumberOfVehicle` (so up to NumberOfVehicle + 1 out); a far check every `midWait` (1 s). Its
// cycle also drives two game-wide timers: the police radio (`radioTimer` up to `maxRadioWait`,
// while neither a job nor a radio call runs) and the spin-wheel ad (`adTime` +2 up to `maxAdTime`).
// On the first start in a fresh record the first radio call comes after two cycles.
#include "platform/core/ClassWide.h"
#include "vehicles/VehicleSpawner.h"

namespace game {

class MPlayerCarSpawner : public VehicleSpawner {
 public:
  static inline pd::ClassWide<pd::Ref<MPlayerCarSpawner>> inst;

  int NumberOfVehicle = 6;
  float longWait = 2.f, midWait = 1.f, shortWait = 0.1f;

  MPlayerCarSpawner();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // The two timers' step of one cycle (public for the timer tests).
  void TickTimers();

 protected:
  void AfterSearch() override { TickTimers(); }
};

}  // namespace game
