#pragma once
// The gameplay hub of the city: one per "MainPlay", published in `manager`. Every gameplay part
// reaches the player, the vehicle-state flags, the cameras, the pools, the indicators and the three
// mission outcomes through it. Fields are scene data set by the scene builder, in this order.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace pd {
class CarCamera;
class BikeCamera;
class FlyingCamera;
class JetCamera;
class Health;
}  // namespace pd

namespace game {

// What the officer is in. The hub's vehicle-state flags say it; where more than one is set, the
// first of car, boat, bike, flying, plane counts.
enum class OfficerIn { OnFoot, Car, Boat, Bike, Flying, Plane };

class ZirodaController : public pd::Component {
 public:
  static inline pd::ClassWide<pd::Ref<ZirodaController>> manager;

  pd::Ref<pd::GameObject> canvasDialog;
  pd::Ref<pd::Image> bustingBar;
  pd::Ref<pd::RectTransform> crossHair;
  pd::Ref<pd::GameObject> zirodaPolice_Radio;
  // The vehicle cameras; each one's object is switched on and off with the way of moving. The car
  // camera's `playerCar` and the bike camera's `target` are the vehicle being driven.
  pd::Ref<pd::CarCamera> carCamera;
  pd::Ref<pd::BikeCamera> bikeCamera;
  pd::Ref<pd::FlyingCamera> heliCamera;
  pd::Ref<pd::JetCamera> planeCamera;
  pd::Ref<pd::GameObject> player;
  pd::Ref<pd::GameObject> trafficSpawner;
  pd::Ref<pd::GameObject> playerController, carController, trainController, planeController;
  std::vector<std::string> drivers, bikeDrivers, fbiAIDrivers;  // template names
  pd::Ref<pd::GameObject> trafficDriverPool, bikeTrafficDriverPool, policeDriverPool, playerCarPool, heliPool, boatPool,
      planePool, luxuryCarPool, jetPackCarPool, policeCarPool;
  bool isPlayerInCar = false, isPlayerInBoat = false, isPlayerOnBike = false, isPlayerFlying = false,
       isPlayerFlyingInPlane = false;
  std::vector<std::string> policeCars;  // template names
  int spawnedPlayerCars = 0, spawnedHeliCount = 0, spawnedBoatCount = 0, spawnedPlaneCount = 0, spawnedJetPacks = 0;
  int policeCarCount = 0;
  int maxPoliceSpawnedCars = 1;
  pd::Ref<pd::GameObject> policeController;
  int normalPeopleKilled = 0;
  pd::Ref<pd::GameObject> objectCamera;
  bool isMissionCar = false;
  std::string currentActiveMisson;
  pd::Ref<pd::Button> cutSceneSkipButton;
  pd::Ref<pd::GameObject> boostButton, radio, sliderDrone, ActionButton, breakedLight, droneControls, adDialog,
      vidoeAdNotAvailableDialog, deadDialog;
  pd::Ref<pd::GameObject> outOfTimeDialog;
  pd::Ref<pd::GameObject> timer;  // the countdown's object; its component takes "StartTime"(min, sec)
  pd::Ref<pd::GameObject> bustedObj;
  std::vector<pd::Ref<pd::GameObject>> playerSpawnPoint;

 private:
  int randPlayerPosition = 1;

 public:
  pd::Ref<pd::GameObject> CarDrive;
  pd::Ref<pd::GameObject> dealer;
  pd::Ref<pd::GameObject> policeCallObj;
  pd::Ref<pd::Component> currentMission;     // provides IMissionCameraPath
  pd::Ref<pd::Component> currentMissionnew;  // provides IMissionCameraPath
  int levelNum = 0;
  bool isPlayerAlive = true;
  int enemyShooter = 3;
  pd::Ref<pd::GameObject> guidePath;
  pd::Ref<pd::GameObject> streeLightPool;
  pd::Ref<pd::GameObject> hydrantWaterStream;
  std::vector<pd::Ref<pd::GameObject>> carInteriors;
  std::string rocketPrefabe;
  pd::Ref<pd::GameObject> redRocketObjectPool;
  std::string redRocketHitPrefab, redRocketMuzzlePrefab;
  pd::Ref<pd::GameObject> hitPrefabObjectPool, muzzlePrefabObjectPool;
  pd::Ref<pd::AudioSource> hitFXAudioSource;
  pd::Ref<pd::GameObject> firePoint, fireRotation, orgionalFireRotation;
  pd::Ref<pd::RectTransform> enemyIdicator;
  float threshold = 1.f;
  pd::Ref<pd::GameObject> leaveJobDialog;
  bool isAdRemoved = false;
  bool isBusting = false;

 private:
  bool isPoliceTimerRunning = false;

 public:
  pd::Ref<pd::Image> blendImage;
  pd::Ref<pd::GameObject> playerCamera;  // the on-foot camera rig (CameraController), pointed at `player`
  pd::Ref<pd::GameObject> playerControls;
  pd::Ref<pd::GameObject> dialogPanel;
  pd::Ref<pd::Text> dialogText;
  pd::Ref<pd::GameObject> missionCompleteDialog;
  pd::Ref<pd::GameObject> missionFailedDialog;
  pd::Ref<pd::Camera> Camera_Player, Camera_Bike, Camera_Car, drone_Camera, plane_Camera;
  static inline pd::Event<> onCameraChanged;
  std::string screenIndicator;  // template name
  std::vector<pd::Ref<pd::GameObject>> indicatorHolder;

 private:
  pd::Ref<pd::GameObject> tempIndicator;
  float badCop = 0.f;
  float goodCop = 1.f;

