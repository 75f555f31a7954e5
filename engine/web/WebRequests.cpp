/*
 * Runs web requests on one libcurl multi handle, driven by the thread that calls Pump. Start
 * checks the address, sets up an easy handle and lists the request in running_; a refused request
 * fails at once and is not listed. Pump lets libcurl work, which calls the Transfer callbacks to
 * fill in body, headers and length, then turns finished transfers into results. A listed request
 * has transfer_ and service_ set, and its easy handle must leave the multi handle before the
 * transfer frees it.
 */
#include "engine/web/WebRequests.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/Application.h"
#include "engine/files/ConfinedPath.h"
#include "engine/files/Files.h"
#include "engine/web/WebTransfer.h"

namespace Engine {

namespace fs = std::filesystem;

struct WebRequests::Multi {
  CURLM* handle = nullptr;
  Multi() {
    static std::once_flag once;
    // libcurl's global set-up belongs to the process, so several services share one call of it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    handle = curl_multi_init();
    if (!handle) throw std::runtime_error("the web service cannot start: curl_multi_init failed");
  }
  ~Multi() { curl_multi_cleanup(handle); }
};

namespace {

// A download file is written in pieces of this size (libcurl hands the body over in 16 KB ones).
constexpr std::size_t kWriteSize = 256 * 1024;
// How long one Pump may go on reading bodies that keep arriving, while a read-ahead request runs.
constexpr std::chrono::milliseconds kReadAheadBudget{4};

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char above 127 can be.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Trimmed(std::string_view text) {
  auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  auto end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(begin, end - begin + 1));
}

// The URL's parts, or the reason it is refused.
struct Parsed {
  std::string scheme, host, path, error;
};

Parsed Parse(const std::string& url) {
  Parsed parsed;
  CURLU* u = curl_url();
  auto part = [&](CURLUPart which, unsigned flags) {
    char* text = nullptr;
    std::string value;
    // A part the address lacks comes back as an empty string, not as an error.
    if (curl_url_get(u, which, &text, flags) == CURLUE_OK && text) value = text;
    curl_free(text);
    return value;
  };
  // The flag lets libcurl parse schemes it does not support, so that Start can refuse them by
  // name.
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    parsed.error = "invalid address \"" + url + "\"";
  } else {
    parsed.scheme = Lower(part(CURLUPART_SCHEME, 0));
    parsed.host = part(CURLUPART_HOST, 0);
    // Decoded, so that the folder check sees the real file name: "/a%20b" becomes "/a b". FileUrl
    // encodes it again for libcurl.
    parsed.path = part(CURLUPART_PATH, CURLU_URLDECODE);
  }
  curl_url_cleanup(u);
  return parsed;
}

// "file://" and the path with every byte outside the unreserved set and "/" percent-encoded.
std::string FileUrl(const fs::path& path) {
  std::string out = "file://";
  for (char c : path.string()) {
    if (c == '/') {
      out += c;
    } else {
      std::string one = EscapeFormText(std::string_view(&c, 1));
      out += one;
    }
  }
  return out;
}

}  // namespace

// libcurl calls this for each piece of the body. Returning anything but n makes it end the
// transfer with a write error. The service's own received_ count is what tells Pump that bodies
// are still arriving.
size_t WebRequest::Transfer::OnBody(char* data, size_t size, size_t count, void* user) {
  auto& request = *static_cast<WebRequest*>(user);
  Transfer& t = *request.transfer_;
  size_t n = size * count;
  request.received_ += n;
  request.service_->received_ += n;
  if (t.fd < 0) {
    request.body_.append(data, n);
    return n;
  }
  // Gathered until kWriteSize is reached, to save system calls; Pump writes the remainder when the
  // transfer ends.
  t.pending.insert(t.pending.end(), data, data + n);
  if (t.pending.size() >= kWriteSize && !t.WritePending()) return 0;  // aborts the transfer
  return n;
}

// Writes all of pending to the temporary file, going on after partial writes and interrupted
// calls. On failure it leaves the reason in writeError for Pump to report and keeps pending as it
// was.
bool WebRequest::Transfer::WritePending() {
  const char* data = pending.data();
  for (size_t left = pending.size(); left > 0;) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      writeError = "cannot write \"" + temporary.string() + "\": " + std::strerror(errno);
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  // Start the disk's writeback every 8 MiB, so that a flush of the file later has little left.
  unflushed += pending.size();
  if (unflushed >= (8u << 20)) {
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    unflushed = 0;
  }
  pending.clear();
  return true;
}

size_t WebRequest::Transfer::OnHeaderLine(char* data, size_t size, size_t count, void* user) {
  auto& request = *static_cast<WebRequest*>(user);
  std::string text = Trimmed(std::string_view(data, size * count));
  if (text.starts_with("HTTP/")) {
    request.statusLine_ = text;  // each hop of a redirect chain starts over
    request.headers_.clear();
  } else if (auto colon = text.find(':'); colon != std::string::npos && colon > 0) {
    request.headers_[Lower(text.substr(0, colon))] = Trimmed(std::string_view(text).substr(colon + 1));
  }
  return size * count;
}

