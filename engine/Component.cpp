/*
 * Passes a component's requests on to the runtime's lifecycle, routine scheduler and delayed
 * calls, all reached through the owning object. Until the component is attached there is no owner:
 * stopping and cancelling then do nothing, while starting a routine or a delayed call throws.
 */
#include "engine/Component.h"

#include <stdexcept>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace Engine {

Component::~Component() = default;

Runtime& Component::runtime() const { return owner_->runtime(); }

const std::string& Component::Name() const { return owner_->Name(); }

bool Component::Doomed() const { return destroyRequested_ || destroying_ || !Alive() || owner_->Doomed(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The hooks run before SetEnabled returns. Without an owner only the flag changes, and a later
  // Refresh acts on it.
  if (owner_ && Alive()) runtime().lifecycle_.Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Tests the flags rather than live_, which is still false during OnCreate, so OnCreate can start
  // routines. The owner comes first because the later tests and Name() read through it.
  if (!owner_ || !Alive() || destroying_ || !enabled_ || !owner_->ActiveInHierarchy()) {
    throw std::logic_error("a routine cannot start on a component of " + (owner_ ? "'" + Name() + "'" : "no object") +
                           " that is disabled, inactive or destroyed");
  }
  return runtime().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine) {
  if (owner_) runtime().routines().Stop(routine);
}

void Component::StopAllRoutines() {
  if (owner_) runtime().routines().StopAll(*this);
}

void Component::Invoke(std::string name, double delaySeconds, std::function<void()> call) {
  // Interval 0 marks a call that runs once.
  InvokeRepeating(std::move(name), delaySeconds, 0, std::move(call));
}

void Component::InvokeRepeating(std::string name, double delaySeconds, double intervalSeconds,
                                std::function<void()> call) {
  // Unlike StartRoutine, this accepts a disabled component or an inactive object.
  if (!owner_ || !Alive() || destroying_) throw std::logic_error("a destroyed component cannot make delayed calls");
  runtime().delayed_.Add(*this, std::move(name), delaySeconds, intervalSeconds, std::move(call));
}

void Component::CancelInvoke() {
  if (owner_) runtime().delayed_.Cancel(*this);
}

void Component::CancelInvoke(std::string_view name) {
  if (owner_) runtime().delayed_.Cancel(*this, name);
}

bool Component::IsInvoking(std::string_view name) const { return owner_ && runtime().delayed_.Pending(*this, name); }

void Component::ReceiveMessage(std::string name, std::function<void()> handler) {
  // Wrapped to the signature that handlers with a value use, so one list holds both; the
  // typeid(void) tag tells them apart and the pointer is ignored.
  messages_.push_back({std::move(name), typeid(void),
                       std::make_shared<const MessageCall>([handler = std::move(handler)](const void*) { handler(); })});
}

}  // namespace Engine
