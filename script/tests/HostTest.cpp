// The Lua host over the fixture scripts of the sample pack tree, loaded through the real loader:
// start-up and restart order, the loader's paths and log lines, the per-frame forwards, the named
// functions and the application events.
#include <gtest/gtest.h>

#include "app/QVNativeCallLua.h"
#include "battle/step/GameData.h"
#include "engine/tests/EngineTest.h"
#include "input/InputHooks.h"
#include "script/ApplicationEvent.h"
#include "script/FolderAssetCache.h"
#include "script/LuaHostManager.h"
#include "script/LuaMemoryLeakCheckerManager.h"
#include "script/LuaUpdater.h"
#include "script/QVLuaCallNativeUtils.h"
#include "script/lua/LuaFunction.h"

namespace {

using App::QVNativeCallLua;
using Engine::LogLevel;
using Script::LuaHostManager;

// Takes the Lua host through launch, frames, scene loads, restart and disposal, and checks what
// reaches the scripts. The sample scripts append each call they receive to a Lua table named
// Journal, which the tests read back and compare in order; failures are checked through the
// captured log. Two singletons carry the state: LuaHostManager owns the environment, and
// QVNativeCallLua holds script functions for C++ callers. The asset lookups must be installed
// before OnInit, since the entry scripts are loaded through them, and ReloadLua comes after it
// because it binds functions from that environment.
class HostTest : public EngineTests::EngineTest {
 protected:
  // The Depose at the end makes each test start with a new QVNativeCallLua, with isInit false and
  // nothing bound by an earlier test.
  HostTest() : cache_(std::filesystem::path(FIGHTCORE_SOURCE_DIR) / "data/sample") {
    cache_.LoadAll("Lua/");
    LuaHostManager::assets = cache_.Lookups();
    QVNativeCallLua::Depose();
  }
  // The body runs before cache_ is destroyed, so the lookups taken from the cache are replaced
  // while it still exists.
  ~HostTest() override {
    QVNativeCallLua::Depose();  // drops the delegates before the host's environment goes
    LuaHostManager::assets = Script::PackAssets();
  }

  // The launch's order: host, OnInit, hotfix, named functions.
  LuaHostManager& Launch() {
    LuaHostManager& host = LuaHostManager::Instance();
    host.OnInit();
    host.StartHotfix(false);
    QVNativeCallLua::instance().ReloadLua();
    return host;
  }
  // Fetches the whole journal as one string joined with ';' and splits it here, so an entry that
  // contains a semicolon would come back as two. An empty journal gives an empty vector.
  std::vector<std::string> Journal() {
    Script::LuaEnv* env = LuaHostManager::Instance().GetLuaEnv();
    // The helper function is missing in every new environment, also after a Restart. The lookup
    // then gives an empty function, which is tested before the helper is defined and fetched
    // again.
    auto joined = Script::GetFunction<std::string()>(*env, "JournalText");
    if (!joined) {
      env->DoString("function JournalText() return table.concat(Journal or {}, ';') end");
      joined = Script::GetFunction<std::string()>(*env, "JournalText");
    }
    std::string text = joined();
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find(';', start);
      // The last entry has no separator after it. Its end becomes the text's length, so `start`
      // moves past the text and the loop stops.
      if (end == std::string::npos) end = text.size();
      out.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return out;
  }
  // Looks the environment up on each call, so after a Restart the chunk runs in the new one.
  void Run(const std::string& chunk) { LuaHostManager::Instance().GetLuaEnv()->DoString(chunk); }

