#pragma once
// Where the standard input module reads pointers from, once a frame. The app's source reads the
// engine's mouse and touch state; tests inject pointers with InjectedPointers.
#include <vector>

#include "engine/ui/Geometry.h"

namespace Engine::UI {

struct PointerSample {
  int id = -1;          // the mouse is -1; touches are their finger ids
  Vector2 position;     // pixels, from the screen's lower-left corner
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
  bool held = false;      // down now
  bool isTouch = false;   // a touch ends with its release; the mouse stays where it is
  Vector2 scrollDelta;
};

class PointerSource {
 public:
  virtual ~PointerSource() = default;
  // The pointers of this frame; called once a frame.
  virtual void Read(std::vector<PointerSample>& out) = 0;
};

// Pointers a test moves by hand: each change shows in the next read, and a press or release is
// seen by exactly one read.
class InjectedPointers final : public PointerSource {
 public:
  void Press(int id, Vector2 position, bool isTouch = true);
  void Move(int id, Vector2 position);
  void Release(int id);
  void Scroll(int id, Vector2 delta);
  void Read(std::vector<PointerSample>& out) override;

 private:
  PointerSample& Find(int id);
  std::vector<PointerSample> pointers_;
};

}  // namespace Engine::UI
