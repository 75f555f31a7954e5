/*
 * Plays an AR service whose operations end at a frame number. Begin stores an interim state, a
 * result and the frame at which the result applies; no callback runs then, and the readers call
 * Settle first to bring the state up to date. The session and its operations share that state, so
 * an operation can still be asked after the session is gone.
 */
#include "engine/world/ARSession.h"

#include <functional>

#include "engine/Runtime.h"
#include "engine/world/Journal.h"

namespace Engine::World {

std::string_view ARSessionStateName(ARSessionState state) {
  switch (state) {
    case ARSessionState::None: return "None";
    case ARSessionState::Unsupported: return "Unsupported";
    case ARSessionState::CheckingAvailability: return "CheckingAvailability";
    case ARSessionState::NeedsInstall: return "NeedsInstall";
    case ARSessionState::Installing: return "Installing";
    case ARSessionState::Ready: return "Ready";
    case ARSessionState::SessionInitializing: return "SessionInitializing";
    case ARSessionState::SessionTracking: return "SessionTracking";
  }
  return "Unknown";
}

// The service's state, shared with the operations it has running.
struct ARSession::Service {
  ARSessionState state = ARSessionState::None;
  ARSessionState result = ARSessionState::None;
  std::int64_t doneAtFrame = -1;  // -1: nothing running

  // Begun in frame 10 with 2 frames to take, an operation ends at 12: a read in frame 11 sees the
  // interim state, one in frame 12 the result.
  void Settle() {
    if (doneAtFrame >= 0 && Runtime::Current().time().FrameCount() >= doneAtFrame) {
      state = result;
      doneAtFrame = -1;
    }
  }
};

namespace {

class ServiceOperation final : public AsyncOperation {
 public:
  explicit ServiceOperation(std::function<bool()> done) : done_(std::move(done)) {}
  bool IsDone() const override { return done_(); }
  float Progress() const override { return IsDone() ? 1.0f : 0.0f; }

 private:
  std::function<bool()> done_;
};

}  // namespace

ARSession::ARSession() : service_(std::make_shared<Service>()) {}

// The copy takes the scripted answers but gets a service of its own, in state None, and an empty
// record. Sharing the service would let one session's operations change the other's state.
ARSession::ARSession(const ARSession& other)
    : Component(other),
      availability(other.availability),
      afterInstall(other.afterInstall),
      checkFrames(other.checkFrames),
      service_(std::make_shared<Service>()) {}

ARSessionState ARSession::state() const {
  service_->Settle();
  return service_->state;
}

std::shared_ptr<AsyncOperation> ARSession::Begin(ARSessionState during, ARSessionState result) {
  service_->Settle();
  // Starting over a running operation replaces its result and end frame, so the earlier operation
  // object then ends together with the new one.
  service_->state = during;
  service_->result = result;
  service_->doneAtFrame = Runtime::Current().time().FrameCount() + (checkFrames > 0 ? checkFrames : 0);
  auto op = std::make_shared<ServiceOperation>([s = service_] {
    s->Settle();
    return s->doneAtFrame < 0;
  });
  service_->Settle();  // an operation of 0 frames is over at once
  return op;
}

std::shared_ptr<AsyncOperation> ARSession::CheckAvailability() {
  Note(calls, "CheckAvailability");
  return Begin(ARSessionState::CheckingAvailability, availability);
}

std::shared_ptr<AsyncOperation> ARSession::Install() {
  Note(calls, "Install");
  return Begin(ARSessionState::Installing, afterInstall);
}

void ARSession::Reset() {
  Note(calls, "Reset");
  service_->Settle();
  // Other states stay as they are, and a running check or install goes on.
  if (service_->state == ARSessionState::SessionTracking) service_->state = ARSessionState::Ready;
}

}  // namespace Engine::World
