#pragma once
// Small changes to a UI graphic's vertices, and an invisible hit area.
//
// KGradient colours every vertex by its height: bottomColor at the lowest y, topColor at the
// highest, each 8-bit channel bottom + (top - bottom) * t truncated (t = 0 when all y are equal).
// UImageMask1 gives vertex i the second texture coordinate (i / 2, (i / 2) XOR (i AND 1)), so a
// quad's corners read (0, 0), (0, 1), (1, 1), (1, 0), and turns on that channel of its canvas.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Pax {

struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color32&) const = default;
  Engine::UI::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

class KGradient : public Engine::Component {
 public:
  Color32 topColor{255, 255, 255, 255};
  Color32 bottomColor{0, 0, 0, 255};
  static Color32 Lerp(Color32 bottom, Color32 top, float t);
  void ModifyMesh(std::vector<Engine::UI::UIVertex>& vertices) const;
};

class UImageMask1 : public Engine::Component {
 public:
  Engine::Handle<Engine::UI::Canvas> canvas;
  void ModifyMesh(std::vector<Engine::UI::UIVertex>& vertices);
};

// A graphic that draws nothing but still takes raycasts: an invisible touch area.
class KRayCast : public Engine::UI::Graphic {
 public:
  void PopulateMesh(std::vector<Engine::UI::UIVertex>& vertices) const override { vertices.clear(); }
};

}  // namespace Pax
