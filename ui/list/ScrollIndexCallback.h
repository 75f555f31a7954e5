#pragma once
// Carried by every recycled item: remembers the item's data index and names the item's object
// after it (item 12 is named "12"), which is how page views and focus navigation find items.
#include <string>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace Pax {

class ScrollIndexCallback : public Engine::Component {
 public:
  int index = -1;

  void OnCreate() override {
    ReceiveMessage<int>("ScrollCellIndex", [this](const int& idx) { ScrollCellIndex(idx); });
    ReceiveMessage("ScrollCellReturn", [this] { ScrollCellReturn(); });
  }
  virtual void ScrollCellIndex(int idx) {
    index = idx;
    sceneObject().SetName(std::to_string(idx));
  }
  virtual void ScrollCellReturn() {}
};

}  // namespace Pax
