#pragma once
// The screen as the app sees it. Nothing is drawn here: the values are what the platform would
// report, and tests and tools set them.
#include <utility>
#include <vector>

namespace Engine {

struct Resolution {
  int width = 0, height = 0;
  int refreshRate = 60;
  bool operator==(const Resolution&) const = default;
};

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  Screen();

  int Width() const { return current_.width; }
  int Height() const { return current_.height; }
  Resolution CurrentResolution() const { return current_; }
  // Sets the size (and refresh rate, when above 0); the safe area becomes the whole new screen.
  void SetResolution(int width, int height, bool fullScreen, int refreshRate = 0);
  const std::vector<Resolution>& Resolutions() const { return resolutions_; }
  void SetResolutions(std::vector<Resolution> resolutions) { resolutions_ = std::move(resolutions); }

  float Dpi() const { return dpi_; }
  void SetDpi(float dpi) { dpi_ = dpi; }
  ScreenRect SafeArea() const { return safeArea_; }
  void SetSafeArea(ScreenRect area) { safeArea_ = area; }
  bool FullScreen() const { return fullScreen_; }
  void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }
  ScreenOrientation Orientation() const { return orientation_; }
  void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }
  // Seconds before the screen dims, or kNeverSleep, or kSystemSetting (the start).
  int SleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

 private:
  Resolution current_{1920, 1080, 60};
  std::vector<Resolution> resolutions_;
  ScreenRect safeArea_;
  float dpi_ = 160;
  bool fullScreen_ = true;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  int sleepTimeout_ = kSystemSetting;
};

}  // namespace Engine
