#pragma once
// The optional in-game console window: while enabled it takes every engine log line (from any
// thread) into its list. What is here is the window's logic without drawing: the list with its
// collapse and trim rules, the level colours, the window's place on the screen, the toolbar's
// actions and the two ways to open it (the back-quote key, a shake whose squared acceleration
// exceeds 3). Nothing is drawn: the engine stand-in has no immediate-mode GUI.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Subscription.h"

namespace App {

class LogCollect : public Engine::Component {
 public:
  struct Line {
    std::string message, stackTrace;
    Engine::LogLevel level;
  };
  struct Rgba {
    float r, g, b, a;
    bool operator==(const Rgba&) const = default;
  };
  struct WindowRect {
    float x, y, width, height;
    bool operator==(const WindowRect&) const = default;
  };

  static constexpr const char* kTitle = "Console";
  static constexpr int kWindowId = 123456;
  static constexpr int kFontSize = 30;
  static constexpr int maxLogs = 1000;

  bool restrictLogCount = false;
  bool shakeToOpen = true;
  bool collapse = false;
  bool visible = false;
  std::string command = "command";
  std::function<void(const std::string&)> onSendCmd;

  void OnEnable() override;
  void OnDisable() override;

  // The per-frame input: a back-quote press toggles; a strong shake opens.
  void OnInput(bool backQuotePressed, float ax, float ay, float az);
  // The lines the window shows (collapse leaves out a line whose message equals the one before).
  std::vector<Line> Shown() const;
  std::size_t Count() const;
  static Rgba ColourOf(Engine::LogLevel level);
  // 20 pixels in from the left and top, 40 narrower and 40 shorter than the screen.
  static WindowRect StartRect(int screenWidth, int screenHeight);

  // The toolbar: "清屏", "发送", "折叠", "关闭".
  void Clear();
  void Send();
  void ToggleCollapse() { collapse = !collapse; }
  void Close() { visible = false; }

 private:
  void Append(std::string_view message, std::string_view stack, Engine::LogLevel level);

  mutable std::mutex lock_;
  std::vector<Line> logs_;
  Engine::Subscription subscription_;
};

}  // namespace App
