#pragma once
// A recording stand-in for the native web view that KWebView drives. No page is fetched, parsed or
// drawn and no script runs: each operation is recorded so a test can read what was shown (URL or
// HTML), which scripts were sent, how the view was framed, shown and hidden; the page's
// notifications are raised by calling FinishLoad, ReceiveMessage, ReceiveKeyCode or AskToClose.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Geometry.h"

namespace Engine::UI {
class RectTransform;
}

namespace KWidget {

class NativeWebView : public Engine::Component {
 public:
  struct Load {
    bool html = false;
    std::string content;  // the URL, or the HTML text
  };
  struct Message {
    std::string path;
  };

  static constexpr std::string_view kShortName = "NativeWebView";

  // Package-wide switches.
  static inline bool mediaAutoplay = false;
  static inline int cookieClears = 0;

  // Notifications: one handler each; empty when unsubscribed.
  std::function<void(NativeWebView&, int status, const std::string& errorMessage)> onPageFinished;
  std::function<void(NativeWebView&, const Message&)> onMessageReceived;
  std::function<void(NativeWebView&, int keyCode)> onKeyCodeReceived;
  std::function<bool(NativeWebView&)> onShouldClose;

  // What it was told.
  Engine::UI::Rect frame;
  Engine::Handle<Engine::UI::RectTransform> referenceRectTransform;
  Engine::UI::Color backgroundColor = Engine::UI::Color::White();
  bool backButtonEnabled = true;
  std::vector<Load> loads;
  std::vector<std::string> scripts;  // evaluated, in order
  bool shown = false;
  int shows = 0, hides = 0, stops = 0, cacheCleans = 0;
  bool lastFade = true;
  float lastDuration = 0;

  void LoadUrl(std::string url) { loads.push_back({false, std::move(url)}); }
  void LoadHTMLString(std::string html) { loads.push_back({true, std::move(html)}); }
  void Show(bool fade, float duration) {
    shown = true;
    ++shows;
    lastFade = fade;
    lastDuration = duration;
  }
  void Hide(bool fade, float duration) {
    shown = false;
    ++hides;
    lastFade = fade;
    lastDuration = duration;
  }
  void Stop() { ++stops; }
  void CleanCache() { ++cacheCleans; }
  static void ClearCookies() { ++cookieClears; }
  void EvaluateJavaScript(std::string script) { scripts.push_back(std::move(script)); }

  // The page's side.
  void FinishLoad(int status, const std::string& errorMessage = {}) {
    if (onPageFinished) onPageFinished(*this, status, errorMessage);
  }
  void ReceiveMessage(const std::string& path) {
    if (onMessageReceived) onMessageReceived(*this, Message{path});
  }
  void ReceiveKeyCode(int keyCode) {
    if (onKeyCodeReceived) onKeyCodeReceived(*this, keyCode);
  }
  bool AskToClose() { return onShouldClose ? onShouldClose(*this) : false; }
};

}  // namespace KWidget
