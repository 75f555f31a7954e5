/*
 * Checks once per bridge that the Android classes and the activity can be reached, then hands out
 * the class names. The accessors go through Ensure, which remembers its success in madeFor.
 */
#include "app/native/AndroidBridgeUtil.h"

#include "engine/Runtime.h"
#include "engine/platform/AndroidBridge.h"

namespace App {

namespace {
Engine::AndroidBridge* madeFor = nullptr;  // the bridge whose handles were made
}

Engine::AndroidBridge& AndroidBridgeUtil::Bridge() { return Engine::Runtime::Current().bridge(); }

void AndroidBridgeUtil::Ensure() {
  Engine::AndroidBridge& bridge = Bridge();
  // Compared by address, so another bridge object is checked anew.
  if (madeFor == &bridge) return;
  for (const char* name : {kUtilClass, kSdkHelperClass}) {
    if (!bridge.HasClass(name)) throw Engine::BridgeError(std::string(name) + ": class not found");
  }
  if (!bridge.HasStaticObject(kPlayerClass, kActivityField))
    throw Engine::BridgeError(std::string(kPlayerClass) + "." + kActivityField + " holds no activity");
  if (!bridge.HasClass(kRecorderClass)) throw Engine::BridgeError(std::string(kRecorderClass) + ": class not found");
  // Set last: a throw above leaves it unchanged.
  madeFor = &bridge;
}

const char* AndroidBridgeUtil::AndroidUtil() {
  Ensure();
  return kUtilClass;
}

const char* AndroidBridgeUtil::QVSDKHelper() {
  Ensure();
  return kSdkHelperClass;
}

const char* AndroidBridgeUtil::ByteRecHelper() {
  Ensure();
  return kRecorderClass;
}

bool AndroidBridgeUtil::Context() {
  // Without an activity the first call throws here; once the check has passed, a lost activity
  // gives false instead.
  Ensure();
  return Bridge().HasStaticObject(kPlayerClass, kActivityField);
}

void AndroidBridgeUtil::Reset() { madeFor = nullptr; }

}  // namespace App
