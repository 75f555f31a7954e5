/*
 * Forwards each asset request to a replaceable hook held in one process-wide set, and answers null
 * or false while that hook is empty.
 */
#include "view/ViewAssets.h"

namespace GameView {

ViewAssetHooks& ViewAssets() {
  static ViewAssetHooks hooks;
  return hooks;
}

// Assigns over the same static object, so references from ViewAssets() stay valid while every hook
// becomes empty.
void ResetViewAssets() { ViewAssets() = {}; }

Engine::SceneObject* TryGetTemplate(std::string_view path) {
  auto& h = ViewAssets().tryGetTemplate;
  return h ? h(path) : nullptr;
}
std::shared_ptr<Engine::Material> TryGetMaterial(std::string_view path) {
  auto& h = ViewAssets().tryGetMaterial;
  return h ? h(path) : nullptr;
}
std::shared_ptr<const Engine::AnimatorController> GetControllerCache(std::string_view path) {
  auto& h = ViewAssets().getControllerCache;
  return h ? h(path) : nullptr;
}
std::shared_ptr<const Engine::AudioClipData> LoadAudioClip(std::string_view path) {
  auto& h = ViewAssets().loadAudioClip;
  return h ? h(path) : nullptr;
}
bool IsFileExists(std::string_view path) {
  auto& h = ViewAssets().isFileExists;
  return h ? h(path) : false;
}

}  // namespace GameView
