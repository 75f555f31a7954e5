#pragma once
// Screen-space elements pinned above 3D objects, kept in depth order.
//
// LHUDView puts its element at the main camera's screen point of (target + offset), the depth in z.
// LHUDSort orders the direct children that carry an LHUDView by world z ascending, on a key
// quantised to thousandths (depths closer than 0.001 tie and keep their child order), and moves a
// child only when its place changed.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"

namespace Engine {
class Camera;
}

namespace Pax {

class LHUDView : public Engine::Component {
 public:
  Engine::Handle<Engine::SceneObject> target;
  Engine::Vector3 offset{0, 1, 0};
  // The camera to project with; none: the scene's camera tagged "MainCamera".
  Engine::Handle<Engine::Camera> camera;
  void OnFrame() override;
};

class LHUDSort : public Engine::Component {
 public:
  std::vector<Engine::SceneObject*> list;  // this frame's HUD children, sorted
  void OnFrame() override { Sort(); }
  void Sort();
  // The sort key of a depth: (z * 1000) truncated, saturated to the 64-bit range.
  static std::int64_t Key(float z);

 private:
  struct Entry {
    std::int64_t key;
    Engine::SceneObject* object;
  };
  std::vector<Entry> entries_;
};

}  // namespace Pax
