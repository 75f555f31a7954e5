#pragma once
// One web request: a GET, a form POST or a PUT of bytes, of an http, https or file address.
//
//   auto request = Engine::WebRequest::Get("https://example.test/list");
//   request->SetTimeout(10);
//   request->Send();
//   co_await *request;                      // in a routine; or poll IsDone() each frame
//   if (!request->IsNetworkError() && !request->IsHttpError()) Use(request->Text());
//
// Send returns at once; the runtime's web service (Runtime::web()) moves the request on in every
// frame, on the main thread, before the routines run, so a routine waiting for it resumes in the
// frame it completes. Nothing runs on another thread and nothing blocks.
//
// Rules:
// - Only http, https and file addresses. A file address must lie inside one of the application's
//   folders (links followed); anything else completes at once as a network error.
// - HTTPS accepts a server only when its chain checks out against the CA file set on the web
//   service (the system's store when none) and its certificate names the host.
// - Redirects are followed, at most 5, and never from https to http.
// - The time-out is in whole seconds for the whole request; 0 means none.
// - With a download file, the body goes to a temporary file beside it, renamed over the file only
//   when the whole body arrived with a status below 400; otherwise the old file stays untouched.
//   The file is flushed to disk before that rename, and its folder after it, unless the caller
//   takes the flush over (SetDownloadFlush(false)) to batch it for many files.
// - Destroying a running request aborts it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "engine/web/WebForm.h"

namespace Engine {

class WebRequests;

class WebRequest final : public AsyncOperation {
 public:
  static std::unique_ptr<WebRequest> Get(std::string url);
  static std::unique_ptr<WebRequest> Post(std::string url, const WebForm& form);
  static std::unique_ptr<WebRequest> Put(std::string url, std::vector<std::uint8_t> body);
  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Settings, before Send.
  void SetTimeout(int seconds) { timeoutSeconds_ = seconds < 0 ? 0 : seconds; }
  int Timeout() const { return timeoutSeconds_; }
  void SetDownloadFile(std::filesystem::path file) { downloadFile_ = std::move(file); }
  void SetRequestHeader(std::string name, std::string value);
  // With a download file: false leaves flushing the file and its folder to disk to the caller (a
  // killed process still never leaves half a file in place; a power cut may lose an unflushed one).
  void SetDownloadFlush(bool on) { downloadFlush_ = on; }
  // True: while this request runs, one Pump goes on reading bodies that keep arriving for a few
  // milliseconds, so a bulk download does not wait a frame between pieces. For loading screens:
  // off, a Pump reads once and the frame goes on.
  void SetReadAhead(bool on) { readAhead_ = on; }

  // Starts the request on the current runtime's web service. A second call does nothing.
  void Send();

  const std::string& Url() const { return url_; }
  const std::string& Method() const { return method_; }

  bool IsDone() const override { return done_; }
  // Of the download: received bytes over the declared length (0 while unknown); 1 once done.
  float Progress() const override;
  std::uint64_t DownloadedBytes() const { return received_; }

  // 0 until an answer's status line arrived (and for file addresses).
  long ResponseCode() const { return status_; }
  // The body (empty when it went to a download file).
  std::string_view Text() const { return body_; }
  std::span<const std::uint8_t> Data() const {
    return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
  }
  // A header of the last answer, by case-insensitive name.
  std::optional<std::string> ResponseHeader(std::string_view name) const;

  // No connection, a time-out, a refused certificate or address, a cut body, too many redirects.
  bool IsNetworkError() const { return networkError_; }
  // An answer with a status of 400 or more.
  bool IsHttpError() const { return status_ >= 400; }
  // Why it failed ("" when it did not): the transfer's error, or the status line of an HTTP error.
  const std::string& Error() const { return error_; }

 private:
  friend class WebRequests;
  struct Transfer;
  WebRequest(std::string method, std::string url);
  void Fail(std::string error);

  std::string method_, url_;
  std::string upload_;
  std::vector<std::pair<std::string, std::string>> requestHeaders_;
  int timeoutSeconds_ = 0;
  std::optional<std::filesystem::path> downloadFile_;
  bool downloadFlush_ = true;
  bool readAhead_ = false;

  bool sent_ = false, done_ = false, networkError_ = false;
  long status_ = 0;
  std::string statusLine_;
  std::string body_, error_;
  std::map<std::string, std::string> headers_;  // lower-case names
  std::uint64_t received_ = 0;
  std::int64_t expected_ = -1;
  WebRequests* service_ = nullptr;  // while running
  std::unique_ptr<Transfer> transfer_;
};

}  // namespace Engine
