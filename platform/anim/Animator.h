#pragma once
// Animators: parameters (trigger, bool, float, int) and a small state description from content.
// A transition enters a state when its condition holds (a trigger is consumed by the transition it
// fires); a state lasts `length` seconds (times the animator's speed), may loop, fires its events
// at their times and, when it ends, calls its onEnd method and moves on to `next`. Events and ends
// call methods by name on the animator's object (every component that has the method).
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace pd {

struct AnimEvent {
  float time = 0;  // seconds into the state
  std::string method;
  std::vector<Value> args;
};

struct AnimState {
  std::string name;
  float length = 1.f;
  bool loop = false;
  std::string onEnd;  // method called when the state ends (not for looping states)
  std::string next;   // state entered after the end; empty stays at the end
  std::vector<AnimEvent> events;
};

struct AnimTransition {
  std::string from;     // empty: from any state
  std::string trigger;  // condition: this trigger is set
  std::string boolParam;
  bool boolValue = true;
  std::string intParam;
  int intValue = 0;
  std::string to;
};

struct AnimatorController {
  std::string name;
  std::string defaultState;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;

  const AnimState* Find(std::string_view state) const;
  // Reads {"name", "default", "states": [{name, length, loop, onEnd, next, events: [{time, method}]}],
  // "transitions": [{from, trigger | bool+value | int+value, to}]}. Errors name the bad entry.
  static std::shared_ptr<const AnimatorController> FromJson(std::string_view json, std::string* error);
  // The same from parsed JSON; `where` names the file in messages. nullptr and every problem found
  // (wrong type, non-finite or out-of-range number, unknown state) in `errors` when it is not valid.
  static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& doc, std::string_view where,
                                                         std::vector<std::string>& errors);
  // One state, "Play", entered at once, lasting `seconds` and calling `onEnd` when it ends: the
  // timed cut-scenes. Seconds that are not positive are logged and give no controller.
  static std::shared_ptr<const AnimatorController> OneShot(std::string name, float seconds, std::string onEnd);
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
 public:
  Animator();
  std::shared_ptr<const AnimatorController> controller;
  float speed = 1.f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool v);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int v);
  int GetInteger(std::string_view name) const;
  void Play(std::string_view state);
  // Blend weights of the animation layers by index (layer 0 starts at 1, the others at 0);
  // indices outside the layers are ignored (read as 0).
  static constexpr int kLayers = 8;
  void SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < kLayers) layerWeights_[layer] = weight;
  }
  float GetLayerWeight(int layer) const { return layer >= 0 && layer < kLayers ? layerWeights_[layer] : 0.f; }
  // Seconds the current state lasts (0 without a controller or a state).
  float currentStateLength() const;
  const std::string& currentState() const { return state_; }
  bool IsInState(std::string_view s) const { return state_ == s; }
  float stateTime() const { return time_; }
  float normalizedTime() const;

  void OnEnable() override;
  void Update() override;

 private:
  void Enter(const std::string& state);
  void EvaluateTransitions();
  void DeclareParameters();
  // Parameters in one short list, each kept once set (a fired or reset trigger goes back to 0):
  // an animator has a handful, with short names, so setting one in play, even the first time,
  // allocates nothing while the list has room.
  enum class ParamKind : unsigned char { Trigger, Bool, Float, Int };
  struct Param {
    std::string name;
    ParamKind kind = ParamKind::Bool;
    float value = 0.f;  // trigger and bool: 0 or 1
    int intValue = 0;
  };
  static constexpr size_t kParamRoom = 8;
  Param* FindParam(ParamKind kind, std::string_view name);
  const Param* FindParam(ParamKind kind, std::string_view name) const;
  Param& PutParam(ParamKind kind, std::string_view name);
  std::vector<Param> params_;
  std::string state_;
  float layerWeights_[kLayers] = {1.f};
  float time_ = 0;
  bool ended_ = false;
  const AnimatorController* declared_ = nullptr;  // whose parameters are declared
};

}  // namespace pd
