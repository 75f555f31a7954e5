#pragma once
// The battle view's assets from the asset-pack manager: a template comes from the asset cache
// (the battle's preload put it there; nothing loads mid-battle), is made into objects once, kept
// inactive under one holder object and copied by the view's pools; a controller comes from the
// asset cache too; a sound clip through the synchronous load; a path is known when the path map
// lists it. The packs have no materials, so TryGetMaterial stays empty.
// Install sets GameView::ViewAssets(); Uninstall (and the destructor) puts the stand-ins back and
// destroys the kept templates. Main thread only; the runtime must outlive it.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/present/Animator.h"

namespace Launch {

class PackViewAssets {
 public:
  PackViewAssets() = default;
  PackViewAssets(const PackViewAssets&) = delete;
  PackViewAssets& operator=(const PackViewAssets&) = delete;
  ~PackViewAssets();

  void Install();
  void Uninstall();

  Engine::SceneObject* Template(std::string_view path);
  static std::shared_ptr<const Engine::AnimatorController> Controller(std::string_view path);

 private:
  Engine::Handle<Engine::SceneObject> holder_;
  std::map<std::string, Engine::Handle<Engine::SceneObject>, std::less<>> templates_;
  bool installed_ = false;
};

}  // namespace Launch