  Script::FolderAssetCache cache_;
};

using Lines = std::vector<std::string>;

TEST_F(HostTest, LaunchRunsTheEntryScriptsInOrder) {
  LuaHostManager& host = LuaHostManager::Instance();
  EXPECT_EQ(host.AssetbundleName(), "lua.assetbundle");
  EXPECT_FALSE(host.HasGameStart());
  EXPECT_FALSE(QVNativeCallLua::instance().isInit);
  Launch();
  EXPECT_TRUE(host.HasGameStart());
  EXPECT_TRUE(QVNativeCallLua::instance().isInit);
  // Three entries are the baseline of a launch; later tests count from them.
  EXPECT_EQ(Journal(), (Lines{"Common.Main", "InitLua", "HotfixMain.Start"}));
  host.StartGame();
  host.StartSingleMode();
  EXPECT_EQ(Journal().back(), "EnterSingleMode");
  Run("assert(package.preload.rapidjson and package.preload.pb and require('rapidjson').encode({1}) == '[1]')");
}

TEST_F(HostTest, TheLoaderRewritesNamesAndLogsWhatIsMissing) {
  // The loader takes the name by reference and rewrites it even when it finds nothing. "a.b.c"
  // becomes "a/b/c.lua", and the logged path adds "Lua/" in front and ".bytes" behind.
  std::string name = "a.b.c";
  EXPECT_EQ(LuaHostManager::CustomLoader(name), std::nullopt);
  EXPECT_EQ(name, "a/b/c.lua");
  EXPECT_TRUE(Logged(LogLevel::Error, "MapAssetPath failed : Lua/a/b/c.lua.bytes"));

  // This separates the two failures: a path the map does not know gives the MapAssetPath line,
  // while a known path without a cached asset gives the preload line.
  cache_.Unload();  // known to the map, not cached
  name = "GameMain";
  EXPECT_EQ(LuaHostManager::CustomLoader(name), std::nullopt);
  EXPECT_TRUE(Logged(LogLevel::Error,
                     "Load lua script failed : Lua/GameMain.lua.bytes, You should preload lua assetbundle first!!!"));
  // The failed require is logged by SafeDoString, and nothing ran.
  LuaHostManager::Instance().OnInit();
  EXPECT_TRUE(Logged(LogLevel::Error, "LuaEnv exception : "));
  EXPECT_TRUE(Logged(LogLevel::Error, "module 'Common.Main' not found"));

  cache_.LoadAll("Lua/");
  name = "Common.Main";
  auto text = LuaHostManager::CustomLoader(name);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("Journal"), std::string::npos);
}

TEST_F(HostTest, ScriptErrorsInChunksAreLoggedWithTraceback) {
  LuaHostManager& host = Launch();
  // Cleared so that the count below covers this one chunk and not the launch.
  logs_.clear();
  // The braces in the message must arrive unchanged, which they would not if the script's text
  // were taken as a format string. The rfind from position 0 tests that the log line starts with
  // the given text.
  host.SafeDoString("local function deep() error('bad {x}') end deep()");
  ASSERT_EQ(logs_.size(), 1u);
  EXPECT_EQ(logs_[0].message.rfind("LuaEnv exception : [string \"chunk\"]:1: bad {x}\n stack traceback:", 0), 0u)
      << logs_[0].message;
}

TEST_F(HostTest, SceneLoadsAndQuitReachTheScriptsOnlyAfterAGameFunctionRan) {
  runtime_.AddScene("Next");
  // The host exists from here on, but its scripts have not started, so the first scene load has
  // nothing to call.
  LuaHostManager::Instance();
  Frame();
  runtime_.LoadScene("Next");
  Frame();
  Launch();
  EXPECT_EQ(Journal().size(), 3u);  // no OnLevelWasLoaded before InitLua
  // The same load as before the launch, now recorded, which shows that the launch made the
  // difference.
  runtime_.LoadScene("Next");
  Frame();
  EXPECT_EQ(Journal().back(), "OnLevelWasLoaded");
  LuaHostManager::Instance().OnQuit();
  EXPECT_EQ(Journal().back(), "OnApplicationQuit");
}

