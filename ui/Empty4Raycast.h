#pragma once
// An invisible UI graphic that only catches pointer hits: it is a raycast target with no mesh.
#include <vector>

#include "engine/ui/Graphic.h"

class Empty4Raycast : public Engine::UI::Graphic {
 public:
  void PopulateMesh(std::vector<Engine::UI::UIVertex>& vertices) const override { vertices.clear(); }
};
