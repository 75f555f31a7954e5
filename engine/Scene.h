#pragma once
// A scene: the roots of one tree of scene objects. The runtime owns its scenes; a reference to one
// is for the moment at hand (a scene dies when another is loaded in its place).
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

enum class LoadMode {
  Single,    // unload every loaded scene (objects kept across loads stay), then load
  Additive,  // load beside the scenes already loaded
};

class Scene {
 public:
  explicit Scene(std::string name, bool keptAcrossLoads = false);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  // The scene that holds the objects kept across scene loads, named "KeptAcrossLoads".
  bool KeptAcrossLoads() const { return keptAcrossLoads_; }
  // False while the scene is being built (its objects run nothing yet) and after it was unloaded.
  bool IsLoaded() const { return loaded_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }
  SceneObject& Root(int index) const;  // std::out_of_range outside 0 .. RootCount() - 1

 private:
  friend class Runtime;
  friend class SceneObject;

  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  bool keptAcrossLoads_;
  bool loaded_ = false;
};

}  // namespace Engine
