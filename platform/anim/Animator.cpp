#include "platform/anim/Animator.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace pd {

const AnimState* AnimatorController::Find(std::string_view state) const {
  for (auto& s : states)
    if (s.name == state) return &s;
  return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::OneShot(std::string name, float seconds,
                                                                     std::string onEnd) {
  if (!(seconds > 0)) {
    Log::Error("animator " + name + ": length must be positive");
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  c->name = std::move(name);
  AnimState play;
  play.name = "Play";
  play.length = seconds;
  play.onEnd = std::move(onEnd);
  c->states.push_back(std::move(play));
  c->defaultState = "Play";
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(std::string_view text, std::string* error) {
  auto fail = [&](const std::string& what) -> std::shared_ptr<const AnimatorController> {
    if (error) *error = what;
    return nullptr;
  };
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("animator: not a JSON object");
  auto c = std::make_shared<AnimatorController>();
  c->name = j.value("name", "");
  c->defaultState = j.value("default", "");
  if (!j.contains("states") || !j["states"].is_array()) return fail("animator " + c->name + ": states missing");
  for (size_t i = 0; i < j["states"].size(); ++i) {
    auto& s = j["states"][i];
    std::string where = "animator " + c->name + ": states[" + std::to_string(i) + "]";
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) return fail(where + ": name missing");
    AnimState st;
    st.name = s["name"];
    st.length = s.value("length", 1.f);
    if (!(st.length > 0)) return fail(where + ": length must be positive");
    st.loop = s.value("loop", false);
    st.onEnd = s.value("onEnd", "");
    st.next = s.value("next", "");
    if (s.contains("events")) {
      for (auto& e : s["events"]) {
        if (!e.is_object() || !e.contains("method")) return fail(where + ": event without method");
        st.events.push_back({e.value("time", 0.f), e["method"].get<std::string>(), {}});
      }
    }
    c->states.push_back(std::move(st));
  }
  if (j.contains("transitions")) {
    for (size_t i = 0; i < j["transitions"].size(); ++i) {
      auto& t = j["transitions"][i];
      std::string where = "animator " + c->name + ": transitions[" + std::to_string(i) + "]";
      AnimTransition tr;
      tr.from = t.value("from", "");
      tr.to = t.value("to", "");
      tr.trigger = t.value("trigger", "");
      tr.boolParam = t.value("bool", "");
      tr.boolValue = t.value("value", true);
      tr.intParam = t.value("int", "");
      tr.intValue = t.value("intValue", 0);
      if (!c->Find(tr.to)) return fail(where + ": unknown state " + tr.to);
      c->transitions.push_back(std::move(tr));
    }
  }
  for (auto& s : c->states)
    if (!s.next.empty() && !c->Find(s.next)) return fail("animator " + c->name + ": unknown next state " + s.next);
  if (c->defaultState.empty() && !c->states.empty()) c->defaultState = c->states.front().name;
  return c;
}

void Animator::SetTrigger(std::string_view name) { triggers_[std::string(name)] = true; }
void Animator::ResetTrigger(std::string_view name) { triggers_.erase(std::string(name)); }
void Animator::SetBool(std::string_view name, bool v) { bools_[std::string(name)] = v; }
bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}
void Animator::SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
float Animator::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}
void Animator::SetInteger(std::string_view name, int v) { ints_[std::string(name)] = v; }
int Animator::GetInteger(std::string_view name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

float Animator::normalizedTime() const {
  const AnimState* s = controller ? controller->Find(state_) : nullptr;
  return s && s->length > 0 ? time_ / s->length : 0.f;
}

void Animator::Play(std::string_view state) {
  if (!controller || !controller->Find(state)) {
    Log::Warning(name() + ": animator has no state " + std::string(state));
    return;
  }
  Enter(std::string(state));
}

void Animator::Enter(const std::string& state) {
  state_ = state;
  time_ = 0;
  ended_ = false;
  // Events at time 0 fire on entry.
  if (const AnimState* s = controller->Find(state_)) {
    for (auto& e : s->events)
      if (e.time <= 0.f) gameObject()->SendMessage(e.method, e.args);
  }
}

void Animator::OnEnable() {
  if (controller && state_.empty() && !controller->defaultState.empty()) Enter(controller->defaultState);
}

void Animator::EvaluateTransitions() {
  for (auto& t : controller->transitions) {
    if (!t.from.empty() && t.from != state_) continue;
    bool ok = false;
    if (!t.trigger.empty()) {
      auto it = triggers_.find(t.trigger);
      ok = it != triggers_.end() && it->second;
      if (ok) triggers_.erase(it);
    } else if (!t.boolParam.empty()) {
      ok = GetBool(t.boolParam) == t.boolValue && state_ != t.to;
    } else if (!t.intParam.empty()) {
      ok = GetInteger(t.intParam) == t.intValue && state_ != t.to;
    }
    if (ok) {
      Enter(t.to);
      return;
    }
  }
}

void Animator::Update() {
  if (!controller) return;
  if (state_.empty() && !controller->defaultState.empty()) Enter(controller->defaultState);
  EvaluateTransitions();
  const AnimState* s = controller->Find(state_);
  if (!s || ended_) return;
  float dt = (updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
  if (dt <= 0) return;
  float before = time_;
  time_ += dt;
  std::string entered = state_;
  for (auto& e : s->events) {
    if (e.time > before && e.time <= time_) {
      gameObject()->SendMessage(e.method, e.args);
      if (state_ != entered) return;  // an event changed the state
    }
  }
  if (time_ < s->length) return;
  if (s->loop) {
    time_ = std::fmod(time_, s->length);
    return;
  }
  time_ = s->length;
  ended_ = true;
  std::string next = s->next;
  if (!s->onEnd.empty()) gameObject()->SendMessage(s->onEnd);
  if (state_ == entered && !next.empty()) Enter(next);
}

}  // namespace pd