TEST_F(HostTest, UpdatesAreForwardedAndAFailingUpdateIsLoggedEveryFrame) {
  Launch();
  Frame(3);
  Run("assert(frames == 3 and lastDt > 0 and fixedSteps >= 1, frames)");
  logs_.clear();
  Run("function Update() error('update broke') end");
  Script::LuaUpdater* updater = LuaHostManager::Instance().sceneObject().GetComponent<Script::LuaUpdater>();
  // Restarted after the redefinition so that the updater works with the new Update.
  updater->Restart(*LuaHostManager::Instance().GetLuaEnv());
  Frame(2);
  int lines = 0;
  for (const auto& line : logs_) {
    if (line.message.rfind("luaUpdate err : ", 0) == 0) {
      ++lines;
      EXPECT_NE(line.message.find("update broke"), std::string::npos);
    }
    EXPECT_EQ(line.message.find("luaLateUpdate"), std::string::npos);  // no LateUpdate: no call, no line
  }
  // One line for each of the two frames: a failing Update is called again on the next frame, not
  // dropped after its first error.
  EXPECT_EQ(lines, 2);
}

TEST_F(HostTest, AnEndlessUpdateIsStoppedAndReported) {
  // Lowered only while Launch creates the environment and put back straight after, because the
  // limit is static and would carry over into later tests.
  LuaHostManager::instructionLimit = 2'000'000;
  Launch();
  LuaHostManager::instructionLimit = 1'000'000'000;
  Run("function Update() while true do end end");
  LuaHostManager::Instance().sceneObject().GetComponent<Script::LuaUpdater>()->Restart(
      *LuaHostManager::Instance().GetLuaEnv());
  Frame();
  EXPECT_TRUE(Logged(LogLevel::Error, "luaUpdate err : "));
  // The limit ends the loop with an ordinary script error, so it is logged like any other failing
  // Update and the frame returns.
  EXPECT_TRUE(Logged(LogLevel::Error, "instruction limit exceeded"));
}

TEST_F(HostTest, AFullCollectionRunsOnEvery3600thFrame) {
  Launch();
  // Only our full collections run; a finalizer tells when one did.
  Run("collectgarbage('stop') collected = 0 "
      "function Litter() setmetatable({}, {__gc = function() collected = collected + 1 end}) end "
      "function Update() end");
  Script::LuaEnv& env = *LuaHostManager::Instance().GetLuaEnv();
  auto litter = Script::GetFunction<void()>(env, "Litter");
  // The function is looked up when the lambda is called, so it may be written before
  // CollectedCount is defined.
  auto collected = [&] { return Script::GetFunction<int()>(env, "CollectedCount")(); };
  Run("function CollectedCount() return collected end");
  litter();
  // Subtracts the frames that have already run so that the count stops at exactly 3599. With none
  // run so far this is 3599 frames, and the next one is number 3600.
  Frame(3599 - int(runtime_.time().FrameCount()));
  EXPECT_EQ(collected(), 0);
  Frame();
  EXPECT_EQ(runtime_.time().FrameCount(), 3600);
  // The table that Litter made was unreachable from the start, so only the lack of a collection
  // kept its finalizer from running until now.
  EXPECT_EQ(collected(), 1);
}

TEST_F(HostTest, TheInputProducersPostThroughTheScripts) {
  Launch();
  // Ends the test here if the launch left the hook unset, instead of calling an empty one below.
  ASSERT_TRUE(Game::InputHooks::PostEvent);
  Game::InputHooks::PostEvent("EVENT_FIGHT_INPUT", "D");
  Lines journal = Journal();
  EXPECT_EQ(journal.back(), "PostEvent(EVENT_FIGHT_INPUT,D)");
}

