/*
 * Builds animation controllers from JSON or code and runs them. A controller is shared, constant
 * data; the Animator holds what changes: the current state, its time and the parameters. Each
 * Update declares parameters if needed, enters the default state if there is none, tries the
 * transitions, then advances time, fires the events passed and handles the state's end. Messages
 * go out in the middle of this and their handlers may call Play, so the code checks the state
 * again after sending.
 */
#include "platform/anim/Animator.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentReader.h"
#include "platform/core/Engine.h"

namespace pd {

// The pointer leads into `states`, so it lasts only as long as the controller and its list stay
// unchanged.
const AnimState* AnimatorController::Find(std::string_view state) const {
  for (auto& s : states)
    if (s.name == state) return &s;
  return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::OneShot(std::string name, float seconds,
                                                                     std::string onEnd) {
  // Written as a negation so that NaN, which fails every comparison, is refused as well.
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
  // The last argument turns exceptions off; malformed text comes back as a discarded value, tested
  // below.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  std::vector<std::string> errors;
  std::shared_ptr<const AnimatorController> c;
  if (j.is_discarded() || !j.is_object()) errors.push_back("animator: not a JSON object");
  else c = Parse(j, "animator", errors);
  // Only the first problem fits the single string; Parse gives the full list.
  if (!c && error) *error = errors.empty() ? "animator: not valid" : errors.front();
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& j, std::string_view where,
                                                                    std::vector<std::string>& errors) {
  ContentReader r{std::string(where)};
  auto c = std::make_shared<AnimatorController>();
  if (!j.is_object()) r.Fail("", "must be an object");
  r.Text(j, "name", "", c->name, false);
  r.Text(j, "default", "", c->defaultState, false);
  constexpr double kLongest = 3600.0;  // seconds: an hour-long state is a typing slip
  if (const nlohmann::json* states = r.List(j, "states", "")) {
    for (size_t i = 0; i < states->size(); ++i) {
      const nlohmann::json& s = (*states)[i];
      std::string at = ContentReader::Index("states", i);
      if (!s.is_object()) {
        r.Fail(at, "must be an object");
        continue;
      }
      AnimState st;
      r.Text(s, "name", at, st.name, true, true);
      r.Number(s, "length", at, 1e-3, kLongest, st.length, false);
      r.Bool(s, "loop", at, st.loop, false);
      r.Text(s, "onEnd", at, st.onEnd, false);
      r.Text(s, "next", at, st.next, false);
      if (const nlohmann::json* events = r.List(s, "events", at, false)) {
        for (size_t k = 0; k < events->size(); ++k) {
          std::string ev = ContentReader::Index(ContentReader::Join(at, "events"), k);
          AnimEvent e;
          if ((*events)[k].is_object()) {
            r.Number((*events)[k], "time", ev, 0, kLongest, e.time, false);
            r.Text((*events)[k], "method", ev, e.method, true, true);
          } else {
            r.Fail(ev, "must be an object");
          }
          st.events.push_back(std::move(e));
        }
      }
      c->states.push_back(std::move(st));
    }
  }
  if (const nlohmann::json* transitions = r.List(j, "transitions", "", false)) {
    for (size_t i = 0; i < transitions->size(); ++i) {
      const nlohmann::json& t = (*transitions)[i];
      std::string at = ContentReader::Index("transitions", i);
      if (!t.is_object()) {
        r.Fail(at, "must be an object");
        continue;
      }
      AnimTransition tr;
      r.Text(t, "from", at, tr.from, false);
      r.Text(t, "to", at, tr.to, true, true);
      r.Text(t, "trigger", at, tr.trigger, false);
      r.Text(t, "bool", at, tr.boolParam, false);
      r.Bool(t, "value", at, tr.boolValue, false);
      r.Text(t, "int", at, tr.intParam, false);
      r.Int(t, "intValue", at, INT32_MIN, INT32_MAX, tr.intValue, false);
      // The states have all been read by now, so a transition may name any of them, whatever their
      // order in the content.
      if (!tr.to.empty() && !c->Find(tr.to)) r.Fail(at, "unknown state " + tr.to);
      c->transitions.push_back(std::move(tr));
    }
  }
  // Checked after the whole list is read, because `next` may name a state that stands further
  // down.
  for (size_t i = 0; i < c->states.size(); ++i)
    if (const std::string& next = c->states[i].next; !next.empty() && !c->Find(next))
      r.Fail(ContentReader::Index("states", i) + ".next", "unknown next state " + next);
  if (!c->defaultState.empty() && !c->Find(c->defaultState)) r.Fail("default", "unknown state " + c->defaultState);
  // Without a named default, the first state in the list is the one entered.
  if (c->defaultState.empty() && !c->states.empty()) c->defaultState = c->states.front().name;
  // One problem anywhere rejects the whole controller, so an Animator is never given a half-read
  // one from here.
  if (!r.ok()) {
    errors.insert(errors.end(), r.errors().begin(), r.errors().end());
    return nullptr;
  }
  return c;
}

Animator::Animator() { params_.reserve(kParamRoom); }

Animator::Param* Animator::FindParam(ParamKind kind, std::string_view name) {
  for (Param& p : params_)
    if (p.kind == kind && p.name == name) return &p;
  return nullptr;
}
const Animator::Param* Animator::FindParam(ParamKind kind, std::string_view name) const {
  return const_cast<Animator*>(this)->FindParam(kind, name);
}
// Kind and name together identify a parameter, so a bool and a float of the same name are separate
// entries. The reference is good only until another parameter is added, since the list may then
// move.
Animator::Param& Animator::PutParam(ParamKind kind, std::string_view name) {
  if (Param* p = FindParam(kind, name)) return *p;
  return params_.emplace_back(Param{std::string(name), kind});
}

void Animator::SetTrigger(std::string_view name) { PutParam(ParamKind::Trigger, name).value = 1.f; }
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = FindParam(ParamKind::Trigger, name)) p->value = 0.f;
}
void Animator::SetBool(std::string_view name, bool v) { PutParam(ParamKind::Bool, name).value = v ? 1.f : 0.f; }
// A parameter that was never set reads as false, and the float and integer getters likewise give
// 0.
bool Animator::GetBool(std::string_view name) const {
  const Param* p = FindParam(ParamKind::Bool, name);
  return p && p->value != 0.f;
}
void Animator::SetFloat(std::string_view name, float v) { PutParam(ParamKind::Float, name).value = v; }
float Animator::GetFloat(std::string_view name) const {
  const Param* p = FindParam(ParamKind::Float, name);
  return p ? p->value : 0.f;
}
void Animator::SetInteger(std::string_view name, int v) { PutParam(ParamKind::Int, name).intValue = v; }
int Animator::GetInteger(std::string_view name) const {
  const Param* p = FindParam(ParamKind::Int, name);
  return p ? p->intValue : 0;
}

