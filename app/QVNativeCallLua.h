#pragma once
// The table of named script functions that the core calls: one typed callable per function of
// the scripts' module "NativeCallLua", bound by ReloadLua once the scripts are loaded and dropped
// by ReleaseDelegate before the interpreter goes. This module knows no Lua: the scripting host
// installs the binder (SetBinder) and the asset lookup of TryGetFromCache (SetAssetLookup).
//
// Calling a field does not catch: a script error reaches the caller as an exception; so does a
// call of a field that is not bound (NotBound, naming the function), never a call through null.
// Callers that may run before the scripts test isInit first. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "battle/base/Singleton.h"
#include "engine/packs/Asset.h"

namespace Game {
class GameData;
class GameInput;
}  // namespace Game

namespace App {

// One element of an "object array" handed to the scripts.
using ScriptObject = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

class NotBound : public std::logic_error {
 public:
  explicit NotBound(std::string_view name)
      : std::logic_error("the script function NativeCallLua." + std::string(name) + " is not bound") {}
};

// A callable field: empty until bound; calling it empty throws NotBound.
template <class Sig>
class NamedFunction;

template <class R, class... Args>
class NamedFunction<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;
  explicit NamedFunction(const char* luaName) : luaName_(luaName) {}

  R operator()(Args... args) const {
    if (!function_) throw NotBound(luaName_);
    return function_(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return static_cast<bool>(function_); }
  NamedFunction& operator=(Function f) {
    function_ = std::move(f);
    return *this;
  }
  NamedFunction& operator=(std::nullptr_t) {
    function_ = nullptr;
    return *this;
  }
  const Function& get() const { return function_; }
  const char* LuaName() const { return luaName_; }

 private:
  const char* luaName_;
  Function function_;
};

class QVNativeCallLua : public Game::Singleton<QVNativeCallLua> {
 public:
  bool isInit = false;

  NamedFunction<void(std::string, std::vector<ScriptObject>)> ShowUI{"ShowUI"};
  NamedFunction<void(std::string)> Toast{"Toast"};
  NamedFunction<void(bool)> NetDisconnect{"NetDisconnect"};
  NamedFunction<void(std::string)> RemoveNetWait{"RemoveNetWait"};
  NamedFunction<void()> RemoveAllNetWait{"RemoveAllNetWait"};
  NamedFunction<int()> Resolution{"ResolutionLV"};
  NamedFunction<int()> GameFps{"GameFps"};
  NamedFunction<std::string()> GameReplayJson{"ReplayJson"};
  NamedFunction<void(std::string)> GameWriteJson{"WriteJson"};
  NamedFunction<void(std::string)> GamePlayReplay{"PlayReplay"};
  NamedFunction<Game::GameData*()> GameGetGameData{"GetGameData"};
  NamedFunction<std::vector<Game::GameInput*>()> GameGetInputController{"GetInputController"};
  NamedFunction<void(std::string)> Log{"Log"};
  NamedFunction<void(std::string, std::string)> PostEvent{"PostEvent"};
  NamedFunction<void(std::string)> ToastError{"ToastError"};
  NamedFunction<void()> EnterSingleMode{"EnterSingleMode"};
  NamedFunction<void(bool)> OnApplicationFocus{"OnApplicationFocus"};
  NamedFunction<void(bool)> OnApplicationPause{"OnApplicationPause"};
  NamedFunction<void()> OnApplicationQuit{"OnApplicationQuit"};
  NamedFunction<void(std::map<std::string, std::string>)> DictionaryToTable{"DictionaryToTable"};
  NamedFunction<bool()> IsEnglish{"IsEnglish"};
  NamedFunction<void()> LuaWillRestart{"LuaWillRestart"};
  NamedFunction<void(std::string)> ShowHallList{"ShowHallList"};

  // Binds every field from the scripts (through the installed binder, which runs
  // "require 'NativeCallLua'" unprotected): a failure raises to the caller and leaves every
  // field as it was. Does not set isInit. Without a binder: std::logic_error.
  void ReloadLua();
  // isInit false, every field empty.
  void ReleaseDelegate();
  // The asset at a package-relative path, loaded synchronously through the installed lookup (the
  // asset-pack manager's LoadAsset with any asset type); null when the path is unknown.
  Engine::Packs::AssetPtr TryGetFromCache(std::string_view path) const;

  // The binder fills a fresh table (every field empty to begin with) or throws.
  using Binder = std::function<void(QVNativeCallLua& fresh)>;
  static void SetBinder(Binder binder);
  using AssetLookup = std::function<Engine::Packs::AssetPtr(std::string_view path)>;
  static void SetAssetLookup(AssetLookup lookup);

  // Applies f to every callable field, in the order ReloadLua binds them.
  template <class F>
  void ForEachField(F&& f) {
    f(GameGetInputController), f(NetDisconnect), f(RemoveNetWait), f(Resolution), f(GameFps), f(GameReplayJson),
        f(GameWriteJson), f(GamePlayReplay), f(GameGetGameData), f(Toast), f(Log), f(PostEvent), f(ToastError),
        f(EnterSingleMode), f(ShowUI), f(OnApplicationFocus), f(OnApplicationPause), f(OnApplicationQuit),
        f(DictionaryToTable), f(IsEnglish), f(RemoveAllNetWait), f(LuaWillRestart), f(ShowHallList);
  }

 private:
  static inline Binder binder_;
  static inline AssetLookup assetLookup_;
};

}  // namespace App
