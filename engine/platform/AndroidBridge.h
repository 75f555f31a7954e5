#pragma once
// The Android class bridge: what the core calls on the app's Android-side classes.
//
//   bridge.CallStatic("fightcore/android/AndroidUtil", "GotoRate", {});
//   bool granted = bridge.CallStaticBool(util, "CheckPermission", {std::string("android.permission.CAMERA")});
//
// Classes are named in JNI form ("a/b/C"). Arguments are ints and texts; answers are nothing, a
// bool, an int or a text. A call the Android side refuses (no such class or method, a thrown
// exception) raises BridgeError with the Java side's text; it never crashes. Answers come back
// later as messages to a named scene object's method with one text (BridgeMessages), delivered
// on the main thread.
//
// Two implementations: JniBridge (a real Java VM: the device's, or a desktop one through the JNI
// Invocation API) and RecordingBridge (no VM: canned answers, every call recorded).
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

using BridgeArg = std::variant<int, std::string>;

class BridgeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;

  // Whether the class can be loaded; BridgeError when loading it failed for another reason than
  // its absence (a failing static initialiser).
  virtual bool HasClass(std::string_view className) = 0;

  virtual void CallStatic(std::string_view className, std::string_view method, std::span<const BridgeArg> args) = 0;
  virtual bool CallStaticBool(std::string_view className, std::string_view method, std::span<const BridgeArg> args) = 0;
  virtual int CallStaticInt(std::string_view className, std::string_view method, std::span<const BridgeArg> args) = 0;
  // A null answer reads as the empty text.
  virtual std::string CallStaticString(std::string_view className, std::string_view method,
                                       std::span<const BridgeArg> args) = 0;

  virtual int GetStaticInt(std::string_view className, std::string_view field) = 0;
  virtual std::string GetStaticString(std::string_view className, std::string_view field) = 0;
  // Whether the object field (of any type) holds an object.
  virtual bool HasStaticObject(std::string_view className, std::string_view field) = 0;

  // An instance method without answer on the object held in a static field (the current activity
  // in the engine's player class), read afresh for every call. BridgeError when the field is null.
  virtual void CallOnStaticObject(std::string_view className, std::string_view field, std::string_view method,
                                  std::span<const BridgeArg> args) = 0;

  // Convenience forms for a list of arguments written in place.
  void CallStatic(std::string_view c, std::string_view m, std::initializer_list<BridgeArg> a) {
    CallStatic(c, m, std::span<const BridgeArg>(a.begin(), a.size()));
  }
  bool CallStaticBool(std::string_view c, std::string_view m, std::initializer_list<BridgeArg> a) {
    return CallStaticBool(c, m, std::span<const BridgeArg>(a.begin(), a.size()));
  }
  int CallStaticInt(std::string_view c, std::string_view m, std::initializer_list<BridgeArg> a) {
    return CallStaticInt(c, m, std::span<const BridgeArg>(a.begin(), a.size()));
  }
  std::string CallStaticString(std::string_view c, std::string_view m, std::initializer_list<BridgeArg> a) {
    return CallStaticString(c, m, std::span<const BridgeArg>(a.begin(), a.size()));
  }
  void CallOnStaticObject(std::string_view c, std::string_view f, std::string_view m, std::initializer_list<BridgeArg> a) {
    CallOnStaticObject(c, f, m, std::span<const BridgeArg>(a.begin(), a.size()));
  }
};

}  // namespace Engine
