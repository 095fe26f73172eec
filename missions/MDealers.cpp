#include "missions/MDealers.h"

#include <algorithm>
#include <array>

#include "core/MGameManager.h"
#include "core/RecordKeys.h"
#include "missions/JobCutShort.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerRecord.h"

namespace game {

namespace {

struct ManualStart {
  std::string_view type;
  MDealers::Slot slot;
  std::string_view giverClass;  // the component on that slot's object that starts the job
};
constexpr std::array<ManualStart, 9> kManual = {{
    {"MOfficersDealer", MDealers::Officers, "MOfficersDealer"},
    {"CheckPointDealer", MDealers::CheckPoint, "CheckPointDealer"},
    {"MCarStollenDealer", MDealers::StolenCar, "MCarStollenDealer"},
    {"BustedDealer", MDealers::Busting, "ZirodaBustingComplains"},
    {"DockDealer", MDealers::Dock, "DockDealer"},
    {"DerbyDealer", MDealers::Derby, "DerbyDealer"},
    {"MCarStuntsDealer", MDealers::Stunts, "MCarStuntsDealer"},
    {"VIPDealer", MDealers::VIP, "VIPGuardingDealer"},
    // The zero giver shares the VIP giver's slot; the scene decides whether that object has one.
    {"ZeroDealer", MDealers::VIP, "ZeroDealer"},
}};

constexpr std::array<std::string_view, 5> kListed = {"MOfficersDealer", "CheckPointDealer", "MCarStollenDealer",
                                                     "BustedDealer", "DockDealer"};

}  // namespace

void MDealers::Awake() { Instance = pd::Ref<MDealers>(this); }

// After every giver has written its job count (on a new installation the counts are not in the
// record before that, and every giver would look finished).
void MDealers::Start() { RebuildRemainingDealers(); }

// Subscribed while active (not from creation): switched off and on again, it still hears them.
void MDealers::OnEnable() {
  // The jobs sign goes with the givers' root.
  if (pd::GameObject* call = missioncall.get()) call->SetActive(true);
  ListenForJobCutShort(this, &MDealers::ActivateDealers, true);
}

void MDealers::OnDisable() {
  if (pd::GameObject* call = missioncall.get()) call->SetActive(false);
  ListenForJobCutShort(this, &MDealers::ActivateDealers, false);
}

void MDealers::RebuildRemainingDealers() {
  auto& list = MGameManager::Instance().remainingDealers;
  list.clear();
  for (std::string_view p : kListed) list.emplace_back(p);
  for (std::string_view p : kListed)
    if (pd::PlayerRecord::GetInt(keys::GiverMission(p)) >= pd::PlayerRecord::GetInt(keys::GiverTotal(p)))
      std::erase(list, std::string(p));
}

void MDealers::ActivateDealers() {
  bool heard = !onDelearsActivate.empty();
  onDelearsActivate.Raise();
  if (heard)
    if (pd::GameObject* call = missioncall.get()) call->SetActive(true);
}

void MDealers::DeActivateDealers() {
  bool heard = !onDelearsDeActivate.empty();
  onDelearsDeActivate.Raise();
  if (heard)
    if (pd::GameObject* call = missioncall.get()) call->SetActive(false);
}

void MDealers::EnableOrDisableDealer(bool enable) { gameObject()->SetActive(enable); }

void MDealers::ActiveMissionManual(std::string type) {
  auto it = std::find_if(kManual.begin(), kManual.end(), [&](const ManualStart& m) { return m.type == type; });
  if (it == kManual.end()) return;
  size_t slot = static_cast<size_t>(it->slot);
  pd::GameObject* giver = slot < dealers.size() ? dealers[slot].get() : nullptr;
  if (!giver) return;
  for (const auto& c : giver->components())
    if (c->ClassName() == it->giverClass) {
      c->CallMethod("TriggerMission");
      return;
    }
  // No such giver on that slot: nothing to start.
}

const pd::MethodTable& MDealers::Methods() const {
  static const pd::MethodTable table(&Component::Methods(),
                                     {{"ActivateDealers", &MDealers::ActivateDealers},
                                      {"DeActivateDealers", &MDealers::DeActivateDealers},
                                      {"EnableOrDisableDealer", &MDealers::EnableOrDisableDealer},
                                      {"ActiveMissionManual", &MDealers::ActiveMissionManual}});
  return table;
}

}  // namespace game
