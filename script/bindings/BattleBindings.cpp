#include "script/bindings/BattleBindings.h"

#include "battle/Fps.h"
#include "battle/KeyBoardUtil.h"
#include "script/bindings/Bindings.h"
#include "script/lua/LuaClass.h"

namespace Script {

namespace {

using Game::Fps;
using Game::GameData;
using Game::GameInput;
using Game::KeyBoardUtil;

// getNetData's list as a Lua array of integers.
std::vector<std::uint32_t> NetData(GameInput& input) { return input.getNetData(); }

}  // namespace

void BindBattle(lua_State* L) {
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

  LuaClass<GameInput>(L, "Game.GameInput")
      .Constructor<>()
      .Property("uniqueID", Getter<&GameInput::uniqueID>, Setter<&GameInput::uniqueID>)
      .Property("isGuideing", Getter<&GameInput::isGuideing>, Setter<&GameInput::isGuideing>)
      .Property("type", Getter<&GameInput::type>, Setter<&GameInput::type>)
      .Method("addInputData", Function<&GameInput::addInputData>)
      .Method("getNetData", Function<&NetData>)
      .Method("ClearInput", Function<&GameInput::ClearInput>)
      .Method("CleanCache", Function<&GameInput::CleanCache>);

  LuaClass<KeyBoardUtil>(L, "Game.KeyBoardUtil")
      .Static("GetKeyBoardState", Function<&KeyBoardUtil::GetKeyBoardState>)
      .Static("GetClientKeyState", Function<&KeyBoardUtil::GetClientKeyState>)
      .Static("GetClientState", Function<&KeyBoardUtil::GetClientState>)
      .Static("GetFlipXKey", Function<&KeyBoardUtil::GetFlipXKey>);
}

}  // namespace Script