// Runs from 0 at entry to 1 at the end of a state: 0.5 s into a 2 s state gives 0.25.
float Animator::normalizedTime() const {
  const AnimState* s = controller ? controller->Find(state_) : nullptr;
  return s && s->length > 0 ? time_ / s->length : 0.f;
}

// An unknown state is logged and the current one goes on. Naming the state already playing
// restarts it from time 0.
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
  // Update stops advancing once a state has ended; clearing the flag sets time running again.
  ended_ = false;
  // Events at time 0 fire on entry.
  if (const AnimState* s = controller->Find(state_)) {
    for (auto& e : s->events)
      if (e.time <= 0.f) gameObject()->SendMessage(e.method, e.args);
  }
}

void Animator::DeclareParameters() {
  // Comparing the pointer makes the call from every Update cheap. A newly given controller adds
  // its own parameters, and values set earlier are kept, because PutParam returns the existing
  // entry.
  if (!controller || declared_ == controller.get()) return;
  declared_ = controller.get();
  for (const AnimTransition& t : controller->transitions) {
    if (!t.trigger.empty()) PutParam(ParamKind::Trigger, t.trigger);
    if (!t.boolParam.empty()) PutParam(ParamKind::Bool, t.boolParam);
    if (!t.intParam.empty()) PutParam(ParamKind::Int, t.intParam);
  }
}

void Animator::OnEnable() {
  // The parameters the transitions read are known up front, so the first time game code sets
  // one (an officer's first step out of the car) does not allocate mid-play.
  DeclareParameters();
  // A state that is already set is left alone, so switching the animator off and on resumes it
  // where it was.
  if (controller && state_.empty() && !controller->defaultState.empty()) Enter(controller->defaultState);
}

// Transitions are tried in list order and the first that holds wins, one per call. Each tests a
// single condition, trigger before bool before int; one with no condition does not fire.
void Animator::EvaluateTransitions() {
  for (auto& t : controller->transitions) {
    if (!t.from.empty() && t.from != state_) continue;
    bool ok = false;
    if (!t.trigger.empty()) {
      Param* p = FindParam(ParamKind::Trigger, t.trigger);
      ok = p && p->value != 0.f;
      // Consumed before Enter, so handlers of the new state's time 0 events find it clear. A
      // trigger whose transitions do not start from the current state stays set until one does.
      if (ok) p->value = 0.f;
    } else if (!t.boolParam.empty()) {
      // A bool goes on holding frame after frame; without the test against `to`, the state would
      // be re-entered each Update and its time would never leave 0. A trigger is used up, so it
      // may re-enter its own state.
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

float Animator::currentStateLength() const {
  const AnimState* s = controller ? controller->Find(state_) : nullptr;
  return s ? s->length : 0.f;
}

void Animator::Update() {
  if (!controller) return;
  DeclareParameters();  // a controller given after the animator was enabled
  if (state_.empty() && !controller->defaultState.empty()) Enter(controller->defaultState);
  EvaluateTransitions();
  const AnimState* s = controller->Find(state_);
  if (!s || ended_) return;
  // A speed of 0 or below freezes the state's time, though the transitions above have still been
  // tried.
  float dt = (updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
  if (dt <= 0) return;
  float before = time_;
  time_ += dt;
  // Copied because a handler may change `state_` through Play, and the comparison needs the name
  // from before.
  std::string entered = state_;
  for (auto& e : s->events) {
    // The window leaves out its start and takes in its end. An event at 0.5 fires in the frame
    // going from 0.48 to 0.52 and not in the next, which starts at 0.52; events at time 0 are left
    // to Enter.
    if (e.time > before && e.time <= time_) {
      gameObject()->SendMessage(e.method, e.args);
      // `s` and `time_` no longer belong together once the state has changed, so the rest of this
      // frame is dropped.
      if (state_ != entered) return;  // an event changed the state
    }
  }
  if (time_ < s->length) return;
  if (s->loop) {
    // Keeps the overshoot so that loops hold their pace: 1.05 s in a 1 s loop goes on from 0.05.
    time_ = std::fmod(time_, s->length);
    return;
  }
  time_ = s->length;
  // Set before onEnd is called: if the handler plays another state, Enter clears the flag, and
  // setting it afterwards would freeze that new state.
  ended_ = true;
  // Copied before the message goes out, since a handler may replace the controller that owns `s`.
  std::string next = s->next;
  if (!s->onEnd.empty()) gameObject()->SendMessage(s->onEnd);
  // A state chosen by the onEnd handler takes precedence over `next`.
  if (state_ == entered && !next.empty()) Enter(next);
}

}  // namespace pd
