/*
 * Builds requests, gives access to their state and releases their libcurl resources. The factories
 * fix the method and upload body; Send hands the request to the current runtime's web service,
 * which fills in the members that Progress and ResponseHeader read. service_ is set while the
 * service runs the request, which is how the destructor knows that it has to abort.
 */
#include "engine/web/WebRequest.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "engine/Runtime.h"
#include "engine/web/WebRequests.h"
#include "engine/web/WebTransfer.h"

namespace Engine {

WebRequest::Transfer::~Transfer() {
  DropTemporary();
  if (headers) curl_slist_free_all(headers);
  if (easy) curl_easy_cleanup(easy);
}

void WebRequest::Transfer::DropTemporary() {
  if (fd >= 0) ::close(fd);
  // A negative fd and an empty path mark what is already released. After a committed download both
  // are cleared, so the destructor neither closes nor unlinks anything.
  fd = -1;
  if (!temporary.empty()) ::unlink(temporary.c_str());
  temporary.clear();
}

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::unique_ptr<WebRequest>(new WebRequest("GET", std::move(url)));
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
  std::unique_ptr<WebRequest> request(new WebRequest("POST", std::move(url)));
  request->upload_ = form.Encode();
  request->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
  return request;
}

std::unique_ptr<WebRequest> WebRequest::Put(std::string url, std::vector<std::uint8_t> body) {
  std::unique_ptr<WebRequest> request(new WebRequest("PUT", std::move(url)));
  request->upload_.assign(body.begin(), body.end());
  request->SetRequestHeader("Content-Type", "application/octet-stream");
  return request;
}

WebRequest::~WebRequest() {
  if (service_) service_->Abort(*this);
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  for (auto& [n, v] : requestHeaders_) {
    if (n == name) {
      v = std::move(value);
      return;
    }
  }
  requestHeaders_.emplace_back(std::move(name), std::move(value));
}

void WebRequest::Send() {
  if (sent_) return;
  // Set before Start, so a request that Start refuses at once also counts as sent and cannot be
  // started again.
  sent_ = true;
  Runtime::Current().web().Start(*this);
}

float WebRequest::Progress() const {
  if (done_) return 1.0f;
  if (expected_ <= 0) return 0.0f;
  // 512 bytes received of 2048 expected give 0.25; more bytes than declared stay at 1.
  return std::min(1.0f, static_cast<float>(static_cast<double>(received_) / static_cast<double>(expected_)));
}

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  auto it = headers_.find(key);
  if (it == headers_.end()) return std::nullopt;
  return it->second;
}

void WebRequest::Fail(std::string error) {
  networkError_ = true;
  error_ = std::move(error);
  done_ = true;
}

}  // namespace Engine
