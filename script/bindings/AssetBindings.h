#pragma once
// Assets as the scripts see them: shared boxes of their bound classes (a TextAsset as one, any
// other kind as AssetBundles.Asset); a null asset is nil. Bound by BindAssets.
#include <memory>

#include "engine/packs/Asset.h"
#include "script/lua/LuaStack.h"

namespace Script {

template <>
struct Stack<Engine::Packs::AssetPtr> {
  static void Push(lua_State* L, const Engine::Packs::AssetPtr& asset) {
    if (!asset) return lua_pushnil(L);
    if (auto text = std::dynamic_pointer_cast<Engine::Packs::TextAsset>(asset)) {
      PushBox<Engine::Packs::TextAsset, SharedHolder<Engine::Packs::TextAsset>>(L, std::move(text));
    } else {
      PushBox<Engine::Packs::Asset, SharedHolder<Engine::Packs::Asset>>(L, asset);
    }
  }
};

}  // namespace Script
