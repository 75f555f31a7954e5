/*
 * Two passes that edit a graphic's vertex list in place. KGradient measures the vertical extent
 * and then overwrites the colours, while UImageMask1 writes only the second texture coordinates,
 * so the two can run on one list in either order. Both leave the list alone while their component
 * is not active and enabled.
 */
#include "ui/layout/MeshEffects.h"

#include <algorithm>

namespace Pax {

Color32 KGradient::Lerp(Color32 bottom, Color32 top, float t) {
  // Keeps the result between the two colours; t = 2 from 0 to 255 would otherwise give 510, beyond
  // an 8-bit channel.
  t = std::clamp(t, 0.0f, 1.0f);
  auto channel = [t](std::uint8_t b, std::uint8_t a) {
    return static_cast<std::uint8_t>(static_cast<int>(b + (static_cast<float>(a) - b) * t));
  };
  return {channel(bottom.r, top.r), channel(bottom.g, top.g), channel(bottom.b, top.b), channel(bottom.a, top.a)};
}

void KGradient::ModifyMesh(std::vector<Engine::UI::UIVertex>& vertices) const {
  if (!IsActiveAndEnabled() || vertices.empty()) return;
  float ymin = vertices[0].position.y, ymax = ymin;
  for (const auto& v : vertices) {
    ymin = std::min(ymin, v.position.y);
    ymax = std::max(ymax, v.position.y);
  }
  float span = ymax - ymin;
  for (auto& v : vertices) {
    float t = span > 0 ? (v.position.y - ymin) / span : 0;
    v.color = Lerp(bottomColor, topColor, t).ToColor();
  }
}

void UImageMask1::ModifyMesh(std::vector<Engine::UI::UIVertex>& vertices) {
  if (!IsActiveAndEnabled()) return;
  // Searched again on each call until a canvas is found, then kept.
  if (!canvas.Get()) {
    if (auto* c = sceneObject().GetComponentInParent<Engine::UI::Canvas>()) {
      canvas = *c;
      c->additionalShaderChannels = Engine::UI::Canvas::TexCoord1;
    }
  }
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    std::size_t half = i / 2;
    vertices[i].uv1 = {static_cast<float>(half), static_cast<float>(half ^ (i & 1))};
  }
}

}  // namespace Pax
