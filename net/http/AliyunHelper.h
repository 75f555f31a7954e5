#pragma once
// Uploads one local file as an object of a bucket of the cloud object-storage service: one signed
// PUT, synchronous on the calling thread (the main thread: it pumps the engine's web requests
// until the answer, at most kTimeoutSeconds). True only for a 2xx answer; a missing file, a
// network failure, a refusal, or settings without an endpoint or key pair give false. Nothing is
// retried.
//
// The request: PUT <endpoint's host, prefixed by the bucket>/<key>, headers Date (RFC 1123),
// Content-Type "application/octet-stream", Content-MD5 (base64) and
//   Authorization: OSS <access key id>:base64(HMAC-SHA1(secret, StringToSign))
//   StringToSign = "PUT\n" + Content-MD5 + "\n" + Content-Type + "\n" + Date + "\n/" + bucket + "/" + key
// An endpoint given with a scheme ("http://127.0.0.1:8080") is used as it stands, the bucket then
// going first in the path; a bare host is reached over https as "<bucket>.<host>".
// The endpoint and the key pair are settings (ServiceConfig); nothing here logs the secret, the
// signature or the Authorization header.
#include <filesystem>
#include <string>
#include <string_view>

#include "battle/base/Singleton.h"

namespace Net {

class AliyunHelper : public Game::Singleton<AliyunHelper> {
 public:
  static constexpr int kTimeoutSeconds = 60;

  bool PutObject(std::string_view bucketName, std::string_view key, const std::filesystem::path& fileToUpload);

  static std::string StringToSign(std::string_view contentMd5, std::string_view contentType, std::string_view date,
                                  std::string_view bucket, std::string_view key);
  // base64 of HMAC-SHA1(secret, text).
  static std::string Sign(std::string_view secret, std::string_view text);
  // "Tue, 29 Dec 2026 09:30:00 GMT" for the current time.
  static std::string Rfc1123Now();
};

}  // namespace Net
