/*
 * Runs every request on a component of its own that destroys itself at the end. send and sendPost
 * pack their arguments into an HttpInfo, make the component and call StartHttp; OnLateFrame polls
 * the request and hands over to Complete once it is done. As requests share no component, several
 * can run at once without a queue.
 */
#include "net/http/SimpleHttp.h"

#include <exception>

#include "app/QVNativeCallLua.h"
#include "app/localization/LocalizationManager.h"
#include "app/utils/QVUtils.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/web/WebRequest.h"
#include "json/Json.h"

namespace Net {

namespace {

// The language text of a key; the key itself while no language table can be had.
std::string Localized(const char* key) {
  try {
    return App::LocalizationManager::Instance().GetString(key, "0");
  } catch (const std::exception&) {
    return key;
  }
}

// A body that is no JSON is an ordinary answer, so a parse error just means false. So does an
// array, because HasMember is asked only of an object.
bool HoldsErrMsg(std::string_view body) {
  if (body.empty()) return false;
  try {
    Json::Document document = Json::Parse(body, "answer");
    return document.IsObject() && document.HasMember("errMsg");
  } catch (const Json::Error&) {
    return false;
  }
}

}  // namespace

// '%' is not among the kept characters, so the address must come in unescaped: "a%20b" would turn
// into "a%2520b".
std::string SimpleHttp::EscapeUriString(std::string_view url) { return Engine::PercentEncode(url, "!*'();/?:@&=+$,#[]"); }

// For example, "/p?t=1" is shown as "/p?<query hidden>".
std::string SimpleHttp::ForLog(std::string_view escapedUrl) {
  if (logBodies) return std::string(escapedUrl);
  std::size_t query = escapedUrl.find('?');
  if (query == std::string_view::npos) return std::string(escapedUrl);
  return std::string(escapedUrl.substr(0, query)) + "?<query hidden>";
}

SimpleHttp& SimpleHttp::newInstance() {
  Engine::Runtime& runtime = Engine::Runtime::Current();
  Engine::SceneObject& object = runtime.CreateObject("SimpleHttp");
  runtime.KeepAcrossLoads(object);
  return object.AddComponent<SimpleHttp>();
}

void SimpleHttp::send(std::string url, Callback callback, float timeOut, bool isLogError) {
  auto info = std::make_unique<HttpInfo>();
  info->url = std::move(url);
  info->type = HTTP_TYPE::GET;
  info->timeOut = timeOut;
  info->callbackDel = std::move(callback);
  SimpleHttp& http = newInstance();
  http.m_isLogError = isLogError;
  http.StartHttp(std::move(info));
}

void SimpleHttp::sendPost(std::string url, Engine::WebForm formData, Callback callback, float timeOut, bool isLogError) {
  auto info = std::make_unique<HttpInfo>();
  info->url = std::move(url);
  info->type = HTTP_TYPE::POST;
  info->formData = std::move(formData);
  info->timeOut = timeOut;
  info->callbackDel = std::move(callback);
  SimpleHttp& http = newInstance();
  http.m_isLogError = isLogError;
  http.StartHttp(std::move(info));
}

void SimpleHttp::StartHttp(std::unique_ptr<HttpInfo> info) {
  if (!info) return;
  std::string escaped = EscapeUriString(info->url);
  Engine::Log::Info("=====HTTP_SEND:" + ForLog(escaped));
  m_www = info->type == HTTP_TYPE::GET ? Engine::WebRequest::Get(escaped) : Engine::WebRequest::Post(escaped, info->formData);
  m_www->SetTimeout(static_cast<int>(info->timeOut));
  m_info = std::move(info);
  m_www->Send();
}

void SimpleHttp::OnLateFrame() {
  if (m_www && m_www->IsDone()) Complete();
}

void SimpleHttp::Complete() {
  try {
    const Engine::WebRequest* request = m_www.get();
    // A view into the request's text, so m_www must stay until ToastError has taken its copy.
    std::string_view body = request->Text();
    Engine::Log::Info("====Http_Recive:" + (logBodies ? std::string(body) : std::to_string(body.size()) + " bytes"));
    if (m_info && m_info->callbackDel) {
      // Moved out of m_info first, so the callback runs from this scope and cannot be run from
      // m_info again.
      Callback callback = std::move(m_info->callbackDel);
      m_info->callbackDel = nullptr;
      callback(request);
    }
    auto& lua = App::QVNativeCallLua::instance();
    bool failed = App::QVUtils::IsHttpError(request, m_isLogError);
    if (failed && lua.isInit) {
      lua.Toast(Localized("网络连接出错，请重试"));
      lua.RemoveAllNetWait();
      if (!request->Error().empty()) Engine::Log::Error(request->Error());
    }
    if (!failed && lua.isInit && HoldsErrMsg(body)) lua.ToastError(std::string(body));
  } catch (const std::exception& e) {
    Engine::Log::Warning(std::string("SimpleHttp: the completion failed: ") + e.what());
  } catch (...) {
    Engine::Log::Warning("SimpleHttp: the completion failed");
  }
  // Placed after the handlers so that the cleanup also follows a callback that threw.
  m_info.reset();
  m_www.reset();
  // This destroys the component itself, so it has to stay the last statement: no member may be
  // touched after it.
  runtime().DestroyNow(sceneObject());
}

}  // namespace Net
