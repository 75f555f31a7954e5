#pragma once
// The real input devices, through SDL2: gamepads through SDL's game-controller API (hot-plug, the
// Xbox and PlayStation styles from their vendor and product ids), and, when the app has a window,
// its keyboard, mouse and touch events. Install it with Input::SetSource; every frame start then
// applies what SDL queued since the last one.
//
// It needs no display: without a window only pads (and events pushed to SDL's queue) arrive.
// Mouse and touch positions are in window pixels with the origin at the bottom left. Key repeats
// are not keys going down. SDL is a process-wide library: one source at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"

struct _SDL_GameController;

namespace Engine {

class SdlInputSource : public InputSource {
 public:
  // Starts SDL's game-controller and event subsystems; std::runtime_error with SDL's reason when
  // they cannot start.
  SdlInputSource();
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  void Poll(Input& input) override;

  // The window (or the user) asked to quit.
  bool QuitRequested() const { return quit_; }
  // SDL's own id of a device's hardware (the same for the same model), "" for another device.
  std::string HardwareGuid(const Guid& device) const;

 private:
  struct Pad {
    std::int32_t instance;
    _SDL_GameController* controller;
    std::shared_ptr<InputDevice> device;
    float stick[4] = {0, 0, 0, 0};  // left x, left y, right x, right y (y up)
  };
  Pad* FindPad(std::int32_t instance);
  void Open(Input& input, int deviceIndex);
  void Close(Input& input, std::int32_t instance);

  std::vector<Pad> pads_;
  bool quit_ = false;
};

}  // namespace Engine
