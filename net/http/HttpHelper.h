#pragma once
// A download to a file with progress: AsyDownLoad returns at once; the engine's web request
// streams the body into a temporary file beside `path`, renamed over it only when the whole body
// arrived with status 200, so a failed download leaves the old file as it was. The callbacks run
// on the main thread, in the frames the download moves: progress (bytes written over the declared
// length, which is -1 when the server gives none) whenever more bytes arrived, then success or
// failure once. One download at a time per helper; a new AsyDownLoad is refused (false) while one
// runs. The helper must outlive its download (destroying it aborts the download).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Handle.h"

namespace Net {

class HttpHelper {
 public:
  explicit HttpHelper(std::string path);
  ~HttpHelper();
  HttpHelper(const HttpHelper&) = delete;
  HttpHelper& operator=(const HttpHelper&) = delete;

  bool AsyDownLoad(std::string url);
  bool Running() const;

  std::function<void()> downLoadGameSucceed, downLoadGameFail;
  std::function<void(float)> downLoadGameProgress;
  std::int64_t nFileLength = -1;
  std::int64_t nDownLength = 0;
  std::string path;

 private:
  class Pump;
  void Step();
  struct Download;
  std::unique_ptr<Download> download_;
};

}  // namespace Net