 public:
  pd::Ref<pd::GameObject> hitEffect;
  pd::Ref<pd::Slider> thurstSlider;
  pd::Ref<pd::GameObject> surfaceController, airController;
  pd::Ref<pd::GameObject> buoyDestroyed;
  std::string generalIndicator, enemyIndicator, carIndictor, parkingIndictor;  // sprites
  pd::Ref<pd::GameObject> dialogCanvas;
  pd::Ref<pd::GameObject> speedReward;
  std::string desructiveCar, desructiveBike, desructiveHeli;  // template names
  pd::Ref<pd::GameObject> destructiveCarHolder, destructiveBikeHolder, destructiveHeliHolder;
  pd::Ref<pd::GameObject> objectHelpButton;
  pd::Ref<pd::Image> copBar, copMeter;
  std::string normalCopMeter, goodCopMeter, badCopMeter;  // sprites
  pd::Ref<pd::GameObject> enterPoliceStationButton;
  pd::Ref<pd::Component> taxiDealer;
  std::string meleeSprite, defualtSprite;
  pd::Ref<pd::Image> leftHitSprite, rightHitSprite;
  std::vector<pd::Ref<pd::GameObject>> kestrune2Missions;

  // --- lifecycle ---------------------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // --- player and cameras ----------------------------------------------------------------------
  void DisableOrEnablePlayer(bool enable);
  void DisableOrEnablePlayer(bool enable, pd::Transform* pos);
  void DeActivatePlayer();
  void DeActivatePlayer_New();
  void Respawn();
  void ResetObjectPosition(pd::Transform* pos);
  OfficerIn officerIn() const;
  // The one place the officer gets in or out: sets every vehicle-state flag to say `kind`, points
  // that kind's camera rig at `vehicle` (when given), shows the rig's object and hides the others,
  // and tells the camera's listeners.
  void SetOfficerIn(OfficerIn kind, pd::GameObject* vehicle = nullptr);
  pd::Camera* GetCurrentActiveCamera() const;
  void CurrentActiveCamera();
  // Shows the camera object of what the player is in now (the choice of GetCurrentActiveCamera) and
  // hides the others; SetOfficerIn calls it.
  void ShowActiveCameraObject();
  void EquipMenuWeapon();
  void OnMeleeEquipedDone();
  void OnMeleeUnEquipedDone();
  void OnDeath(pd::Vector3 position, pd::Vector3 force, pd::GameObject* attacker);
  void Timeset();

  // --- missions --------------------------------------------------------------------------------
  void MissionComplete();
  // An empty message keeps the failed dialog's current text.
  void MissionFailed(std::string message = {});
  void ShowOutOfTimeDialog();
  void SetTime(int min, int sec);
  void MissionBlendAnimation();
  void MissionBlendAnimation(float speed, float delay);
  void DeActivateBlendImage();
  void EnableDealer();
  void ActivePoliceRadio();
  void UpdateWarning();
  void ActivatePathAssist(pd::GameObject* target);
  void DeActivatePathAssist();
  void GoToPoliceStation();

  // --- indicators ------------------------------------------------------------------------------
  // `sprite` empty: the template's icon.
  void InitScreenIndicator(pd::GameObject* target, std::string_view sprite = {});
  void UpdateScreenIndicator(pd::GameObject* target);
  void DestroyIndicators();

  // --- pools and effects -----------------------------------------------------------------------
  void AddInPool(pd::GameObject* child, pd::GameObject* parent);
  void AddInLuxuryPool(pd::GameObject* child, pd::GameObject* parent);
  pd::GameObject* InitRedRocketMuzzlePrefab(const pd::Vector3& pos, const pd::Quaternion& rot);
  pd::GameObject* InitRedRocketHitPrefab(const pd::Vector3& pos, const pd::Quaternion& rot);
  pd::GameObject* InitDestructiveCar(pd::Transform* pos);
  pd::GameObject* InitDestructiveBike(pd::Transform* pos);
  pd::GameObject* InitDestructiveHeli(pd::Transform* pos);
  void ActiveTrafficSpawner();

  // --- police and combat -----------------------------------------------------------------------
  void Busting(bool b);
  void ActiveBusted();
  void StartTimer();
  // Positive moves the cop meter toward the good cop, negative toward the bad.
  void UpdateCopBar(float value);

  float goodCopValue() const { return goodCop; }
  float badCopValue() const { return badCop; }
  pd::GameObject* lastIndicator() const { return tempIndicator.get(); }

  const pd::MethodTable& Methods() const override;

 private:
  pd::Transform* SpawnPoint();
  void WireOnFootCamera();
  pd::Health* PlayerHealth() const;
  static void Place(pd::GameObject* go, pd::Transform* at);
  template <class C>
  static void SetActive(const pd::Ref<C>& camera, bool active);
  void SwitchControls(bool enable);
  void Show(const pd::Ref<pd::GameObject>& dialog);
  static void SetActive(const pd::Ref<pd::GameObject>& go, bool active);
  pd::GameObject* TakeEffect(const pd::Ref<pd::GameObject>& pool, const std::string& prefab, const pd::Vector3& pos,
                             const pd::Quaternion& rot);
  pd::GameObject* TakeWreck(const pd::Ref<pd::GameObject>& holder, const std::string& prefab, pd::Transform* pos);
  void StartIntroCamera(const pd::Ref<pd::Component>& mission);
  void RedrawCopBar();
  void BlendNoArgs() { MissionBlendAnimation(); }
  void EnableOnly(bool enable) { DisableOrEnablePlayer(enable); }
};

}  // namespace game
