/*
 * Drives one native web view through create, load, show, pause and close. A load goes through
 * Start, which sets the loading state and calls Create; the view's page-finished callback then
 * arrives at OnLoadComplete, which decides whether to show the page. mIsLoading links the two
 * ends, so a success that arrives after Close is ignored. The callbacks hold a handle to the
 * widget, and OnDestroy takes them off again.
 */
#include "ui/rich/KWebView.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace KWidget {
namespace {

// A JavaScript string literal in double quotes: quotes, backslashes, line ends, controls and
// "<" (so no "</script>" can close an enclosing tag) written as escapes.
void AppendJsString(std::string& out, const std::string& s) {
  // The quotes belong to the output, so an empty string gives "" and a"b gives "a\"b".
  out += '"';
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == '<' || c == '>' || c == '\'' || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(s[i + 2]) == 0xA8 || static_cast<unsigned char>(s[i + 2]) == 0xA9)) {
          out += static_cast<unsigned char>(s[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";  // line ends to JavaScript
          // The three UTF-8 bytes E2 80 A8 (or A9) are one character; the loop's own step passes
          // the first, this the other two.
          i += 2;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

}  // namespace

void KWebView::DebugLog(const std::string& str) const {
  Engine::Log::Info(std::string(NativeWebView::kShortName) + " #WebViewService#" + str);
}

void KWebView::OnCreate() { Create(); }

void KWebView::Create() {
  // Takes over a view already on the object, otherwise adds one. Start runs this before each load,
  // so it must bear repeating: subscription, frame and reference rectangle are set only while
  // isCreate is false.
  NativeWebView* v = sceneObject().GetComponent<NativeWebView>();
  if (!v) {
    v = &sceneObject().AddComponent<NativeWebView>();
    NativeWebView::mediaAutoplay = true;
  }
  mCurrentView = *v;
  if (!isCreate) {
    DebugLog("CreateWebViewCreateCreateCreateCreate");
    isCreate = true;
    Subscribe(*v);
    v->frame = {0, 0, 500, 500};
    v->referenceRectTransform = Engine::UI::RectOf(sceneObject());
  }
  // Hidden until OnLoadComplete shows it, so a page shown earlier does not stay up during the next
  // load.
  SetVisible(false);
  DebugLog("CreateWebView");
}

void KWebView::Subscribe(NativeWebView& v) {
  // The callbacks are stored in the view, which may outlive this widget. A captured handle gives
  // null once the widget is gone, and the call is dropped, or answered with true for
  // onShouldClose.
  Engine::Handle<KWebView> self(*this);
  v.onPageFinished = [self](NativeWebView& w, int status, const std::string& message) {
    if (KWebView* k = self.Get()) k->OnLoadComplete(w, status, message);
  };
  v.onMessageReceived = [self](NativeWebView& w, const NativeWebView::Message& m) {
    if (KWebView* k = self.Get()) k->OnReceivedMessage(w, m);
  };
  v.onKeyCodeReceived = [self](NativeWebView& w, int code) {
    if (KWebView* k = self.Get()) k->OnReceivedKeyCode(w, code);
  };
  v.onShouldClose = [self](NativeWebView& w) {
    KWebView* k = self.Get();
    return k ? k->OnWebViewShouldClose(w) : true;
  };
}

void KWebView::Start(const std::string& content, bool html) {
  // Empty content is ignored, and so is a repeat of what is still loading. The same content is
  // accepted again once its load has ended.
  if (content.empty() || (mIsLoading && mCurUrl == content)) return;
  if (debugPageLines) DebugLog("Open Start, Url: " + content);
  if (html) isLoadHtml = true;
  // Set before the view is asked to load, because OnLoadComplete drops a success that finds
  // mIsLoading false.
  mIsLoading = true;
  mCurUrl = content;
  Create();
  NativeWebView* v = mCurrentView.Get();
  if (!v) return;
  v->backgroundColor = Engine::UI::Color::Black();
  v->backButtonEnabled = false;
  if (html) {
    v->LoadHTMLString(content);
  } else {
    v->LoadUrl(content);
  }
}

void KWebView::LoadUrl(const std::string& url) { Start(url, false); }
void KWebView::LoadHTMLString(const std::string& str) { Start(str, true); }

void KWebView::OnLoadComplete(NativeWebView&, int status, const std::string& errorMessage) {
  DebugLog("OnLoadComplete, status:" + std::to_string(status) + ",errorMessage:" + errorMessage);
  if (status != 200) {
    DebugLog("Something wrong in webview loading: " + errorMessage);
    mIsLoading = false;  // the same address may be asked for again
    return;
  }
  // Close clears mIsLoading, so a page that finishes after it stays hidden.
  if (!mIsLoading) return;
  DebugLog("OnLoadComplete success , SetVisible true");
  mIsLoading = false;
  SetVisible(true);
  if (isLoadHtml && isFirst) {
    // Cleared before the reload; otherwise the second success would come here again and load
    // without end.
    isFirst = false;
    // Copied because Close empties mCurUrl, and the reload needs the HTML after that.
    std::string again = mCurUrl;
    Close();
    LoadHTMLString(again);
  }
}

void KWebView::SetVisible(bool visible) {
  // Repeated requests stop here, so no fade is started twice. The new state is recorded even when
  // there is no view to apply it to.
  if (visible == mIsVisible) return;
  DebugLog(std::string("SetVisible:") + (visible ? "True" : "False"));
  mIsVisible = visible;
  NativeWebView* v = mCurrentView.Get();
  if (!v) return;
  v->SetEnabled(visible);
  if (visible) {
    v->Show(false, kFadeSeconds);
  } else {
    v->Hide(false, kFadeSeconds);
  }
}

void KWebView::Close() {
  // The view and its callbacks stay in place, so another load can follow. Without a view nothing
  // is reset.
  NativeWebView* v = mCurrentView.Get();
  if (!v) return;
  mIsLoading = false;
  isLoadHtml = false;
  mCurUrl.clear();
  SetVisible(false);
  v->Stop();
  v->CleanCache();
  NativeWebView::ClearCookies();
}

void KWebView::OnReceivedKeyCode(NativeWebView&, int keyCode) {
  DebugLog("OnReceivedKeyCode:" + std::to_string(keyCode));
  if (keyCode == kBackKey) {
    DebugLog("OnReceivedKeyCode________________Close");
    Close();
  }
}

void KWebView::OnReceivedMessage(NativeWebView&, const NativeWebView::Message& message) {
  DebugLog("OnReceivedMessage Cmd:" + message.path);
}

bool KWebView::OnWebViewShouldClose(NativeWebView&) {
  DebugLog("##############################OnWebViewShouldClose");
  return true;
}

void KWebView::OnPause(bool paused) {
  Engine::Log::Info(std::string("OnApplicationPauseOnApplicationPauseOnApplicationPause    ") +
                    (paused ? "True" : "False"));
  NativeWebView* v = mCurrentView.Get();
  if (!v) return;
  if (paused) {
    // Hides the view directly instead of through SetVisible, so mIsVisible still tells what the
    // widget wants shown. isNeedResume marks that the pause did the hiding, and a page that was
    // hidden already is not shown on resume.
    if (mIsVisible) {
      v->Hide(false, kFadeSeconds);
      isNeedResume = true;
    }
  } else {
    if (isNeedResume) v->Show(false, kFadeSeconds);
    isNeedResume = false;
  }
}

std::string KWebView::CommandScript(const std::string& cmd, const std::map<std::string, std::string>& parameters) {
  std::string script = "OnReceivedMessageFromOmbra(";
  AppendJsString(script, cmd);
  script += ",{";
  for (const auto& [key, value] : parameters) {
    AppendJsString(script, key);
    script += ':';
    AppendJsString(script, value);
    // The comma after the last pair is legal in a JavaScript object literal. Command play with id
    // = 7 gives OnReceivedMessageFromOmbra("play",{"id":"7",}).
    script += ',';
  }
  script += "})";
  return script;
}

void KWebView::SendCommondToJs(const std::string& cmd, const std::map<std::string, std::string>& parameters) {
  NativeWebView* v = mCurrentView.Get();
  if (cmd.empty() || !v) return;
  std::string script = CommandScript(cmd, parameters);
  if (debugPageLines) DebugLog("CmdParam:" + script);
  v->EvaluateJavaScript(std::move(script));
}

void KWebView::OnDestroy() {
  if (NativeWebView* v = mCurrentView.Get()) {
    SetVisible(false);
    v->CleanCache();
    NativeWebView::ClearCookies();
    // Callbacks are taken off only if this widget put them on.
    if (isCreate) {
      v->onPageFinished = nullptr;
      v->onMessageReceived = nullptr;
      v->onKeyCodeReceived = nullptr;
      v->onShouldClose = nullptr;
    }
    // On an object that is itself being destroyed, no separate destroy of the view is requested.
    if (!sceneObject().Doomed()) runtime().Destroy(*v);
    mCurrentView = nullptr;
  }
  isCreate = false;
  DebugLog("DestroyWebView");
}

}  // namespace KWidget
