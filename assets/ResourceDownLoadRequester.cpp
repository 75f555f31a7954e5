/*
 * Takes one download from a cleared state to a file in place: Init works out the paths, Start
 * sends the request, Update watches it and Finish deals with the body. Being done only means that
 * the work has ended; success is read from error(). An HTTP or network error is kept in the
 * request alone, so error() must be read before Dispose drops it.
 */
#include "assets/ResourceDownLoadRequester.h"

#include "assets/AssetBundleUtility.h"
#include "assets/AssetsLog.h"
#include "assets/GameUtility.h"
#include "engine/packs/PackWriter.h"

namespace Game {

void ResourceDownLoadRequester::Init(std::string name, std::string url, std::string strMD5, bool noCache) {
  name_ = std::move(name);
  url_ = std::move(url);
  FileMd5 = std::move(strMD5);
  noCache_ = noCache;
  refused_ = !AssetBundleUtility::IsSafeRelativeName(name_);
  strFileFullPath = refused_ ? std::filesystem::path() : AssetBundleUtility::GetPersistentDataPath(name_);
  strDownLoadFileTempPath = refused_ ? std::filesystem::path() : AssetBundleUtility::GetPersistentDataPath(name_ + "_bk");
  // Removes what an earlier attempt at the same name may have left behind.
  GameUtility::SafeDeleteFile(strDownLoadFileTempPath);
  webRequest.reset();
  isOver = false;
  isTimeOut = false;
  lastDownSize = 0;
  lastSeenBytes = 0;
  fTimeOut = 0;
  fCurProgress = 0;
  // "0" stands for no error here, and error() tests for exactly that text.
  strErrorMd5 = "0";
}

void ResourceDownLoadRequester::Start() {
  if (refused_) {
    AssetsLog::Error("Refused download outside the pack folder: " + name_, ErrorType::Network);
    strErrorMd5 = "Refused file name " + name_;
    // Ends without a request; error() finds the reason in strErrorMd5.
    isOver = true;
    return;
  }
  // The temporary file lies in the same folder as the final one, so this one call serves both.
  GameUtility::CheckFileAndCreateDirWhenNeeded(strFileFullPath);
  webRequest = Engine::WebRequest::Get(url_);
  webRequest->SetDownloadFile(strDownLoadFileTempPath);
  webRequest->Send();
}

void ResourceDownLoadRequester::Update() {
  if (isOver) return;
  const float p = Progress();
  const std::uint64_t bytes = GetTotalSize();
  // The byte count is checked as well because a large file can grow without a visible step: 10,000
  // bytes of 1,000,000,000 are only 0.00001 of the whole. Either measure moving resets the count.
  if (static_cast<long>(fCurProgress * 10000) == static_cast<long>(p * 10000) && bytes == lastSeenBytes) {
    fTimeOut += 1;
    if (fTimeOut > kStallFrames) {
      isOver = true;
      isTimeOut = true;
      AssetsLog::Error(std::string(kTimeOutError) + ": " + url_, ErrorType::Network);
      return;
    }
  } else {
    fCurProgress = p;
    lastSeenBytes = bytes;
    fTimeOut = 0;
  }
  if (!webRequest || !webRequest->IsDone()) return;
  isOver = true;
  Finish();
}

void ResourceDownLoadRequester::Finish() {
  // The final file is left alone; the next Init for this name clears the temporary path.
  if (webRequest->IsNetworkError() || webRequest->IsHttpError()) {
    AssetsLog::Error(webRequest->Error().empty() ? std::string(kNetworkError) : webRequest->Error(), ErrorType::Network);
    return;
  }
  if (FileMd5 == "0") {
    // Whole and below 400: the temporary file takes the final file's place.
    GameUtility::SafeRenameFile(strDownLoadFileTempPath, strFileFullPath);
  } else {
    SaveDownLoadFile();
  }
}

void ResourceDownLoadRequester::SaveDownLoadFile() {
  const std::string md5 = Engine::Packs::Md5HexOfFile(strDownLoadFileTempPath);
  // A plain text comparison, so the expected hash must use the same letter case as Md5HexOfFile.
  if (md5 == FileMd5) {
    GameUtility::SafeCopyFile(strDownLoadFileTempPath, strFileFullPath);
    GameUtility::SafeDeleteFile(strDownLoadFileTempPath);
  } else {
    strErrorMd5 = std::string(kMd5Error);
  }
}

float ResourceDownLoadRequester::Progress() const {
  if (isOver) return 1.0f;
  return webRequest ? webRequest->Progress() : 0.0f;
}

// The order sets which cause is reported: a refusal or hash mismatch first, then a time-out, then
// the request's own error.
std::optional<std::string> ResourceDownLoadRequester::error() const {
  if (strErrorMd5 != "0") return strErrorMd5;
  if (isTimeOut) return std::string(kTimeOutError);
  if (webRequest && webRequest->IsDone() && (webRequest->IsNetworkError() || webRequest->IsHttpError()))
    return webRequest->Error().empty() ? std::string(kNetworkError) : webRequest->Error();
  return std::nullopt;
}

// Counts the bytes since the previous call, so it is a rate per second only if called once a
// second. Totals of 3000 and then 4500 give 1500; a total that went down gives 0 instead of
// wrapping round.
std::uint64_t ResourceDownLoadRequester::GetDownLoadSizeInSecond() {
  const std::uint64_t total = GetTotalSize();
  const std::uint64_t since = total >= lastDownSize ? total - lastDownSize : 0;
  lastDownSize = total;
  return since;
}

void ResourceDownLoadRequester::Dispose() {
  webRequest.reset();  // aborts a download still running
  Pool::Recycle(this);
}

}  // namespace Game
