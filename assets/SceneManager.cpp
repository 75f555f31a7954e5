/*
 * Works out which assets a battle needs from its hero ids, and loads or narrows such a list
 * through the pack manager. It keeps no state of its own: the hero tables live in the role data
 * cache and loaded assets in the pack manager. Battle code reaches the text loader and the logs
 * through hooks set on Fps.
 */
#include "assets/SceneManager.h"

#include <set>

#include "assets/AssetBundleManager.h"
#include "assets/AssetsLog.h"
#include "battle/base/Fps.h"
#include "battle/data/RoleJsonDataCache.h"

namespace Game {

std::vector<std::string> SceneManager::LoadRes(const std::vector<std::string>& lsRes) {
  auto& cache = RoleJsonDataCache::instance();
  // Comes before the sound and hero tables are read, so that any change it makes to them is seen
  // below.
  cache.CheckBaseDataChange();
  std::vector<std::string> all;
  for (const auto& [effect, sounds] : cache.dicHitSound) all.insert(all.end(), sounds.begin(), sounds.end());
  all.push_back("jsondata/shakedata.json");
  all.push_back(Fps::SOUND_LOSE);
  all.push_back(Fps::SOUND_WIN);
  all.push_back(Fps::EFFECT_PO);
  for (const auto& id : lsRes) cache.loadJsonData(cache.dicHeroData.at(id), &all);
  std::vector<std::string> unique;
  std::set<std::string, std::less<>> seen;
  for (auto& path : all) {
    // The set takes its own copy before the path is moved out, so this order matters. From a, b,
    // a, c the result is a, b, c.
    if (seen.insert(path).second) unique.push_back(std::move(path));
  }
  return unique;
}

void SceneManager::cacheAsset(const std::vector<std::string>& lsRes) {
  auto& manager = AssetBundleManager::Instance();
  for (const auto& path : lsRes) manager.LoadAsset(path);
}

std::vector<std::string> SceneManager::analyzeLoadRes(const std::vector<std::string>& lsAllRes) {
  auto& manager = AssetBundleManager::Instance();
  std::vector<std::string> result;
  std::set<std::string, std::less<>> packs;
  std::string pack, asset;
  for (const auto& path : lsAllRes) {
    if (!manager.isFileExists(path) || !manager.MapAssetPath(path, pack, asset)) {
      AssetsLog::Warning("没有" + path);
      continue;
    }
    // One path stands for its whole pack: with x1 and x2 in one pack and y in another, x1 and y
    // are returned.
    if (packs.insert(pack).second) result.push_back(path);
  }
  return result;
}

std::string SceneManager::LoadJsonStr(std::string_view strName) {
  // An asset that isn't text becomes null in the cast and ends up as an empty string.
  auto text = std::dynamic_pointer_cast<Engine::Packs::TextAsset>(
      AssetBundleManager::Instance().LoadAsset(strName, Engine::Packs::AssetType::Text));
  return text ? text->text() : std::string();
}

void SceneManager::InstallBattleHooks() {
  auto& fps = Fps::instance();
  // The hooks capture nothing and call static methods, so they don't depend on a SceneManager
  // object being alive.
  fps.LoadStrDele = [](std::string_view path) { return LoadJsonStr(path); };
  fps.LoadEditorStrDele = [](std::string_view path) { return LoadEditorJsonStr(path); };
  fps.LogDele = [](std::string_view message) { Log(message); };
  fps.ErrorLogDele = [](std::string_view message) { ErrorLog(message); };
}

}  // namespace Game
