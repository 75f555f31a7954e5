#pragma once
// A web page over a UI rectangle: loads a URL or an HTML string into the native web view on the
// same object (NativeWebView here), shows the view only once the page has loaded with status 200,
// hides it while the app is paused, closes it on the Android back key (code 4), and passes
// commands to the page as one call of OnReceivedMessageFromOmbra("cmd", {"key":"value",...}).
// Every command, key and value is written as an escaped JavaScript string, so no text reaches the
// page as code. The first HTML string a widget shows is loaded a second time, once, after its first
// successful load. A failed load (any other status) leaves the view hidden and allows the same
// URL again.
//
// KWebVideo is the same widget showing an HTML string (the rich text's web videos).
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/rich/NativeWebView.h"

namespace KWidget {

class KWebView : public Engine::Component {
 public:
  static constexpr int kBackKey = 4;
  static constexpr float kFadeSeconds = 0.4f;
  // The lines that carry page addresses and commands ("Open Start, Url:", "CmdParam:") are written
  // only while this is set (a debug build's switch).
  static inline bool debugPageLines = false;

  void OnCreate() override;
  void OnDestroy() override;
  void OnPause(bool paused) override;

  void LoadUrl(const std::string& url);
  void LoadHTMLString(const std::string& str);
  void Close();
  void SendCommondToJs(const std::string& cmd, const std::map<std::string, std::string>& parameters);
  void DebugLog(const std::string& str) const;
  // The script text SendCommondToJs evaluates.
  static std::string CommandScript(const std::string& cmd, const std::map<std::string, std::string>& parameters);

  void OnLoadComplete(NativeWebView& webView, int status, const std::string& errorMessage);
  void OnReceivedMessage(NativeWebView& webView, const NativeWebView::Message& message);
  void OnReceivedKeyCode(NativeWebView& webView, int keyCode);
  bool OnWebViewShouldClose(NativeWebView& webView);

  NativeWebView* view() const { return mCurrentView.Get(); }
  bool loading() const { return mIsLoading; }
  bool visible() const { return mIsVisible; }
  const std::string& currentUrl() const { return mCurUrl; }

 private:
  void Create();
  void SetVisible(bool visible);
  void Subscribe(NativeWebView& v);
  void Start(const std::string& content, bool html);

  Engine::Handle<NativeWebView> mCurrentView;
  bool mIsLoading = false;
  bool mIsVisible = false;
  std::string mCurUrl;
  bool isLoadHtml = false;
  bool isCreate = false;
  bool isFirst = true;
  bool isNeedResume = false;
};

class KWebVideo : public KWebView {
 public:
  void Show(const std::string& str) { LoadHTMLString(str); }
};

}  // namespace KWidget
