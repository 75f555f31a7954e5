/*
 * Fills and empties the table of script functions. ReloadLua() has the binder fill a separate
 * table and then copies it over this one, while ReleaseDelegate() empties the fields but keeps the
 * static binder, so a later ReloadLua() can bind again.
 */
#include "app/QVNativeCallLua.h"

namespace App {

void QVNativeCallLua::ReloadLua() {
  if (!binder_) throw std::logic_error("QVNativeCallLua.ReloadLua: no scripting host is installed");
  QVNativeCallLua fresh;
  binder_(fresh);  // throws before anything here changes
  ForEachField([&](auto& field) { field = nullptr; });
  // Copy the bound fields over in one go.
  auto assign = [](auto& to, const auto& from) { to = from.get(); };
  // A field the binder left empty is copied as empty and throws NotBound when called. A new field
  // must be listed here and in ForEachField; listed only there, it would be cleared by each reload
  // and never bound.
  assign(ShowUI, fresh.ShowUI), assign(Toast, fresh.Toast), assign(NetDisconnect, fresh.NetDisconnect),
      assign(RemoveNetWait, fresh.RemoveNetWait), assign(RemoveAllNetWait, fresh.RemoveAllNetWait),
      assign(Resolution, fresh.Resolution), assign(GameFps, fresh.GameFps), assign(GameReplayJson, fresh.GameReplayJson),
      assign(GameWriteJson, fresh.GameWriteJson), assign(GamePlayReplay, fresh.GamePlayReplay),
      assign(GameGetGameData, fresh.GameGetGameData), assign(GameGetInputController, fresh.GameGetInputController),
      assign(Log, fresh.Log), assign(PostEvent, fresh.PostEvent), assign(ToastError, fresh.ToastError),
      assign(EnterSingleMode, fresh.EnterSingleMode), assign(OnApplicationFocus, fresh.OnApplicationFocus),
      assign(OnApplicationPause, fresh.OnApplicationPause), assign(OnApplicationQuit, fresh.OnApplicationQuit),
      assign(DictionaryToTable, fresh.DictionaryToTable), assign(IsEnglish, fresh.IsEnglish),
      assign(LuaWillRestart, fresh.LuaWillRestart), assign(ShowHallList, fresh.ShowHallList);
}

void QVNativeCallLua::ReleaseDelegate() {
  isInit = false;
  ForEachField([](auto& field) { field = nullptr; });
}

Engine::Packs::AssetPtr QVNativeCallLua::TryGetFromCache(std::string_view path) const {
  // No installed lookup gives the same null as an unknown path.
  if (!assetLookup_) return nullptr;
  return assetLookup_(path);
}

// The binder is shared by all tables; setting an empty one makes ReloadLua() throw.
void QVNativeCallLua::SetBinder(Binder binder) { binder_ = std::move(binder); }
void QVNativeCallLua::SetAssetLookup(AssetLookup lookup) { assetLookup_ = std::move(lookup); }

}  // namespace App
