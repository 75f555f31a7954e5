#pragma once
// The pointers of the engine's input state: the touches of the frame when there are any, else the
// mouse (left button) while it is present. The standard input module reads it when no other
// source is set.
#include "engine/ui/PointerSource.h"

namespace Engine {
class Input;
}

namespace Engine::UI {

class InputPointerSource final : public PointerSource {
 public:
  explicit InputPointerSource(const Input& input) : input_(&input) {}
  void Read(std::vector<PointerSample>& out) override;

 private:
  const Input* input_;
};

}  // namespace Engine::UI