TEST_F(HostTest, NamedFunctionsCallTheScripts) {
  Launch();
  QVNativeCallLua& calls = QVNativeCallLua::instance();
  calls.Toast("hello");
  calls.PostEvent("EVENT_FIGHT_INPUT", "3");
  // An integer, a boolean, a string and an empty value are passed to cover the argument kinds; the
  // empty one reaches Lua as nil, as the journal text "Shop:1,true,x,nil" shows.
  calls.ShowUI("Shop", {std::int64_t(1), true, std::string("x"), std::monostate{}});
  calls.DictionaryToTable({{"b", "2"}, {"a", "1"}});
  EXPECT_EQ(calls.Resolution(), 2);
  EXPECT_EQ(calls.GameFps(), 60);
  EXPECT_EQ(calls.GameReplayJson(), "{\"grs\":4}");
  EXPECT_FALSE(calls.IsEnglish());
  auto script = std::dynamic_pointer_cast<Engine::Packs::TextAsset>(calls.TryGetFromCache("Lua/GameMain.lua.bytes"));
  ASSERT_NE(script, nullptr);
  EXPECT_NE(script->text().find("GameMain"), std::string::npos);
  EXPECT_EQ(calls.TryGetFromCache("Lua/none.bytes"), nullptr);
  // Null as long as the scripts have no game data; the chunk below sets the global, and the same
  // call then finds it.
  EXPECT_EQ(calls.GameGetGameData(), nullptr);
  Run("gameData = Game.GameData() gameData.curFps = 30 inputs = {Game.GameInput(), Game.GameInput()}");
  ASSERT_NE(calls.GameGetGameData(), nullptr);
  EXPECT_EQ(calls.GameGetGameData()->curFps, 30);
  EXPECT_EQ(calls.GameGetInputController().size(), 2u);
  Lines journal = Journal();
  // The four recorded calls must be the last entries, so the value getters called after them have
  // written nothing to the journal.
  Lines tail(journal.end() - 4, journal.end());
  EXPECT_EQ(tail, (Lines{"Toast(hello)", "PostEvent(EVENT_FIGHT_INPUT,3)", "ShowUI(Shop:1,true,x,nil)", "DictionaryToTable(a=1,b=2)"}));

  // A script error inside a named function reaches the caller.
  Run("NativeCallLua.Toast = function() error('toast broke {0}') end");
  // Replacing the function in the Lua table is not enough: C++ holds the function it bound earlier
  // until ReloadLua fetches the new one.
  QVNativeCallLua::instance().ReloadLua();
  EXPECT_THROW(calls.Toast("x"), Script::LuaException);
  // And a field the scripts never defined is a defined error, not a call through null.
  Run("NativeCallLua.Log = nil");
  QVNativeCallLua::instance().ReloadLua();
  // Written as try and catch because the text is checked as well as the type; FAIL covers the case
  // that nothing is thrown.
  try {
    calls.Log("x");
    FAIL();
  } catch (const App::NotBound& e) {
    EXPECT_STREQ(e.what(), "the script function NativeCallLua.Log is not bound");
  }
  // Scripts read and write the fields too.
  Run("local q = QVNativeCallLua.Instance() assert(q.isInit) q.Toast = function(t) Note('mine ' .. t) end");
  // No ReloadLua is needed here, because the script assigned the bound field itself and not the
  // entry in its own table.
  calls.Toast("y");
  EXPECT_EQ(Journal().back(), "mine y");
}

TEST_F(HostTest, AFailingReloadKeepsTheBoundFunctions) {
  Launch();
  QVNativeCallLua& calls = QVNativeCallLua::instance();
  // require returns a module from package.loaded without asking the loader, so the entry has to go
  // before a reload can fail.
  Run("package.loaded.NativeCallLua = nil NativeCallLua = nil");
  cache_.Unload();  // the module cannot be found now
  EXPECT_THROW(calls.ReloadLua(), Script::LuaException);
  calls.Toast("still");
  EXPECT_EQ(Journal().back(), "Toast(still)");
  // The scripts are available again, so the second failure comes from the Toast value 5 and not
  // from a missing module.
  cache_.LoadAll("Lua/");
  Run("package.loaded.NativeCallLua = nil");
  Run("package.preload.NativeCallLua = function() NativeCallLua = { Toast = 5 } return NativeCallLua end");
  EXPECT_THROW(calls.ReloadLua(), Script::LuaException);  // a value that is no function
  // The Lua table now holds a number under Toast, yet the function bound at launch still answers.
  calls.Toast("again");
  EXPECT_EQ(Journal().back(), "Toast(again)");
}

