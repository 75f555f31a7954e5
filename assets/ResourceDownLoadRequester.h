#pragma once
// A download requester: one file from the resource server into the persistent pack folder,
// verified by its MD5 unless that is "0". The body always goes to a temporary file ("<name>_bk")
// and replaces the final file only once it arrived whole (and, with an MD5, matched it): an error
// page, a cut body or a wrong file never overwrites a good pack. A download that shows no progress
// for kStallFrames frames in a row ends timed out, and its error says so. The caller drives it
// (Update once a frame) and disposes it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "assets/ResourceAsyncOperation.h"
#include "engine/web/WebRequest.h"

namespace Game {

class ResourceDownLoadRequester final : public ResourceAsyncOperation, public Pooled {
 public:
  using Pool = ResourcePool<ResourceDownLoadRequester>;
  static constexpr int kStallFrames = 600;
  static constexpr std::string_view kNetworkError = "网络下载错误";
  static constexpr std::string_view kMd5Error = "File MD5 ERROR";
  static constexpr std::string_view kTimeOutError = "下载超时";

  // name: the file's path under the persistent pack folder (refused when it could leave it).
  void Init(std::string name, std::string url, std::string strMD5, bool noCache = false);
  void Start();
  void Update() override;
  bool IsDone() const override { return isOver; }
  bool IsRequestDone() const { return webRequest && webRequest->IsDone(); }
  float Progress() const override;
  // None while all is well; the MD5 error, the time-out, or the request's error text.
  std::optional<std::string> error() const;
  std::uint64_t GetTotalSize() const { return webRequest ? webRequest->DownloadedBytes() : 0; }
  std::uint64_t GetDownLoadSizeInSecond();
  void SaveDownLoadFile();
  void Dispose() override;

  bool isTimeOut = false;
  const std::string& assetbundleName() const { return name_; }
  const std::filesystem::path& FullPath() const { return strFileFullPath; }

 private:
  friend class ResourcePool<ResourceDownLoadRequester>;
  explicit ResourceDownLoadRequester(int sequence) : Pooled(sequence) {}
  void Finish();

  std::unique_ptr<Engine::WebRequest> webRequest;
  bool isOver = false;
  float fTimeOut = 0;
  float fCurProgress = 0;
  std::uint64_t lastSeenBytes = 0;
  std::uint64_t lastDownSize = 0;
  std::filesystem::path strFileFullPath, strDownLoadFileTempPath;
  std::string strErrorMd5 = "0";
  std::string FileMd5 = "0";
  bool noCache_ = false;
  bool refused_ = false;
  std::string name_, url_;
};

}  // namespace Game
