/*
 * Loads ".ab" packs by name into the bundles map and serves assets and sprites from them. Outside
 * debug mode a pack must have been loaded through LoadAllBundles before the getters find anything
 * in it; they never load a pack themselves and return null or an empty list instead. In debug mode
 * no pack is read, and the same getters ask WidgetPackConfig::BuiltIn. Templates and sprites are
 * kept in caches filled on first successful use.
 */
#include "assets/LLoadBundle.h"

#include <cctype>

#include "assets/AssetBundleUtility.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Game {

// "UI/Icons.png" becomes "ui-icons_png.ab". The cast to unsigned char is needed because tolower is
// undefined for negative values.
std::string WidgetPackConfig::GetABNameWithAtlasPath(std::string_view path) {
  std::string name;
  for (char c : path) name += c == '/' ? '-' : c == '.' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name + ".ab";
}

// Swaps the three characters "{0}" for the name: "box.prefab" gives
// "Assets/Game/Resources/box.prefab".
std::string WidgetPackConfig::AssetPath(std::string_view assetName) {
  std::string path(ASSET_BASE_FORMAT);
  path.replace(path.find("{0}"), 3, assetName);
  return path;
}

std::string LLoadBundle::LOCAL_RES_URL() {
  auto& app = Engine::Runtime::Current().application();
  if (WidgetPackConfig::isDebug || !WidgetPackConfig::isHotFix) return app.StreamingAssetsPath().string() + "/";
  return std::string(WidgetPackConfig::LOCAL_URL_PREFIX) + app.PersistentDataPath().string() + "/";
}

std::filesystem::path LLoadBundle::LOCAL_RES_PATH() { return Engine::Runtime::Current().application().PersistentDataPath(); }

// The handle yields null once the component is gone, and a new one is then made. The object is
// kept across loads so that the loaded packs survive a scene change.
LLoadBundle& LLoadBundle::GetInstance() {
  if (LLoadBundle* live = _instance.Get()) return *live;
  auto& runtime = Engine::Runtime::Current();
  auto& object = runtime.CreateObject("LLoadBundle");
  runtime.KeepAcrossLoads(object);
  LLoadBundle& made = object.AddComponent<LLoadBundle>();
  _instance = made;
  return made;
}

void LLoadBundle::LoadAllBundles(std::vector<std::string> bundle_names, std::function<void()> callFunc,
                                 std::function<void(int)> progressFunc) {
  // Here callFunc runs before this method returns; otherwise it is called from the routine.
  if (WidgetPackConfig::isDebug) {
    if (callFunc) callFunc();
    return;
  }
  StartRoutine(Load(std::move(bundle_names), std::move(callFunc), std::move(progressFunc)));
}

Engine::Routine LLoadBundle::Load(std::vector<std::string> bundle_names, std::function<void()> callFunc,
                                  std::function<void(int)> progressFunc) {
  for (std::size_t i = 0; i < bundle_names.size(); ++i) {
    const std::string name = bundle_names[i];
    // A pack already in the map isn't read again, and a name that fails the check is passed over.
    if (!bundles.contains(name) && AssetBundleUtility::IsSafeRelativeName(name)) {
      std::string folder = LOCAL_RES_URL();
      if (folder.starts_with(WidgetPackConfig::LOCAL_URL_PREFIX)) folder.erase(0, WidgetPackConfig::LOCAL_URL_PREFIX.size());
      auto request = Engine::Packs::LoadFromFileAsync(std::filesystem::path(folder) / name, 0);
      co_await *request;
      // A failed load leaves no entry, so a later call tries it again.
      if (Bundle bundle = request->assetBundle()) {
        bundles[name] = std::move(bundle);
        // Reports the position in the list, counted from 1, and only for packs loaded now: if the
        // first of three was already present, the calls are 2 and 3.
        if (progressFunc) progressFunc(int(i) + 1);
      }
    }
    // Outside the load branch, so it also runs when the last pack was skipped or failed. It marks
    // the end of the list, not success; GetBundleByName tells whether a pack is there.
    if (i + 1 == bundle_names.size() && callFunc) callFunc();
  }
}

LLoadBundle::Bundle LLoadBundle::GetBundleByName(std::string_view name) const {
  auto it = bundles.find(name);
  return it == bundles.end() ? nullptr : it->second;
}

