/*
 * Carries the calls a behaviour makes on itself to the engine, which keeps the delayed calls, the
 * routines and the running state. Calls by name go through the class's method table, and one that
 * does not fit is logged and reported as false. The engine is reached through the component's
 * object, so delayed calls need an attached component.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/core/Engine.h"

namespace pd {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? &gameObject_->transform() : nullptr; }

const std::string& Component::name() const { return gameObject_->name; }

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->tag == tag; }

Engine& Component::engine() const { return gameObject_->engine(); }

void Component::SetEnabled(bool enabled) {
  // Without an object there is no engine to tell, so the flag is only stored and no lifecycle hook
  // runs from here.
  if (!gameObject_) {
    enabled_ = enabled;
    return;
  }
  engine().SetComponentEnabled(this, enabled);
}

std::string_view Component::ClassName() const {
  // Worked out on first use and cached: for pd::Foo the part after the last "::" is kept. The
  // demangled buffer comes from malloc, hence std::free, which also accepts null.
  if (className_.empty()) {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    size_t colon = full.rfind("::");
    className_ = colon == std::string::npos ? full : full.substr(colon + 2);
  }
  return className_;
}

bool Component::CallMethod(std::string_view method, std::span<const Value> args) {
  const MethodTable::Entry* e = Methods().Find(method);
  if (!e) {
    Log::Error(std::string(ClassName()) + " has no method " + std::string(method));
    return false;
  }
  if (!e->invoke(*this, args)) {
    Log::Error(std::string(ClassName()) + "." + std::string(method) + " takes " + std::to_string(e->arity) +
               " argument(s) of other kinds than given");
    return false;
  }
  return true;
}

void Component::Invoke(std::string_view method, float seconds) { engine().ScheduleInvoke(this, method, seconds, 0); }

void Component::InvokeRepeating(std::string_view method, float seconds, float rate) {
  // A rate of zero or below becomes 0, which the engine takes as a single call.
  engine().ScheduleInvoke(this, method, seconds, rate > 0 ? rate : 0);
}

void Component::CancelInvoke(std::string_view method) {
  // The engine reads an empty name as every method, so without this check an empty name would
  // cancel all pending calls.
  if (method.empty()) return;
  engine().CancelInvoke(this, method);
}

void Component::CancelInvoke() { engine().CancelInvoke(this, {}); }

bool Component::IsInvoking(std::string_view method) const {
  return !method.empty() && engine().IsInvoking(this, method);
}

bool Component::IsInvoking() const { return engine().IsInvoking(this, {}); }

RoutineId Component::StartCoroutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Log::Warning(std::string(ClassName()) + " cannot start a routine while its object is inactive");
    return {};
  }
  return engine().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { engine().StopRoutine(id); }

void Component::StopAllCoroutines() { engine().StopRoutinesOf(this); }

std::string Value::ToString() const {
  if (isText) return "\"" + text + "\"";
  // Whole numbers print without a fraction: 3.0 gives 3, while 2.5 gives 2.500000.
  double r = static_cast<double>(static_cast<long long>(number));
  if (r == number) return std::to_string(static_cast<long long>(number));
  return std::to_string(number);
}

}  // namespace pd