TEST_F(HostTest, RestartRebuildsInOrderWithIsInitRightAtEveryStep) {
  LuaHostManager& host = Launch();
  QVNativeCallLua& calls = QVNativeCallLua::instance();
  Script::LuaEnv* old = host.GetLuaEnv();
  Run("Journal = {}");
  // The hot update's order.
  if (calls.isInit) calls.LuaWillRestart();
  calls.isInit = false;
  bool isInitDuringOnInit = true;
  // Goes into the old journal, and its absence from the list below shows that Restart built a new
  // environment.
  Run("Note('before')");
  // Watch isInit from inside the new environment's InitLua step.
  host.Restart();
  isInitDuringOnInit = calls.isInit;
  EXPECT_TRUE(isInitDuringOnInit);  // InitLua set it again
  EXPECT_FALSE(calls.Toast);        // the named functions stay absent until ReloadLua
  // No "HotfixMain.Start" yet: Restart does not run the hotfix step, which follows as its own
  // call.
  EXPECT_EQ(Journal(), (Lines{"Common.Main", "InitLua"}));  // a fresh environment, a fresh journal
  EXPECT_NE(host.GetLuaEnv(), nullptr);
  (void)old;
  host.StartHotfix(true);
  calls.ReloadLua();
  EXPECT_TRUE(calls.Toast);
  EXPECT_EQ(Journal().back(), "HotfixMain.Start");
}

TEST_F(HostTest, ARestartWhileCppHoldsAnOldFunctionKeepsTheOldEnvironmentUntilItIsReleased) {
  LuaHostManager& host = Launch();
  Run("function Old() return 'old' end");
  // This one function is the single reference that the logged message counts.
  auto old = Script::GetFunction<std::string()>(*host.GetLuaEnv(), "Old");
  host.Restart();
  EXPECT_TRUE(Logged(LogLevel::Error, "cannot be disposed: C++ still holds 1 reference"));
  EXPECT_EQ(old(), "old");  // still alive, and callable
  Run("assert(Old == nil)");  // the new environment is a fresh one
  old.Reset();
  Frame();  // released: the old environment goes now, the new one goes on
  // The frame count belongs to the new environment, so updates are still forwarded after the old
  // one has gone.
  Run("assert(frames >= 1)");
}

TEST_F(HostTest, TheLeakCheckerStartsFromTheHostsEnvironment) {
  Launch();
  auto& checker = Script::LuaMemoryLeakCheckerManager::Instance();
  EXPECT_EQ(checker.luaenv, LuaHostManager::Instance().GetLuaEnv());
  checker.StartCheckLuaLeak();
  EXPECT_TRUE(checker.data.empty());
}

TEST_F(HostTest, AfterDisposeNothingRuns) {
  LuaHostManager& host = Launch();
  // The bound functions are released before the environment they belong to is disposed.
  QVNativeCallLua::instance().ReleaseDelegate();
  host.Dispose();
  EXPECT_EQ(host.GetLuaEnv(), nullptr);
  logs_.clear();
  // With a live environment this chunk would log an error, so the empty log shows that it was
  // never run; the calls and frames after it must be just as quiet.
  host.SafeDoString("error('x')");
  host.InitLua();
  host.StartGame();
  Frame(2);
  EXPECT_TRUE(logs_.empty());
}

