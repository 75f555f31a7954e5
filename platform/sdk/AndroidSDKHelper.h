#pragma once
// Lets the scripts call an instance method of the current activity by name. Only the methods on
// the allow-list (the funcCallAllowList setting) are called; the activity is read afresh for every
// call; a refused name, a missing activity and every failure of the call are logged, never thrown.
#include <string_view>
#include <vector>

#include "engine/platform/AndroidBridge.h"

namespace GameChannel {

class AndroidSDKHelper {
 public:
  // True when the call was made and returned.
  static bool FuncCall(std::string_view methodName, const std::vector<Engine::BridgeArg>& param);
};

}  // namespace GameChannel
