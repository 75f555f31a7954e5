#pragma once
// A picture of a canvas as a person would see it: its images (flat colour or their sprite's
// pixels), raw images and text (glyphs from the text's font, with its outline), in drawing order, clipped by rect
// masks and faded by canvas groups, over a dark background. Rotation is not drawn: each graphic
// fills the screen box around its corners. For tests that want to see a layout, and for ui-shot.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"

namespace Engine::UI {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top

  // The pixel at screen point (x, y), y from the bottom as UI positions are.
  Color At(int x, int y) const;
  // std::runtime_error naming the file when it cannot be written.
  void WritePng(const std::filesystem::path& file) const;
};

// The picture of `root` (a canvas, or any UI object) on a screen of width x height pixels (each at
// least 1 and at most 16384).
Picture DrawCanvas(const SceneObject& root, int width, int height);

}  // namespace Engine::UI
