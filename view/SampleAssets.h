#pragma once
// A folder of asset sources served to the battle view (ViewAssets.h) the way the asset packs will
// serve them, for tests and tools: templates are JSON object trees (".prefab"),
//   {"name": "101", "layer": 9, "components": [{"type": "Animator", "fields": {}}],
//    "children": [{"name": "link", "components": [...]}]}
// with the component types Animator {"controller"}, ParticleSystem {"duration", "startDelay",
// "startLifetime", "loop", "rateOverTime", "burst"}, SkinnedMeshRenderer {"mesh", "vertices"},
// LineRenderer, ThrowLinkBehaviour {"vecLink": [x, y, z]} (its line is the object's LineRenderer)
// and ParticleAutoDestruction {"bLoop"}; controllers are {"states": [{"name", "clip", "length",
// "loop", "layer"}]}; sounds are audio files read with libsndfile; materials (".mat") are any file.
// Templates are built once, on first use, under an inactive root "ViewTemplates". A file that does
// not parse is logged and answers nothing. Paths stay inside the folder.
#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/present/Animator.h"
#include "engine/present/AudioSource.h"

namespace GameView {

class SampleAssets {
 public:
  explicit SampleAssets(std::filesystem::path root);
  ~SampleAssets();  // uninstalls its hooks when they are still its own
  SampleAssets(const SampleAssets&) = delete;
  SampleAssets& operator=(const SampleAssets&) = delete;

  // Makes this folder the view's asset source (every hook of ViewAssets()).
  void Install();

  Engine::SceneObject* Template(std::string_view path);
  std::shared_ptr<const Engine::AnimatorController> Controller(std::string_view path);
  std::shared_ptr<const Engine::AudioClipData> Clip(std::string_view path);
  bool Exists(std::string_view path) const;

  // The same from texts (a file that does not parse raises Json::Error); the template goes under
  // the inactive root and stays there until this source goes.
  Engine::SceneObject& BuildTemplate(std::string_view name, std::string_view json);
  static std::shared_ptr<const Engine::AnimatorController> ParseController(std::string_view name, std::string_view json);

  // The repository's pack source tree.
  static std::filesystem::path DefaultFolder();

 private:
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;
  std::optional<std::string> Read(std::string_view path) const;

  std::filesystem::path root_;
  Engine::Handle<Engine::SceneObject> holder_;
  std::map<std::string, Engine::Handle<Engine::SceneObject>, std::less<>> templates_;
  std::map<std::string, std::shared_ptr<const Engine::AnimatorController>, std::less<>> controllers_;
  std::map<std::string, std::shared_ptr<const Engine::AudioClipData>, std::less<>> clips_;
  bool installed_ = false;
};

}  // namespace GameView
