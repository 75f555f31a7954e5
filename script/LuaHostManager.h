#pragma once
// The app's one Lua interpreter: makes the environment (script loader over the asset cache, the
// built-in modules "rapidjson" then "pb", the core's bindings), runs the entry scripts and their
// entry functions, ticks the interpreter every frame (a full collection on every 3600th engine
// frame), forwards scene loads and the app's quit to the scripts once a game main function has
// run, and rebuilds everything after the script pack changed (Restart).
//
// A scene singleton under "Boot". Every text it runs goes through SafeDoString, which logs and
// swallows script errors as
//   "LuaEnv exception : <message>\n <traceback>"
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneSingleton.h"
#include "engine/Subscription.h"
#include "script/ScriptAssets.h"
#include "script/lua/LuaEnv.h"

namespace Script {

class LuaUpdater;

class LuaHostManager : public Engine::SceneSingleton<LuaHostManager> {
 public:
  static constexpr const char* luaAssetbundleAssetName = "Lua";
  static constexpr const char* commonMainScriptName = "Common.Main";
  static constexpr const char* gameMainScriptName = "GameMain";
  static constexpr const char* hotfixMainScriptName = "Hotfix.HotfixMain";
  static constexpr const char* kChunkName = "chunk";

  // Settings, read when an environment is made.
  static inline ScriptAssets assets = PackAssets();  // where CustomLoader looks: the packs
  static inline std::uint64_t instructionLimit = 1'000'000'000;  // per call from C++; 0 = none

  void InitLuaEnv();
  void OnInit();
  void InitLua();
  void LoadScript(std::string_view name);
  void ReloadScript(std::string_view name);
  void SafeDoString(std::string_view text);
  void StartHotfix(bool restart);
  void StopHotfix();
  void StartGame();
  void StartSingleMode();
  void Restart();

  // The script loader: "a.b" -> "a/b.lua" (written back into name), read from
  // "Lua/a/b.lua.bytes" through the asset-path map and the cache; none (logged) when missing.
  static std::optional<std::string> CustomLoader(std::string& name);

  LuaEnv* GetLuaEnv() const { return luaEnv.get(); }
  bool HasGameStart() const { return hasGameStart_; }
  const std::string& AssetbundleName() const { return assetbundleName_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnQuit() override;
  void Dispose() override;

 protected:
  void Init() override;

 private:
  std::unique_ptr<LuaEnv> luaEnv;
  std::vector<std::unique_ptr<LuaEnv>> retired_;  // refused to go while C++ held their functions
  Engine::Handle<LuaUpdater> luaUpdater;
  bool hasGameStart_ = false;
  std::string assetbundleName_;
  Engine::Subscription sceneLoaded_;
};

}  // namespace Script
