#pragma once
// Android runtime permissions through the utility class (the scene object "PermissionManager",
// which the Android side answers). PResult is the last answer, empty while a request is pending.
// These calls test no platform: they are for Android, where the utility class exists.
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "engine/SceneSingleton.h"

namespace App {

class PermissionManager : public Engine::SceneSingleton<PermissionManager> {
 public:
  static constexpr int kRequestCode = 9999;

  // "RequstePermission"(permission, 9999); its answer is ignored; PResult becomes empty.
  void RequstePermission(std::string_view permission);
  // The same, then waits until the answer arrived; it ends on the frame after it did.
  Engine::Routine CorRequstePermission(std::string permission);
  void OnRequstePermission(std::string_view result) { PResult = result; }
  bool CheckPermission(std::string_view permission);
  bool CheckCameraEnable();
  void GotoSettingPanel();

  std::string PResult;

 protected:
  void Init() override;
};

}  // namespace App
