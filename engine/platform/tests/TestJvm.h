#pragma once
// The desktop Java VM of the tests, with the stub Android-side classes on its class path
// (compiled at build time into FIGHTCORE_JAVA_CLASSES). One VM serves the whole test program;
// each call gives a fresh bridge on it, or null with the reason the VM cannot start (the caller
// skips). A test program that links this also links JvmSanitizerOptions.cpp.
#include <memory>
#include <string>

#include "engine/platform/JniBridge.h"

namespace EngineTests {

inline constexpr const char* kUtil = "fightcore/android/AndroidUtil";
inline constexpr const char* kSdk = "fightcore/android/SdkHelper";
inline constexpr const char* kRecorderHelper = "fightcore/android/RecorderHelper";
inline constexpr const char* kPlayer = "fightcore/android/Player";
inline constexpr const char* kRecorder = "fightcore/android/Recorder";

inline std::unique_ptr<Engine::JniBridge> StartTestJvm(std::string& why) {
  try {
    Engine::JniBridge::Options options;
    options.classPath = FIGHTCORE_JAVA_CLASSES;
    options.vmOptions = {"-Xmx64m", "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1"};
    auto bridge = Engine::JniBridge::Start(options);
    bridge->CallStatic(kRecorder, "Clear", {});
    return bridge;
  } catch (const Engine::BridgeError& e) {
    why = e.what();
    return nullptr;
  }
}

// The stubs' record of what they were asked, one call a line.
inline std::string JavaCalls(Engine::AndroidBridge& bridge) { return bridge.CallStaticString(kRecorder, "Calls", {}); }

}  // namespace EngineTests