int WebRequest::Transfer::OnProgress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
  // libcurl gives a total of 0 while the length is unknown; -1 makes Progress report 0 then.
  static_cast<WebRequest*>(user)->expected_ = total > 0 ? static_cast<std::int64_t>(total) : -1;
  return 0;
}

// Called before each request of a redirect chain goes out: once a hop went over https, a later
// one over plain http is refused before anything is sent.
int WebRequest::Transfer::OnBeforeRequest(void* user, char*, char*, int, int) {
  auto& transfer = *static_cast<Transfer*>(user);
  char* scheme = nullptr;
  curl_easy_getinfo(transfer.easy, CURLINFO_SCHEME, &scheme);
  std::string s = scheme ? Lower(scheme) : std::string();
  if (s == "https") {
    transfer.sawHttps = true;
  } else if (transfer.sawHttps) {
    // libcurl itself would report just an abort by callback; the flag lets Pump name the real
    // reason.
    transfer.refusedDowngrade = true;
    return CURL_PREREQFUNC_ABORT;
  }
  return CURL_PREREQFUNC_OK;
}

WebRequests::WebRequests(const Application& application)
    : application_(application), multi_(std::make_unique<Multi>()) {}

WebRequests::~WebRequests() {
  // Abort is not used here because it erases from running_, which this loop is walking. The
  // requests belong to their callers and outlive the service, so each is cut loose from it and
  // marked done.
  for (WebRequest* request : running_) {
    curl_multi_remove_handle(multi_->handle, request->transfer_->easy);
    request->transfer_.reset();
    request->service_ = nullptr;
    request->Fail("aborted: the web service stopped");
  }
  running_.clear();
}

std::vector<fs::path> WebRequests::FileRoots() const {
  return {application_.PersistentDataPath(), application_.StreamingAssetsPath(), application_.TemporaryCachePath(),
          application_.DataPath()};
}

// Every refusal returns before the request is listed, so service_ stays null and its destructor
// has nothing to abort. Until the hand-over at the end the local transfer owns the easy handle,
// header list and temporary file, and an early return releases them.
void WebRequests::Start(WebRequest& request) {
  Parsed parsed = Parse(request.url_);
  if (!parsed.error.empty()) return request.Fail(parsed.error);
  std::string url = request.url_;
  bool file = parsed.scheme == "file";
  if (file) {
    if (request.method_ != "GET") return request.Fail("a file address can only be read");
    if (!parsed.host.empty() && parsed.host != "localhost") {
      return request.Fail("file address \"" + request.url_ + "\" names another host");
    }
    fs::path path(parsed.path);
    bool inside = false;
    for (const auto& root : FileRoots()) inside = inside || IsInside(root, path);
    if (!inside) return request.Fail("file address \"" + request.url_ + "\" is outside the application's folders");
    std::error_code error;
    url = FileUrl(fs::weakly_canonical(path, error));
  } else if (parsed.scheme != "http" && parsed.scheme != "https") {
    return request.Fail("address \"" + request.url_ + "\": the scheme \"" + parsed.scheme + "\" is not allowed");
  }

  auto transfer = std::make_unique<WebRequest::Transfer>();
  WebRequest::Transfer& t = *transfer;
  t.easy = curl_easy_init();
  if (!t.easy) return request.Fail("cannot start the request: curl_easy_init failed");
  if (request.downloadFile_) {
    try {
      t.temporary = Files::MakeTemporaryBeside(*request.downloadFile_);
    } catch (const FileError& e) {
      return request.Fail(e.what());
    }
    t.fd = ::open(t.temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (t.fd < 0) return request.Fail("cannot write \"" + t.temporary.string() + "\": " + std::strerror(errno));
    // Before a piece is added, pending holds less than kWriteSize, and libcurl hands over at most
    // CURL_MAX_WRITE_SIZE at once, so the buffer does not have to grow.
    t.pending.reserve(kWriteSize + CURL_MAX_WRITE_SIZE);
  }

  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  // Pump gets the request back from the finished handle through this pointer, so the request must
  // stay at its address while it runs.
  curl_easy_setopt(e, CURLOPT_PRIVATE, &request);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  // Keeps libcurl from using signals, which would affect the whole process, for its time-outs.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 256L * 1024);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, file ? "file" : "http,https");
  if (!file) {
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, WebRequest::Transfer::OnBeforeRequest);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, &t);
  }
  curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds_));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile_.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile_.c_str());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WebRequest::Transfer::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &request);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, WebRequest::Transfer::OnHeaderLine);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &request);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, WebRequest::Transfer::OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &request);
  if (request.method_ == "POST" || request.method_ == "PUT") {
    // The size is given because a body may contain zero bytes, at which libcurl would otherwise
    // stop.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.upload_.size()));
    // libcurl keeps this pointer and does not copy the bytes, so upload_ must stay unchanged until
    // the transfer ends.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, request.upload_.data());
    // POSTFIELDS has made this a POST; replacing just the verb sends the same in-memory body as a
    // PUT.
    if (request.method_ == "PUT") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
  }
  for (const auto& [name, value] : request.requestHeaders_) {
    t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
  }
  // A name without a value removes libcurl's own "Expect: 100-continue", so a larger upload does
  // not wait for an interim answer before its body goes out.
  t.headers = curl_slist_append(t.headers, "Expect:");
  // The list is not copied either; Transfer frees it in its destructor.
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

  if (curl_multi_add_handle(multi_->handle, e) != CURLM_OK) return request.Fail("cannot start the request");
  // No callback runs before the next curl_multi_perform, so transfer_ and service_ are in place by
  // the time OnBody uses them.
  request.transfer_ = std::move(transfer);
  request.service_ = this;
  running_.push_back(&request);
}

