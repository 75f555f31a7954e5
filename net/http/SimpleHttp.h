#pragma once
// The one-shot HTTP client: each request gets a fresh scene object "SimpleHttp" (kept across scene
// loads) whose component runs it on the engine's web requests and, in the frame it finished (also
// on failure or time-out), runs the completion step once, on the main thread:
//   1. logs "====Http_Recive:" with the answer's size (the body itself only when logBodies is set);
//   2. calls the callback with the finished request;
//   3. when it failed (no request, network-level failure, HTTP error status) and the script
//      functions are bound: Toast of the language text of "网络连接出错，请重试", RemoveAllNetWait,
//      and the request's error text logged as an error;
//   4. when it did not fail, its body is a JSON object holding "errMsg" and the scripts are bound:
//      ToastError with the whole body;
//   5. releases the request; 6. destroys its object at once.
// An exception in steps 1 to 5 is caught and logged as a warning; step 6 runs in every case.
//
// The address is escaped as a URI (characters that may not stand in one are percent-encoded;
// reserved ones stay) and logged as "=====HTTP_SEND:" followed by it, its query replaced by
// "?<query hidden>" (query strings carry device ids and tokens) unless logBodies is set.
// The time-out is in whole seconds (10.9 is 10).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/web/WebForm.h"

namespace Engine {
class WebRequest;
}

namespace Net {

enum class HTTP_TYPE : std::int32_t { GET = 0, POST = 1 };

class SimpleHttp : public Engine::Component {
 public:
  using Callback = std::function<void(const Engine::WebRequest* request)>;

  struct HttpInfo {
    std::string url;
    HTTP_TYPE type = HTTP_TYPE::GET;
    Engine::WebForm formData;
    std::vector<std::uint8_t> byteData;  // never read
    float timeOut = 10;
    Callback callbackDel;
  };

  static void send(std::string url, Callback callback, float timeOut = 10, bool isLogError = true);
  static void sendPost(std::string url, Engine::WebForm formData, Callback callback, float timeOut = 10,
                       bool isLogError = true);
  // A new object "SimpleHttp" with a SimpleHttp on it; every call makes another.
  static SimpleHttp& newInstance();
  // Starts the request; a null info starts nothing.
  void StartHttp(std::unique_ptr<HttpInfo> info);

  void OnLateFrame() override;

  // Whether the log lines show query strings and bodies (a debugging aid; off by default).
  static inline bool logBodies = false;

  // Percent-encodes what may not stand in a URI; reserved characters and '%'-free text stay.
  static std::string EscapeUriString(std::string_view url);
  // The address as the log shows it.
  static std::string ForLog(std::string_view escapedUrl);

  bool m_isLogError = true;

 private:
  void Complete();

  std::unique_ptr<HttpInfo> m_info;
  std::unique_ptr<Engine::WebRequest> m_www;
};

}  // namespace Net
