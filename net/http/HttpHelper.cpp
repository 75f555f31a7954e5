/*
 * Drives one file download from the frame loop. AsyDownLoad creates the request and a scene object
 * whose Pump component calls Step in the late part of a frame. Step reads the declared length,
 * reports progress and, at the end, gives up the download before it calls back. A non-null
 * download_ is what marks a download as running.
 */
#include "net/http/HttpHelper.h"

#include <charconv>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/web/WebRequest.h"

namespace Net {

// Moves its helper's download on once a frame (after the web requests moved).
class HttpHelper::Pump : public Engine::Component {
 public:
  // Set to null when the download ends or the helper is destroyed, so that a late frame call
  // cannot reach a dead helper.
  HttpHelper* owner = nullptr;
  void OnLateFrame() override {
    if (owner) owner->Step();
  }
};

struct HttpHelper::Download {
  std::unique_ptr<Engine::WebRequest> request;
  Engine::Handle<Pump> pump;
  bool lengthRead = false;
};

HttpHelper::HttpHelper(std::string p) : path(std::move(p)) {}

HttpHelper::~HttpHelper() {
  // The helper may outlive the runtime; then there is no object left to destroy.
  if (download_ && download_->pump && Engine::Runtime::Exists()) {
    download_->pump->owner = nullptr;
    Engine::Runtime::Current().Destroy(download_->pump->sceneObject());
  }
}

bool HttpHelper::Running() const { return download_ != nullptr; }

bool HttpHelper::AsyDownLoad(std::string url) {
  if (download_) return false;
  auto download = std::make_unique<Download>();
  download->request = Engine::WebRequest::Get(std::move(url));
  download->request->SetDownloadFile(path);
  Engine::Runtime& runtime = Engine::Runtime::Current();
  Engine::SceneObject& object = runtime.CreateObject("HttpHelper");
  runtime.KeepAcrossLoads(object);
  Pump& pump = object.AddComponent<Pump>();
  pump.owner = this;
  download->pump = pump;
  nDownLength = 0;
  nFileLength = -1;
  download->request->Send();
  download_ = std::move(download);
  return true;
}

void HttpHelper::Step() {
  Engine::WebRequest& request = *download_->request;
  if (!download_->lengthRead && request.ResponseCode() != 0) {
    download_->lengthRead = true;
    if (auto length = request.ResponseHeader("content-length")) {
      std::int64_t value = -1;
      auto [end, error] = std::from_chars(length->data(), length->data() + length->size(), value);
      // Only a whole, non-negative decimal number counts: "12x" leaves nFileLength at -1.
      if (error == std::errc() && end == length->data() + length->size() && value >= 0) nFileLength = value;
    }
  }
  bool ok = request.IsDone() && !request.IsNetworkError() && request.ResponseCode() == 200;
  if (request.ResponseCode() == 200 || ok) {
    auto received = static_cast<std::int64_t>(request.DownloadedBytes());
    // Frames without new bytes report nothing, so the byte count behind the progress only grows.
    if (received > nDownLength) {
      nDownLength = received;
      if (downLoadGameProgress)
        downLoadGameProgress(static_cast<float>(nDownLength) / static_cast<float>(nFileLength));
    }
  }
  if (!request.IsDone()) return;
  if (!ok)
    Engine::Log::Warning("download failed: " + (request.Error().empty() ? "status " + std::to_string(request.ResponseCode()) : request.Error()));
  // The download ends here: its object goes, and the callbacks may start the next one.
  std::unique_ptr<Download> done = std::move(download_);
  // From here download_ is null, so AsyDownLoad is accepted inside the callbacks below, while
  // `done` keeps the finished request alive until this call returns.
  if (done->pump) {
    done->pump->owner = nullptr;
    Engine::Runtime::Current().Destroy(done->pump->sceneObject());
  }
  if (ok) {
    if (downLoadGameSucceed) downLoadGameSucceed();
  } else if (downLoadGameFail) {
    downLoadGameFail();
  }
}

}  // namespace Net
