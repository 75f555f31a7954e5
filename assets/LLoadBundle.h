#pragma once
// The widget library's older pack path: ".ab" packs (no filler bytes) lying directly in the local
// pack folder, their sprites and templates cached, or in debug mode everything from the app's
// built-in resources. Its switches and server address are the build configuration's; the app
// installs them in WidgetPackConfig at start-up.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/packs/Asset.h"
#include "engine/packs/AssetBundle.h"

namespace Game {

struct WidgetPackConfig {
  static inline bool isDebug = false;
  static inline bool isHotFix = true;
  static inline std::string SERVER_RES_URL;
  static constexpr std::string_view LOCAL_URL_PREFIX = "file://";
  static constexpr std::string_view ASSET_BASE_FORMAT = "Assets/Game/Resources/{0}";
  // The built-in resources of a debug build: every asset under a resource path.
  static inline std::function<std::vector<Engine::Packs::AssetPtr>(std::string_view path, Engine::Packs::AssetType type)> BuiltIn;
  // "/" -> "-", "." -> "_", lower case, ".ab" appended.
  static std::string GetABNameWithAtlasPath(std::string_view path);
  static std::string AssetPath(std::string_view assetName);  // ASSET_BASE_FORMAT with the name
};

class LLoadBundle : public Engine::Component {
 public:
  using Bundle = std::shared_ptr<Engine::Packs::AssetBundle>;
  using AssetPtr = Engine::Packs::AssetPtr;
  using AssetType = Engine::Packs::AssetType;

  static LLoadBundle& GetInstance();

  void LoadAllBundles(std::vector<std::string> bundle_names, std::function<void()> callFunc,
                      std::function<void(int)> progressFunc = {});
  Bundle GetBundleByName(std::string_view name) const;
  AssetPtr LoadAsset(const std::string& bundleName, const std::string& assetName, AssetType type);
  AssetPtr LoadAsset(const std::string& bundleName, const std::string& assetName);  // cached
  std::vector<AssetPtr> LoadAllAsset(const std::string& bundleName, const std::string& assetName,
                                     AssetType type = AssetType::Any);
  std::vector<std::shared_ptr<Engine::Packs::Sprite>> GetSpritesByName(const std::string& bundlePath, std::string_view assetName);
  std::shared_ptr<Engine::Packs::Sprite> GetSpriteByName(const std::string& bundlePath, std::string_view assetName);
  void UnloadBundles(const std::vector<std::string>& bundle_names);

  std::map<std::string, Bundle, std::less<>> bundles;
  std::map<std::string, std::vector<std::shared_ptr<Engine::Packs::Sprite>>, std::less<>> spritesCache;
  std::map<std::string, AssetPtr, std::less<>> tplCache;

  // Where the packs and the version file are read from, and where the updater writes.
  static std::string LOCAL_RES_URL();
  static std::filesystem::path LOCAL_RES_PATH();

 private:
  Engine::Routine Load(std::vector<std::string> bundle_names, std::function<void()> callFunc, std::function<void(int)> progressFunc);
  static inline Engine::Handle<LLoadBundle> _instance;
};

}  // namespace Game