// For a running request, whose transfer_ must be set. It does not mark the request done;
// WebRequest's destructor is the caller here.
void WebRequests::Abort(WebRequest& request) {
  curl_multi_remove_handle(multi_->handle, request.transfer_->easy);
  std::erase(running_, &request);
  request.transfer_.reset();
  request.service_ = nullptr;
}

void WebRequests::Pump() {
  if (running_.empty()) return;
  // libcurl reads one buffer of a connection a call. With a read-ahead request running, call it
  // again while bodies keep arriving, so a bulk download does not wait for the next frame between
  // pieces, for at most kReadAheadBudget; otherwise once.
  const bool readAhead = std::any_of(running_.begin(), running_.end(), [](const WebRequest* r) { return r->readAhead_; });
  const auto until = std::chrono::steady_clock::now() + kReadAheadBudget;
  for (;;) {
    const std::uint64_t before = received_;
    int still = 0;
    curl_multi_perform(multi_->handle, &still);
    // Stops when the last call brought no body bytes, when no transfer is left running or when the
    // budget is spent.
    if (!readAhead || received_ == before || still == 0 || std::chrono::steady_clock::now() >= until) break;
  }
  // Results are copied out first, because a libcurl message does not survive the removal of its
  // handle.
  std::vector<std::pair<WebRequest*, CURLcode>> finished;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_->handle, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    char* owner = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
    finished.emplace_back(reinterpret_cast<WebRequest*>(owner), message->data.result);
  }
  for (auto [request, result] : finished) {
    WebRequest::Transfer& t = *request->transfer_;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    request->status_ = status;
    curl_multi_remove_handle(multi_->handle, t.easy);
    std::erase(running_, request);
    if (result != CURLE_OK) {
      // Reasons recorded by the callbacks come first, since libcurl knows those cases just as an
      // aborted or failed callback; its own detailed text is next, then the general one for the
      // code.
      std::string why = t.refusedDowngrade       ? "redirect from https to http refused"
                        : !t.writeError.empty()  ? t.writeError
                        : t.errorBuffer[0] != 0 ? std::string(t.errorBuffer)
                                                : std::string(curl_easy_strerror(result));
      request->networkError_ = true;
      request->error_ = why;
    } else if (status >= 400) {
      // Not a network error: networkError_ stays false and IsHttpError reads the status. A
      // download's temporary file is dropped with the transfer below, leaving the old file in
      // place.
      request->error_ = request->statusLine_.empty() ? "HTTP error " + std::to_string(status) : request->statusLine_;
    } else if (t.fd >= 0) {
      // The last piece, smaller than kWriteSize, is still in pending. A body of 300 KiB has had
      // one write of at least 256 KiB by now, and the rest goes out here.
      const bool written = t.WritePending();
      // Left to the caller to flush: its writeback starts now, so that little is left by then.
      if (written && !request->downloadFlush_) ::sync_file_range(t.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
      ::close(t.fd);
      t.fd = -1;
      try {
        // Thrown to the handler below, so a failed write and a failed rename are reported the same
        // way.
        if (!written) throw FileError(t.writeError);
        if (request->downloadFlush_) {
          Files::Commit(t.temporary, *request->downloadFile_);
        } else if (::rename(t.temporary.c_str(), request->downloadFile_->c_str()) != 0) {
          throw FileError("cannot write \"" + request->downloadFile_->string() + "\": " + std::strerror(errno));
        }
        // The temporary name no longer exists after the rename; clearing it keeps DropTemporary
        // from unlinking that path.
        t.temporary.clear();
      } catch (const FileError& e) {
        request->networkError_ = true;
        request->error_ = e.what();
      }
    }
    request->transfer_.reset();  // deletes a temporary file that was not committed
    request->service_ = nullptr;
    // Set last, when results, file and service_ are settled, for a waiting routine reads them once
    // IsDone is true.
    request->done_ = true;
  }
}

// Sleeps until a connection has something to do or the time is up, and returns at once when
// nothing runs. It moves no transfer on; that takes a Pump afterwards.
void WebRequests::Wait(int milliseconds) {
  if (running_.empty()) return;
  curl_multi_poll(multi_->handle, nullptr, 0, milliseconds, nullptr);
}

}  // namespace Engine
