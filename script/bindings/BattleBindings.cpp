/*
 * Puts the battle simulation into Lua under Game: the manager that runs a battle, its data, input
 * and logic objects, the small values passed to them, and the key helpers. Most entries bind a C++
 * member directly; the short wrappers turn smart pointers, lists and strings into forms the binder
 * can pass. A script makes a GameManager, hands Gamestart a list of PlayerInfo, and reaches the
 * live state through the manager's gameData and LogicManager properties. Writes through those
 * objects act on the running battle, while PlayerInfo and GamePos travel as copies.
 */
#include "script/bindings/BattleBindings.h"

#include "battle/base/Fps.h"
#include "battle/step/GameLogicManager.h"
#include "battle/driver/GameManager.h"
#include "battle/keys/KeyBoardUtil.h"
#include "script/bindings/Bindings.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaEvent.h"

namespace Script {

namespace {

using Game::Fps;
using Game::GameData;
using Game::GameInput;
using Game::GameLogicManager;
using Game::GameManager;
using Game::KeyBoardUtil;
using Game::PlayerInfo;

// The raw pointer carries no ownership: the manager's smart pointer keeps it, and an unset one
// comes out as null.
GameData* ManagerGameData(GameManager& m) { return m.gameData.get(); }
GameLogicManager* ManagerLogic(GameManager& m) { return m.LogicManager.get(); }
// The vector is built for this call, so entries that Gamestart adds or removes do not appear in
// the script's own table.
void ManagerStart(GameManager& m, std::vector<PlayerInfo> players) { m.Gamestart(players); }
std::string ManagerResult(GameManager& m) { return m.ResultText(); }
// Needs no manager object: the battle comes in as JSON text and the outcome goes back as a string.
std::string RunLogic(std::string json) { return GameManager::RunLogic(json); }

// getNetData's list as a Lua array of integers.
std::vector<std::uint32_t> NetData(GameInput& input) { return input.getNetData(); }

}  // namespace

// Has to run before BindPools, which builds its pool class names from the registered names of
// GameData and GameInput.
void BindBattle(lua_State* L) {
  // These are static members with setters, so a script's write changes the one copy that the C++
  // code reads too, and the new value outlives the Lua environment.
  LuaClass<Fps>(L, "Game.Fps")
      .StaticProperty("LOGIC", Getter<&Fps::LOGIC>, Setter<&Fps::LOGIC>)
      .StaticProperty("NETDIS", Getter<&Fps::NETDIS>, Setter<&Fps::NETDIS>)
      .StaticProperty("FIGHTDURATION", Getter<&Fps::FIGHTDURATION>, Setter<&Fps::FIGHTDURATION>)
      .StaticProperty("GRAVITY", Getter<&Fps::GRAVITY>, Setter<&Fps::GRAVITY>)
      .StaticProperty("MAX_LENGTH", Getter<&Fps::MAX_LENGTH>, Setter<&Fps::MAX_LENGTH>)
      .StaticProperty("SCALE", Getter<&Fps::SCALE>, Setter<&Fps::SCALE>)
      .StaticProperty("ISClient", Getter<&Fps::ISClient>, Setter<&Fps::ISClient>)
      .StaticProperty("DFT_STRING_VALUE", Getter<&Fps::DFT_STRING_VALUE>, Setter<&Fps::DFT_STRING_VALUE>);

  LuaClass<GameData>(L, "Game.GameData")
      .Constructor<>()
      .Property("resultState", Getter<&GameData::resultState>, Setter<&GameData::resultState>)
      .Property("curFps", Getter<&GameData::curFps>, Setter<&GameData::curFps>)
      .Property("ConterFrame", Getter<&GameData::ConterFrame>, Setter<&GameData::ConterFrame>)
      .Property("uniqueIDIndex", Getter<&GameData::uniqueIDIndex>, Setter<&GameData::uniqueIDIndex>)
      .Property("cameraPosX", Getter<&GameData::cameraPosX>, Setter<&GameData::cameraPosX>)
      .Method("CleanCache", Function<&GameData::CleanCache>)
      .Method("FpsChange", Function<&GameData::FpsChange>);

  // getNetData goes through NetData, which returns the list by value: editing the table a script
  // receives leaves the input itself unchanged.
  LuaClass<GameInput>(L, "Game.GameInput")
      .Constructor<>()
      .Property("uniqueID", Getter<&GameInput::uniqueID>, Setter<&GameInput::uniqueID>)
      .Property("isGuideing", Getter<&GameInput::isGuideing>, Setter<&GameInput::isGuideing>)
      .Property("type", Getter<&GameInput::type>, Setter<&GameInput::type>)
      .Method("addInputData", Function<&GameInput::addInputData>)
      .Method("getNetData", Function<&NetData>)
      .Method("ClearInput", Function<&GameInput::ClearInput>)
      .Method("CleanCache", Function<&GameInput::CleanCache>);

  // Neither side is 0. The numbers are literals, so they do not follow a change made to the C++
  // side.
  BindEnum(L, "Game.RoleType", {{"Left", 1}, {"Right", 2}});
  // NoMove is 0, which Lua treats as true, so scripts have to compare the value instead of testing
  // it as a condition.
  BindEnum(L, "Game.EffectState", {{"Follow", -1}, {"NoMove", 0}});

  LuaClass<Game::GamePos>(L, "Game.GamePos")
      .Constructor<int, int, int>()
      .Property("x", Getter<&Game::GamePos::x>, Setter<&Game::GamePos::x>)
      .Property("y", Getter<&Game::GamePos::y>, Setter<&Game::GamePos::y>)
      .Property("z", Getter<&Game::GamePos::z>, Setter<&Game::GamePos::z>);

  // Fields are filled in after construction. Set them before Gamestart, since the list it gets
  // holds copies.
  LuaClass<PlayerInfo>(L, "Game.PlayerInfo")
      .Constructor<>()
      .Property("playerID", Getter<&PlayerInfo::playerID>, Setter<&PlayerInfo::playerID>)
      .Property("playerRoleID", Getter<&PlayerInfo::playerRoleID>, Setter<&PlayerInfo::playerRoleID>)
      .Property("hp", Getter<&PlayerInfo::hp>, Setter<&PlayerInfo::hp>)
      .Property("power", Getter<&PlayerInfo::power>, Setter<&PlayerInfo::power>)
      .Property("energy", Getter<&PlayerInfo::energy>, Setter<&PlayerInfo::energy>)
      .Property("heroSkinColor", Getter<&PlayerInfo::heroSkinColor>, Setter<&PlayerInfo::heroSkinColor>);

  // Has no constructor here: scripts get the logic object from a manager's LogicManager property.
  LuaClass<GameLogicManager>(L, "Game.GameLogicManager")
      .Property("onStopVoice", EventProperty<&GameLogicManager::onStopVoice>)
      .Property("onRemoveGameRole", EventProperty<&GameLogicManager::onRemoveGameRole>)
      .Property("onAddChangeNewAct", EventProperty<&GameLogicManager::onAddChangeNewAct>)
      .Property("onClearKeyBoard", EventProperty<&GameLogicManager::onClearKeyBoard>)
      .Property("onChangeFps", EventProperty<&GameLogicManager::onChangeFps>)
      .Property("onUpdateShake", EventProperty<&GameLogicManager::onUpdateShake>)
      // The view events: what the battle view (or a script standing in for it) draws.
      .Property("onAddGameViewEffect", EventProperty<&GameLogicManager::onAddGameViewEffect>)
      .Property("onAddGameViewRoleEffect", EventProperty<&GameLogicManager::onAddGameViewRoleEffect>)
      .Property("onAddGameViewSound", EventProperty<&GameLogicManager::onAddGameViewSound>)
      .Property("onAddShake", EventProperty<&GameLogicManager::onAddShake>)
      .Method("GameChangeFps", Function<&GameLogicManager::GameChangeFps>)
      .Method("ClearKeyBoardCache", Function<&GameLogicManager::ClearKeyBoardCache>)
      .Method("Release", Function<&GameLogicManager::Release>);

  // gameData and LogicManager have a getter only, so scripts can change what is inside them but
  // cannot swap in another object.
  LuaClass<GameManager>(L, "Game.GameManager")
      .Constructor<>()
      .Property("gameData", Function<&ManagerGameData>)
      .Property("LogicManager", Function<&ManagerLogic>)
      .Property("framelogicEx", EventProperty<&GameManager::framelogicEx>)
      .Method("Init", Function<&GameManager::Init>)
      .Method("Gamestart", Function<&ManagerStart>)
      .Method("CleanCache", Function<&GameManager::CleanCache>)
      .Method("RealLogicUpdate", Function<&GameManager::RealLogicUpdate>)
      .Method("JudgeGameResult", Function<&GameManager::JudgeGameResult>)
      .Method("ClearKeyBoard", Function<&GameManager::ClearKeyBoard>)
      .Method("ResultText", Function<&ManagerResult>)
      .Static("RunLogic", Function<&RunLogic>);

  LuaClass<KeyBoardUtil>(L, "Game.KeyBoardUtil")
      .Static("GetKeyBoardState", Function<&KeyBoardUtil::GetKeyBoardState>)
      .Static("GetClientKeyState", Function<&KeyBoardUtil::GetClientKeyState>)
      .Static("GetClientState", Function<&KeyBoardUtil::GetClientState>)
      .Static("GetFlipXKey", Function<&KeyBoardUtil::GetFlipXKey>);
}

}  // namespace Script
