#pragma once
// Where the battle view gets its assets: model and effect templates, skin materials, animation
// controllers, sound clips, and whether the asset map knows a path. The asset-pack manager installs
// these at start-up (templates and materials through the scripts' cache, controllers from the
// asset cache, which does not load, clips through the synchronous asset load); until then each
// answers nothing, and the view makes nothing for it. SampleAssets installs a folder-backed set
// for tests and tools. Main thread only.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/SceneObject.h"
#include "engine/present/Animator.h"
#include "engine/present/AudioSource.h"
#include "engine/present/Renderer.h"

namespace GameView {

struct ViewAssetHooks {
  // A template object tree (a ".prefab"), kept by the source; the view's pools copy it. Null: none.
  std::function<Engine::SceneObject*(std::string_view path)> tryGetTemplate;
  // A material (a ".mat"); null when the asset is missing or is not a material.
  std::function<std::shared_ptr<Engine::Material>(std::string_view path)> tryGetMaterial;
  // An animation controller already in the asset cache; null when it is not cached.
  std::function<std::shared_ptr<const Engine::AnimatorController>(std::string_view path)> getControllerCache;
  // A sound clip by asset path; null when it does not load.
  std::function<std::shared_ptr<const Engine::AudioClipData>(std::string_view path)> loadAudioClip;
  // Whether the asset-path map lists the path.
  std::function<bool(std::string_view path)> isFileExists;
};

ViewAssetHooks& ViewAssets();
void ResetViewAssets();

// The calls the view makes, each answering "nothing" when its hook is not installed.
Engine::SceneObject* TryGetTemplate(std::string_view path);
std::shared_ptr<Engine::Material> TryGetMaterial(std::string_view path);
std::shared_ptr<const Engine::AnimatorController> GetControllerCache(std::string_view path);
std::shared_ptr<const Engine::AudioClipData> LoadAudioClip(std::string_view path);
bool IsFileExists(std::string_view path);

}  // namespace GameView
