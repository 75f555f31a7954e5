// Pools made by scripts, the battle's view events and the view manager, and the asset-pack
// manager's loads (with the script loader) over packs built for the test.
#include <gtest/gtest.h>

#include "app/QVNativeCallLua.h"
#include "assets/tests/AssetsTest.h"
#include "battle/driver/GameManager.h"
#include "engine/tests/EngineTest.h"
#include "script/LuaHostManager.h"
#include "script/bindings/Bindings.h"
#include "script/lua/LuaEnv.h"
#include "script/lua/LuaStack.h"

namespace {

using Script::LuaEnv;
using Script::LuaException;

// Checks the bindings for object pools, battle events and asset packs from both the script side
// and the C++ side. The pool tests share a fixture that binds the core types, the view test builds
// its own environment, and the pack test uses the one that LuaHostManager owns. In the view test
// Lua handlers record what C++ invokes, and in the pack test a Lua routine waits for loads that
// advance with the frames. ErrorOf turns a raised LuaException into text; a chunk that raises
// nothing yields "(no error)", so a search for the expected message fails.
std::string ErrorOf(LuaEnv& env, const std::string& chunk) {
  try {
    env.DoString(chunk);
  } catch (const LuaException& e) {
    return e.what();
  }
  return "(no error)";
}

// env_ is a member of this class, so it is destroyed before the engine scene of the base goes.
class GameBindings : public EngineTests::EngineTest {
 protected:
  GameBindings() { Script::BindCore(env_); }
  LuaEnv env_;
};

TEST_F(GameBindings, ScriptsMakePoolsByNameAndByType) {
  // `c` is the stored `a` again, with its uniqueID still 7: the pool does not reset an item it
  // hands out. `count` stays at 2 because reusing an item creates none, and Stored() falls back to
  // 0.
  env_.DoString(R"(
    local H = Game.ObjectPoolLuaHelper
    local named = H.Create("EffectObjData")
    assert(named:Count() == 0 and named:Stored() == 0)
    local p = H.Create(Game.GameInput, 8)
    local a, b = p:New(), p:New()
    a.uniqueID = 7
    p:Store(a)
    local c = p:New()
    assert(c == a and c.uniqueID == 7 and c ~= b)
    assert(p.count == 2 and p:Count() == 2 and p:Stored() == 0)
    p:Store(b) p:Store(b)          -- stored twice: handed out twice
    assert(p:New() == b and p:New() == b)
    local d = H.Create(Game.GameData)
    assert(d:New().curFps ~= nil and d.count == 1)
  )");
  EXPECT_NE(ErrorOf(env_, "Game.ObjectPoolLuaHelper.Create('Nothing')").find("no pool type named \"Nothing\""),
            std::string::npos);
  EXPECT_NE(ErrorOf(env_, "Game.ObjectPoolLuaHelper.Create(Game.PlayerInfo)").find("ObjectPool: not possible with Game.PlayerInfo"),
            std::string::npos);
  // The item comes from the type's constructor and not from the pool's New, so Store must refuse
  // it although the type matches.
  EXPECT_NE(ErrorOf(env_, "Game.ObjectPoolLuaHelper.Create(Game.GameInput):Store(Game.GameInput())")
                .find("an item that a pool of Game.GameInput handed out expected"),
            std::string::npos);
  EXPECT_NE(ErrorOf(env_, "Game.ObjectPoolLuaHelper.Create(Game.GameInput, -1)").find("capacity -1 out of range"),
            std::string::npos);
}

// Without a runtime, as the headless battle tools run.
TEST(ViewBindings, TheBattlesViewEventsReachScriptHandlersAndTheViewManager) {
  LuaEnv env_;
  Script::BindCore(env_);
  // The effect handler names eleven parameters while the event is invoked with thirteen values;
  // Lua drops the last two. `manager` and `view` are globals so that they outlive this chunk.
  env_.DoString(R"(
    manager = Game.GameManager()
    manager:Init()
    view = GameView.GameViewManager()
    seen = {}
    local logic = manager.LogicManager
    logic.onAddGameViewSound:Add(function(id, hero, act, frame)
      seen[#seen + 1] = "sound " .. id .. " " .. hero .. " " .. act .. " " .. frame
    end)
    logic.onAddGameViewEffect:Add(function(name, owner, clock, flip, pos, x, y, layer, act, roleEffect, state)
      seen[#seen + 1] = "effect " .. name .. " " .. pos.x .. "," .. pos.y .. " " .. tostring(flip) .. " " .. state
    end)
    logic.onAddShake:Add(function(name) seen[#seen + 1] = "shake " .. name end)
    logic.onRemoveGameRole:Add(function(id) view:onRemoveGameRole(id) seen[#seen + 1] = "removed " .. id end)
    manager.framelogicEx:Add(function() seen[#seen + 1] = "frame" end)
  )");
  lua_State* L = env_.State();
  env_.PushGlobal("manager");
  // Get reads the stack top that PushGlobal left, and the pop restores the balance. The pointer
  // stays usable afterwards because the global still keeps the Lua object reachable.
  Game::GameManager* manager = Script::Stack<Game::GameManager*>::Get(L, -1);
  lua_pop(L, 1);
  ASSERT_NE(manager, nullptr);
  Game::GameLogicManager& logic = *manager->LogicManager;
  logic.onAddGameViewSound.Invoke(7, "1001", "attack", 3);
  // The handler sees the position as 10,20 and the flip flag as true. The enum value Follow
  // reaches Lua as the number -1, which ends the expected "effect" line.
  logic.onAddGameViewEffect.Invoke("spark", 7, 12, true, Game::GamePos{10, 20, 0}, 1.5f, 2.5f, 1, "attack", false,
                                   Game::EffectState::Follow, 0, 0);
  logic.onAddShake.Invoke("big");
  // No view exists for role 99. The handler calls the view manager before it records its line, so
  // "removed 99" also shows that this call returned without an error.
  logic.onRemoveGameRole.Invoke(99);
  manager->framelogicEx.Invoke();
  // The lines must stand in the order of the invokes above, and the recorded text is passed as the
  // assert message to show what differed.
  env_.DoString(R"(
    local got = table.concat(seen, "|")
    assert(got == "sound 7 1001 attack 3|effect spark 10,20 true -1|shake big|removed 99|frame", got)
    assert(view:ViewCount() == 0 and view.bAppearAni == true)
    local p = Game.GamePos(1, 2, 3)
    assert(p.x + p.y + p.z == 6)
  )");
}

// The sources have to be written before BuildPacks, which the constructor calls last; the test
// itself initializes the manager.
class PackBindings : public AssetsTests::AssetsTest {
 protected:
  PackBindings() {
    Source("Lua/Probe.lua.bytes", "return {answer = 42}");
    Source("jsondata/a.json", "{\"a\":1}");
    BuildPacks();
  }
};

TEST_F(PackBindings, ScriptsLoadFromThePacksAndTheHostReadsItsScriptsThere) {
  // The lookups are static, so whatever an earlier test installed would still be in force without
  // this line.
  Script::LuaHostManager::assets = Script::PackAssets();
  Initialize();
  // As the launch does before the scripts start: the script pack open, its assets cached.
  ASSERT_NE(Manager().LoadAsset("Lua/Probe.lua.bytes"), nullptr);
  Manager().AddAssetbundleAssetsCache("lua.assetbundle", true);
  auto& host = Script::LuaHostManager::Instance();
  EXPECT_EQ(host.AssetbundleName(), "lua.assetbundle");
  ASSERT_NE(host.GetLuaEnv(), nullptr);
  Script::LuaEnv& env = *host.GetLuaEnv();
  // MapAssetPath gives Lua three results: the success flag, the pack and the name inside it. A
  // missing asset is nil, not an error, in both LoadAsset and TryGetFromCache.
  env.DoString(R"(
    assert(require("Probe").answer == 42)
    local m = AssetBundles.AssetBundleManager.Instance()
    local a = m:LoadAsset("jsondata/a.json")
    assert(a.text == '{"a":1}' and a.type == AssetBundles.AssetType.Text and type(a.name) == "string")
    assert(m:LoadAsset("jsondata/none.json") == nil)
    assert(m:LoadAsset("jsondata/a.json", AssetBundles.AssetType.Text).text == '{"a":1}')
    local ok, pack, name = m:MapAssetPath("jsondata/a.json")
    assert(ok and pack == "jsondata.assetbundle" and name == "jsondata/a.json", pack)
    assert(m:IsAssetLoaded("jsondata/a.json") and m:isFileExists("jsondata/a.json"))
    assert(QVNativeCallLua.Instance():TryGetFromCache("jsondata/a.json").text == '{"a":1}')
    assert(QVNativeCallLua.Instance():TryGetFromCache("nowhere.txt") == nil)
  )");
  // The asynchronous load, awaited by a Lua routine of the host.
  Manager().ClearAssetsCache();
  // The cache was emptied because the synchronous loads had put a.json there. The type argument
  // may be left out, as the second load does. `done` must still be unset right after Start, which
  // shows that the routine waits at its first yield.
  env.DoString(R"(
    local m = AssetBundles.AssetBundleManager.Instance()
    loaded = {}
    Engine.Routine.Start(nil, function()
      coroutine.yield(m:LoadAssetAsync("jsondata/a.json", AssetBundles.AssetType.Text, function(a) loaded.text = a.text end))
      coroutine.yield(m:LoadAssetAsync("nowhere.txt", function(a) loaded.none = (a == nil) end))
      loaded.done = true
    end)
    assert(not loaded.done)
  )");
  // The two loads run one after the other, so the routine needs several frames; ten leaves room
  // for both.
  Frame(10);
  // `none` becomes true only if the callback ran and received nil, so a failed load must still
  // call back.
  env.DoString("assert(loaded.done and loaded.text == '{\"a\":1}' and loaded.none, tostring(loaded.text))");
  EXPECT_NE(ErrorOf(env, "AssetBundles.AssetBundleManager.Instance():LoadAssetAsync('x')").find("a callback function expected"),
            std::string::npos);
  EXPECT_EQ(App::QVNativeCallLua::instance().TryGetFromCache("nowhere.txt"), nullptr);
  // Found again after the clearing above, so the asynchronous load has filled the cache as well.
  EXPECT_NE(App::QVNativeCallLua::instance().TryGetFromCache("jsondata/a.json"), nullptr);
  EXPECT_NE(ErrorOf(env, "require('Missing')").find("module 'Missing' not found"), std::string::npos);
  // The failed require also leaves a log line with the full asset path that the loader built from
  // the module name.
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "MapAssetPath failed : Lua/Missing.lua.bytes"));
}

}  // namespace
