#pragma once
// One queued connection event: raised on a socket thread, handled on the main thread.
#include <functional>
#include <string>

namespace Networks {

class NxNetworkBase;

// (sender, result code, text); the codes are NxNetworkBase's.
using NetworkEventHandler = std::function<void(NxNetworkBase& sender, int result, const std::string& msg)>;

struct NxNetworkEvt {
  NxNetworkBase* sender = nullptr;
  int result = 0;
  std::string msg;
  NetworkEventHandler evtHandle;
};

}  // namespace Networks
