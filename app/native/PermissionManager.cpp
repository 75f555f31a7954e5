#include "app/native/PermissionManager.h"

#include "app/native/AndroidBridgeUtil.h"
#include "engine/platform/AndroidBridge.h"

namespace App {

void PermissionManager::Init() {
  ReceiveMessage<std::string>("OnRequstePermission", [this](const std::string& result) { OnRequstePermission(result); });
}

void PermissionManager::RequstePermission(std::string_view permission) {
  AndroidBridgeUtil::Bridge().CallStaticBool(AndroidBridgeUtil::AndroidUtil(), "RequstePermission",
                                             {std::string(permission), kRequestCode});
  PResult.clear();
}

Engine::Routine PermissionManager::CorRequstePermission(std::string permission) {
  RequstePermission(permission);
  co_await Engine::WaitUntil([this] { return !PResult.empty(); });
  co_await Engine::NextFrame{};
}

bool PermissionManager::CheckPermission(std::string_view permission) {
  return AndroidBridgeUtil::Bridge().CallStaticBool(AndroidBridgeUtil::AndroidUtil(), "CheckPermission",
                                                    {std::string(permission)});
}

bool PermissionManager::CheckCameraEnable() {
  return AndroidBridgeUtil::Bridge().CallStaticBool(AndroidBridgeUtil::AndroidUtil(), "CheckCameraEnable", {});
}

void PermissionManager::GotoSettingPanel() {
  AndroidBridgeUtil::Bridge().CallStatic(AndroidBridgeUtil::AndroidUtil(), "GotSettingPanel", {});
}

}  // namespace App
