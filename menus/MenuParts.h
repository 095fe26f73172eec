#pragma once
// Small steps the menu screens share: showing and hiding scene objects they may lack (the game's
// SetActive), setting the black blend's triggers, and the ad and analytics calls that are skipped
// when the service is absent.
#include <string>
#include <string_view>

#include "core/SetActive.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game::menu {

inline void Trigger(const pd::Ref<pd::Animator>& anim, std::string_view trigger) {
  if (pd::Animator* a = anim.get()) a->SetTrigger(trigger);
}

// The blend's triggers and the end of its cover.
inline constexpr std::string_view kBlendIn = "BlendIn";
inline constexpr std::string_view kBlendOut = "BlendOut";
inline constexpr std::string_view kBlendOut2 = "BlendOut2";

void ShowInterstitial();
void ShowBanner();
void LogEvent(const std::string& name);
void LogEvent(const std::string& name, const std::string& param, long long value);

}  // namespace game::menu

namespace game::menu {
// The rank the unlock checks compare with: the live rank screen's, else the stored rank.
int ActiveRank();
}  // namespace game::menu
