/*
 * Serves the battle view's asset requests out of the pack manager by filling the hook table
 * GameView::ViewAssets(). For templates and controllers a path goes through MapAssetPath to an
 * asset name, the asset is read from the cache, and its type is checked before use. Templates are
 * instantiated once and remembered by path in templates_, while each successful Controller call
 * builds a new controller. Uninstall takes back both the hooks and the kept objects.
 */
#include "launch/PackViewAssets.h"

#include <vector>

#include "assets/AssetBundleManager.h"
#include "engine/Runtime.h"
#include "engine/packs/Asset.h"
#include "engine/packs/TemplateAsset.h"
#include "view/ViewAssets.h"

namespace Launch {

namespace Packs = Engine::Packs;

PackViewAssets::~PackViewAssets() { Uninstall(); }

void PackViewAssets::Install() {
  GameView::ViewAssetHooks& hooks = GameView::ViewAssets();
  // The hook holds this, so the object must stay alive while installed; the destructor's Uninstall
  // withdraws the hook before the members go.
  hooks.tryGetTemplate = [this](std::string_view path) { return Template(path); };
  hooks.tryGetMaterial = nullptr;
  hooks.getControllerCache = Controller;
  hooks.loadAudioClip = [](std::string_view path) -> std::shared_ptr<const Engine::AudioClipData> {
    auto asset = Game::AssetBundleManager::Instance().LoadAsset(path, Packs::AssetType::AudioClip);
    const auto* clip = dynamic_cast<const Packs::AudioClip*>(asset.get());
    if (!clip) return nullptr;
    return std::make_shared<Engine::AudioClipData>(Engine::AudioClipData{std::string(path), float(clip->length())});
  };
  hooks.isFileExists = [](std::string_view path) { return Game::AssetBundleManager::Instance().isFileExists(path); };
  installed_ = true;
}

void PackViewAssets::Uninstall() {
  // Guarded by installed_, so an instance that never installed, or a second Uninstall, leaves
  // hooks set by another instance alone.
  if (installed_) GameView::ResetViewAssets();
  installed_ = false;
  templates_.clear();
  if (Engine::Runtime::Exists()) {
    if (Engine::SceneObject* holder = holder_.Get()) Engine::Runtime::Current().Destroy(*holder);
  }
  holder_ = nullptr;
}

Engine::SceneObject* PackViewAssets::Template(std::string_view path) {
  if (auto it = templates_.find(path); it != templates_.end()) {
    if (Engine::SceneObject* kept = it->second.Get()) return kept;
    // The dead entry has to go, as emplace below would keep it and not store the new object.
    templates_.erase(it);  // destroyed by someone else: made again
  }
  auto& manager = Game::AssetBundleManager::Instance();
  std::string pack, name;
  if (!manager.MapAssetPath(path, pack, name)) return nullptr;
  const auto asset = manager.GetAssetCache(name);
  const auto* templateAsset = dynamic_cast<const Packs::TemplateAsset*>(asset.get());
  if (!templateAsset) return nullptr;
  Engine::Runtime& runtime = Engine::Runtime::Current();
  if (!holder_.Get()) {
    Engine::SceneObject& holder = runtime.CreateObject("PackViewTemplates");
    holder.SetActive(false);  // the kept templates never run
    holder_ = holder;
  }
  Engine::SceneObject& made = runtime.Instantiate(*templateAsset, holder_.Get());
  templates_.emplace(std::string(path), made);
  return &made;
}

std::shared_ptr<const Engine::AnimatorController> PackViewAssets::Controller(std::string_view path) {
  auto& manager = Game::AssetBundleManager::Instance();
  std::string pack, name;
  if (!manager.MapAssetPath(path, pack, name)) return nullptr;
  const auto* controller = dynamic_cast<const Packs::AnimatorController*>(manager.GetAssetCache(name).get());
  if (!controller) return nullptr;
  // One clip a distinct clip name, each state on layer 0 naming its clip.
  std::vector<Engine::AnimationClip> clips;
  std::vector<Engine::AnimatorController::State> states;
  // States with the clips "idle", "run", "run" give the clips {idle, run} and the indexes 0, 1, 1;
  // a state with no clip name keeps -1. A shared clip takes its length and loop flag from the
  // first state that names it.
  for (const auto& s : controller->states()) {
    int index = -1;
    for (std::size_t i = 0; i < clips.size(); ++i) {
      if (clips[i].name == s.clip) index = int(i);
    }
    if (index < 0 && !s.clip.empty()) {
      index = int(clips.size());
      clips.push_back({s.clip, float(s.length), s.loop});
    }
    states.push_back({s.name, index, 0});
  }
  return std::make_shared<Engine::AnimatorController>(controller->name(), std::move(clips), std::move(states));
}

}  // namespace Launch
