#pragma once
// The AR service as a scriptable fake: no camera, no tracking. A test says what the device answers
// (the state the availability check and the install end in, and how many frames each takes); the
// session keeps the service's state and records every operation called on it in `calls`.
//
// The state is the service's, not the component's: it is read and changes whether or not the
// session's object is active, as on a device.
// The records keep the newest entries only (Journal.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Engine::World {

// In the order of the service: every state after Unsupported means the device can run AR.
enum class ARSessionState : std::int32_t {
  None,
  Unsupported,
  CheckingAvailability,
  NeedsInstall,
  Installing,
  Ready,
  SessionInitializing,
  SessionTracking,
};
std::string_view ARSessionStateName(ARSessionState state);

class ARSession : public Component {
 public:
  ARSession();
  ARSession(const ARSession& other);

  // What the device answers.
  ARSessionState availability = ARSessionState::Ready;  // after the availability check
  ARSessionState afterInstall = ARSessionState::Ready;  // after an install
  int checkFrames = 1;                                   // frames either operation takes

  ARSessionState state() const;
  // The availability check: the state is CheckingAvailability (Installing) until `checkFrames`
  // frames have begun, then `availability` (`afterInstall`). Wait for the operation to end.
  std::shared_ptr<AsyncOperation> CheckAvailability();
  std::shared_ptr<AsyncOperation> Install();
  // A reset of the tracking: recorded; a tracking session goes back to Ready.
  void Reset();

  std::vector<std::string> calls;  // "CheckAvailability", "Install", "Reset"

 private:
  struct Service;
  std::shared_ptr<AsyncOperation> Begin(ARSessionState during, ARSessionState result);
  std::shared_ptr<Service> service_;
};

}  // namespace Engine::World
