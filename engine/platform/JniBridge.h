#pragma once
// The bridge over JNI. On Android it would run in the app's own VM; here it starts a desktop Java
// VM through the JNI Invocation API (libjvm is opened at run time, so nothing links against it and
// machines without a JDK still run everything else).
//
// One VM per process: the first Start creates it with the given class path and keeps it to the
// end of the process (a VM cannot be made twice in one process); later Starts join it, and their
// class path must be the same. The message class's static native method
//   static native void send(String object, String method, String text)
// is bound to BridgeMessages::Post, so the Java side answers from any of its threads.
//
// Calls run on the calling thread, attached to the VM on first use; every call works inside a
// local reference frame, so long-lived native threads do not pile up references. Class and
// method lookups are cached; a lookup that failed is tried again on the next call. A thrown Java
// exception is cleared and raised as BridgeError with its text ("java.lang.X: message").
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AndroidBridge.h"

namespace Engine {

class JniBridge final : public AndroidBridge {
 public:
  struct Options {
    std::string classPath;                                     // folders or jars, ':'-separated
    std::string messageClass = "fightcore/android/NativeMessages";
    std::vector<std::string> vmOptions;                        // further -X options
  };

  // Starts or joins the VM; BridgeError with the reason when no VM can be had (no libjvm, a
  // failed start, a class path other than the VM's, no message class).
  static std::unique_ptr<JniBridge> Start(const Options& options);
  // Where libjvm is looked for: $JAVA_HOME/lib/server, then the JDK found at build time.
  static std::vector<std::filesystem::path> VmLibraryCandidates();

  ~JniBridge() override;
  JniBridge(const JniBridge&) = delete;
  JniBridge& operator=(const JniBridge&) = delete;

  bool HasClass(std::string_view className) override;
  void CallStatic(std::string_view c, std::string_view m, std::span<const BridgeArg> args) override;
  bool CallStaticBool(std::string_view c, std::string_view m, std::span<const BridgeArg> args) override;
  int CallStaticInt(std::string_view c, std::string_view m, std::span<const BridgeArg> args) override;
  std::string CallStaticString(std::string_view c, std::string_view m, std::span<const BridgeArg> args) override;
  int GetStaticInt(std::string_view c, std::string_view field) override;
  std::string GetStaticString(std::string_view c, std::string_view field) override;
  bool HasStaticObject(std::string_view c, std::string_view field) override;
  void CallOnStaticObject(std::string_view c, std::string_view field, std::string_view method,
                          std::span<const BridgeArg> args) override;

  using AndroidBridge::CallStatic;
  using AndroidBridge::CallStaticBool;
  using AndroidBridge::CallStaticInt;
  using AndroidBridge::CallStaticString;
  using AndroidBridge::CallOnStaticObject;

 private:
  struct State;
  explicit JniBridge(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace Engine
