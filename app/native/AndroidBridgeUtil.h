#pragma once
// The handles of the app's Android-side classes, reached through the runtime's bridge: the
// utility class, the SDK-helper class, the screen-recorder helper class, and the current activity
// (the static field "currentActivity" of the engine's player class). The class names are ours.
//
// The handles are made on first use, in the order utility, SDK helper, activity, recorder: each
// class must load and the activity must be readable. A failure is raised to the caller, and the
// next use tries again (a failed start is never remembered as failed for good). Off Android
// nothing here is used.
#include <string>

namespace Engine {
class AndroidBridge;
}

namespace App {

class AndroidBridgeUtil {
 public:
  static constexpr const char* kUtilClass = "fightcore/android/AndroidUtil";
  static constexpr const char* kSdkHelperClass = "fightcore/android/SdkHelper";
  static constexpr const char* kRecorderClass = "fightcore/android/RecorderHelper";
  static constexpr const char* kPlayerClass = "fightcore/android/Player";
  static constexpr const char* kActivityField = "currentActivity";

  // The class names, once the handles are made; Engine::BridgeError when they cannot be.
  static const char* AndroidUtil();
  static const char* QVSDKHelper();
  static const char* ByteRecHelper();
  // Whether the activity is there (it is read afresh).
  static bool Context();
  // The bridge the handles belong to (the runtime's).
  static Engine::AndroidBridge& Bridge();
  // Forgets the handles (the next use makes them again).
  static void Reset();

 private:
  static void Ensure();
};

}  // namespace App