LLoadBundle::AssetPtr LLoadBundle::LoadAsset(const std::string& bundleName, const std::string& assetName, AssetType type) {
  if (WidgetPackConfig::isDebug) {
    if (!WidgetPackConfig::BuiltIn) return nullptr;
    // Built-in resources are asked for without extension: "ui/box.prefab" is cut at its first dot
    // to "ui/box". A name without a dot stays whole.
    auto found = WidgetPackConfig::BuiltIn(assetName.substr(0, assetName.find('.')), type);
    return found.empty() ? nullptr : found.front();
  }
  Bundle bundle = GetBundleByName(bundleName);
  return bundle ? bundle->LoadAsset(WidgetPackConfig::AssetPath(assetName), type) : nullptr;
}

LLoadBundle::AssetPtr LLoadBundle::LoadAsset(const std::string& bundleName, const std::string& assetName) {
  const std::string key = bundleName + "_" + assetName;
  if (auto it = tplCache.find(key); it != tplCache.end()) return it->second;
  AssetPtr asset = LoadAsset(bundleName, assetName, AssetType::Any);
  // A miss isn't cached, so the asset can still be found once its pack is loaded.
  if (!asset) {
    Engine::Log::Warning("asset not exist! " + bundleName + " " + assetName);
    return nullptr;
  }
  tplCache[key] = asset;
  return asset;
}

// assetName matters only in debug mode; from a pack, every asset of the type is returned.
std::vector<LLoadBundle::AssetPtr> LLoadBundle::LoadAllAsset(const std::string& bundleName, const std::string& assetName, AssetType type) {
  if (WidgetPackConfig::isDebug) {
    return WidgetPackConfig::BuiltIn ? WidgetPackConfig::BuiltIn(assetName.substr(0, assetName.find('.')), type)
                                     : std::vector<AssetPtr>{};
  }
  Bundle bundle = GetBundleByName(bundleName);
  return bundle ? bundle->LoadAllAssets(type) : std::vector<AssetPtr>{};
}

// Caches all sprites of an atlas under bundlePath and filters by name on each call, so different
// names share one load.
std::vector<std::shared_ptr<Engine::Packs::Sprite>> LLoadBundle::GetSpritesByName(const std::string& bundlePath, std::string_view assetName) {
  if (!spritesCache.contains(bundlePath)) {
    std::vector<AssetPtr> found;
    if (WidgetPackConfig::isDebug) {
      if (WidgetPackConfig::BuiltIn) found = WidgetPackConfig::BuiltIn(bundlePath, AssetType::Sprite);
    } else if (Bundle bundle = GetBundleByName(WidgetPackConfig::GetABNameWithAtlasPath(bundlePath.substr(0, bundlePath.find('.')) + ".png"))) {
      found = bundle->LoadAllAssets(AssetType::Sprite);
    }
    // Outside debug mode an empty result isn't stored, because the pack may not be loaded yet; in
    // debug mode it is stored and not asked for again.
    if (!found.empty() || WidgetPackConfig::isDebug) {
      auto& sprites = spritesCache[bundlePath];
      for (auto& a : found) {
        if (auto s = std::dynamic_pointer_cast<Engine::Packs::Sprite>(a)) sprites.push_back(std::move(s));
      }
    }
  }
  std::vector<std::shared_ptr<Engine::Packs::Sprite>> result;
  if (auto it = spritesCache.find(bundlePath); it != spritesCache.end()) {
    for (const auto& s : it->second) {
      // A prefix match: "icon_1" also returns "icon_10", and an empty name returns the whole
      // atlas.
      if (s->name().starts_with(assetName)) result.push_back(s);
    }
  }
  return result;
}

// Gives the first prefix match in cache order, which need not be an exact match.
std::shared_ptr<Engine::Packs::Sprite> LLoadBundle::GetSpriteByName(const std::string& bundlePath, std::string_view assetName) {
  auto sprites = GetSpritesByName(bundlePath, assetName);
  return sprites.empty() ? nullptr : sprites.front();
}

// Unknown names are ignored. Erasing the entry lets a later LoadAllBundles read the pack again.
void LLoadBundle::UnloadBundles(const std::vector<std::string>& bundle_names) {
  for (const auto& name : bundle_names) {
    auto it = bundles.find(name);
    if (it == bundles.end()) continue;
    if (it->second) it->second->Unload(true);
    bundles.erase(it);
  }
}

}  // namespace Game
