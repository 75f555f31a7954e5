#pragma once
// The app services as the scripts see them, one binding function an area, and the value helpers
// they share: byte arrays cross as Lua strings.
#include <lua.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/utils/QVUtils.h"
#include "script/lua/LuaClass.h"

namespace Script {

void BindAppSettings(lua_State* L);      // Setting, SettingConfig, LGameConfig
void BindAppFiles(lua_State* L);         // XMLManager, LArchiveBin(File), CustomData
void BindAppLocalization(lua_State* L);  // LocalizationManager and its components
void BindAppUtils(lua_State* L);         // QVUtils, LUtil, HashHelper, BuildUtils, enum helpers
void BindAppEvents(lua_State* L);        // Messenger, timer heaps, TimerBehaviour, KeyedPriorityQueue
void BindAppScene(lua_State* L);         // scene-object extensions, small components, rect transforms
// QVUtils's operations on scene objects and pictures (AppSceneBindings.cpp).
void BindQVUtilsScene(LuaClass<App::QVUtils>& qv);

inline std::vector<std::uint8_t> ToBytes(const std::string& text) { return {text.begin(), text.end()}; }
inline std::string FromBytes(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace Script
