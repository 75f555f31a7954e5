#include "platform/sdk/AndroidSDKHelper.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/native/AndroidBridgeUtil.h"
#include "app/settings/ServiceConfig.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace GameChannel {

bool AndroidSDKHelper::FuncCall(std::string_view methodName, const std::vector<Engine::BridgeArg>& param) {
  const auto& allowed = App::ServiceConfig::Instance().funcCallAllowList;
  if (std::find(allowed.begin(), allowed.end(), methodName) == allowed.end()) {
    Engine::Log::Error("FuncCall: the activity method '" + std::string(methodName) + "' is not allowed");
    return false;
  }
  try {
    Engine::AndroidBridge& bridge = App::AndroidBridgeUtil::Bridge();
    if (Engine::Runtime::Current().application().GetPlatform() != Engine::Platform::Android ||
        !bridge.HasStaticObject(App::AndroidBridgeUtil::kPlayerClass, App::AndroidBridgeUtil::kActivityField)) {
      Engine::Log::Warning("FuncCall " + std::string(methodName) + ": there is no activity");
      return false;
    }
    bridge.CallOnStaticObject(App::AndroidBridgeUtil::kPlayerClass, App::AndroidBridgeUtil::kActivityField, methodName,
                              param);
    return true;
  } catch (const std::exception& e) {
    Engine::Log::Error("FuncCall " + std::string(methodName) + " failed: " + e.what());
    return false;
  }
}

}  // namespace GameChannel