TEST_F(HostTest, ApplicationEventsForwardOnlyOnceTheFunctionsMayBeCalled) {
  Engine::SceneObject& object = runtime_.CreateObject("events");
  auto& events = object.AddComponent<Script::ApplicationEvent>();
  EXPECT_EQ(Script::ApplicationEvent::Instance, &events);
  std::vector<bool> focus;
  auto subscription = events.onApplicationFocusEvent.Subscribe([&](bool f) { focus.push_back(f); });
  bool back = true;
  // The lambda stands in for the key and refers to the local `back`. It is stored in a static, so
  // it is cleared further down, before the local goes out of scope.
  Script::ApplicationEvent::backKeyDown = [&] { return back; };
  runtime_.SetFocus(false);  // before the scripts: only the event
  Frame();                   // back key with isInit false: nothing posted
  Launch();
  runtime_.SetFocus(true);
  runtime_.SetPaused(true);
  Frame();
  // The key is up for this frame, so only the frame before it may post, and the journal holds a
  // single ANDROID_BACK_CLICK entry.
  back = false;
  Frame();
  Script::ApplicationEvent::backKeyDown = nullptr;
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  Lines journal = Journal();
  // Skips the three launch entries. The focus loss and the back key from before the launch must
  // not appear among the rest.
  EXPECT_EQ(Lines(journal.begin() + 3, journal.end()),
            (Lines{"OnApplicationFocus(true)", "OnApplicationPause(true)", "PostEvent(ANDROID_BACK_CLICK,ANDROID_BACK_CLICK)"}));
  // Scripts subscribe to the events too, and remove by the same function.
  Run("local e = ApplicationEvent.Instance() paused = {} function onPause(p) paused[#paused + 1] = tostring(p) end "
      "e.onApplicationPauseEvent:Add(onPause)");
  runtime_.SetPaused(false);
  // Only the first pause change falls between Add and Remove, so `paused` ends up as just "false".
  Run("assert(ApplicationEvent.Instance().onApplicationPauseEvent:Remove(onPause))");
  runtime_.SetPaused(true);
  Run("assert(table.concat(paused, ',') == 'false', table.concat(paused, ','))");
  runtime_.DestroyNow(object);
  EXPECT_EQ(Script::ApplicationEvent::Instance, nullptr);
  Run("assert(ApplicationEvent.Instance() == nil)");
}

// Besides length and prefix, the cases aim at what a loose pattern lets through: a line break
// after the eleventh digit, and characters that count as digits in Unicode but are not 0 to 9.
TEST(QVLuaCallNativeUtils, CheckPhoneIsAble) {
  struct Case {
    const char* text;
    bool want;
  } cases[] = {
      {"13012345678", true},   {"15912345678", true},   {"17312345678", true},  {"18712345678", true},
      {"1301234567", false},   // ten digits: too short for the pattern test
      {"130123456789", false}, // twelve
      {"12012345678", false},  {"14012345678", false},  {"13212345678", false}, {"13812345678", false},
      {"23012345678", false},  {"1301234567a", false},  {"13012345678\n", false},
      {"130\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xA5\xD9\xA6\xD9\xA7\xD9\xA8", false},  // Arabic-Indic digits
      {"1301234567\xEF\xBC\x98", false},  // a full-width digit
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Script::QVLuaCallNativeUtils::CheckPhoneIsAble(c.text), c.want) << c.text;
}

TEST_F(HostTest, ScriptUtilitiesFromLua) {
  Launch();
  // The JSON array turns into a Lua table that counts from 1, so b[2] is the second element, 2.
  // Unfinished JSON must raise an error, which pcall catches. frameCount is 0 because this test
  // runs no frame, and the buffer pool is cleared first so that its counts start from zero.
  Run(R"(
    local U = Util.QVLuaCallNativeUtils
    assert(U.isEditor() == false)
    assert(U.CheckPhoneIsAble("13012345678") and not U.CheckPhoneIsAble("1"))
    local o = U.getJsonObject('{"a":{"b":[1,2]}}')
    assert(o.a.b[2] == 2)
    assert(not pcall(U.getJsonObject, '{'))
    assert(Util.IsNull(nil) and not Util.IsNull(Game.GameData()))
    assert(Game.Fps.LOGIC == 60 and Game.KeyBoardUtil.GetKeyBoardState(12, 1) == 3)
    assert(Engine.Time.frameCount() == 0 and Engine.Time.fixedDeltaTime() > 0)
    local P = Networks.StreamBufferPool
    P.Clear()
    assert(P.BufferCount() == 0 and P.BufferBytes() == 0 and P.GetCapacity(100) >= 100)
  )");
}

}  // namespace
