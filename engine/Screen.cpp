/*
 * Holds the screen's reported values, where a new size also resets the safe area.
 */
#include "engine/Screen.h"

#include <stdexcept>
#include <string>

namespace Engine {

// resolutions_ can copy current_ because current_ is declared, and so initialized, before it.
Screen::Screen() : resolutions_{current_}, safeArea_{0, 0, 1920, 1080} {}

void Screen::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("screen size must be positive, not " + std::to_string(width) + "x" + std::to_string(height));
  current_.width = width;
  current_.height = height;
  if (refreshRate > 0) current_.refreshRate = refreshRate;
  fullScreen_ = fullScreen;
  safeArea_ = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace Engine
