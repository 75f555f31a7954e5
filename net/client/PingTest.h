#pragma once
// A scene component that pings three provider probe addresses (settings) for as long as it
// lives, one endless measurement each; a target silent for more than 2000 frames counts a loss
// and starts its measurement afresh.
#include "engine/Component.h"
#include "engine/Routine.h"
#include "net/client/PingData.h"

#include <array>
#include <memory>
#include <string>

namespace Networks {

class PingTest : public Engine::Component {
 public:
  static constexpr int TIMEOUT_FRAMES = 2000;
  // The probe addresses of the Ali, Tencent and Baidu targets (settings).
  static inline std::array<std::string, 3> ProbeAddresses = {"127.0.0.1", "127.0.0.1", "127.0.0.1"};

  PingTest();
  void OnStart() override;
  void OnFrame() override;

  // Ali, Tencent, Baidu.
  std::array<std::unique_ptr<PingData>, 3> targets;

 private:
  std::array<Engine::RoutineHandle, 3> running;
  bool started = false;
};

}  // namespace Networks
