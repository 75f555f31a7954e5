/*
 * Reads a local file, signs a description of it and sends it in one PUT, blocking until the
 * request has ended. PutObject computes the body's MD5 and the date once and uses the same strings
 * for the headers and for the signed text, because the receiver rebuilds that text from the
 * headers. StringToSign, Sign and Rfc1123Now keep no state, so each can be called alone.
 */
#include "net/http/AliyunHelper.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/md5.h>

#include <chrono>
#include <ctime>
#include <exception>

#include "app/settings/ServiceConfig.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/files/Files.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebRequest.h"

namespace Net {

namespace {

// EVP_EncodeBlock writes 4 characters for every 3 bytes begun, plus a closing NUL that lands on
// the string's own terminator. A 16-byte MD5 gives 4 * ((16 + 2) / 3) = 24 characters, a 20-byte
// SHA-1 digest 28.
std::string Base64(const unsigned char* bytes, std::size_t size) {
  std::string out(4 * ((size + 2) / 3), '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes, static_cast<int>(size));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

// The key in a path: every byte but the unreserved ones and "/" percent-encoded.
std::string EscapeKey(std::string_view key) { return Engine::PercentEncode(key, "/"); }

}  // namespace

// The key goes in unescaped, although the URL carries it percent-encoded.
std::string AliyunHelper::StringToSign(std::string_view contentMd5, std::string_view contentType, std::string_view date,
                                       std::string_view bucket, std::string_view key) {
  std::string text = "PUT\n";
  text.append(contentMd5).append("\n").append(contentType).append("\n").append(date).append("\n/");
  text.append(bucket).append("/").append(key);
  return text;
}

std::string AliyunHelper::Sign(std::string_view secret, std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha1(), secret.data(), static_cast<int>(secret.size()), reinterpret_cast<const unsigned char*>(text.data()),
       text.size(), digest, &length);
  return Base64(digest, length);
}

std::string AliyunHelper::Rfc1123Now() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  // Fixed tables keep the names English whatever the process locale is.
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[40];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

bool AliyunHelper::PutObject(std::string_view bucketName, std::string_view key, const std::filesystem::path& fileToUpload) {
  const App::ObjectStorageSettings& settings = App::ServiceConfig::Instance().objectStorage;
  if (settings.endpoint.empty() || settings.accessKeyId.empty() || settings.accessKeySecret.empty()) {
    Engine::Log::Warning("object-storage upload: no endpoint or key pair is set");
    return false;
  }
  std::vector<std::uint8_t> body;
  try {
    body = Engine::Files::ReadBytes(fileToUpload);
  } catch (const std::exception&) {
    return false;
  }
  unsigned char md5[MD5_DIGEST_LENGTH];
  // The digest has to be taken here, before the body is moved into the request.
  EVP_Digest(body.data(), body.size(), md5, nullptr, EVP_md5(), nullptr);
  std::string contentMd5 = Base64(md5, sizeof md5);
  const std::string contentType = "application/octet-stream";
  std::string date = Rfc1123Now();

  std::string url;
  if (settings.endpoint.find("://") != std::string::npos) {
    url = settings.endpoint + "/" + EscapeKey(bucketName) + "/" + EscapeKey(key);
  } else {
    // The bucket becomes part of the host name and is not escaped, so it must be valid as a host
    // label.
    url = "https://" + std::string(bucketName) + "." + settings.endpoint + "/" + EscapeKey(key);
  }
  auto request = Engine::WebRequest::Put(url, std::move(body));
  request->SetTimeout(kTimeoutSeconds);
  request->SetRequestHeader("Date", date);
  request->SetRequestHeader("Content-Type", contentType);
  request->SetRequestHeader("Content-MD5", contentMd5);
  request->SetRequestHeader(
      "Authorization", "OSS " + settings.accessKeyId + ":" +
                           Sign(settings.accessKeySecret, StringToSign(contentMd5, contentType, date, bucketName, key)));
  request->Send();
  Engine::WebRequests& web = Engine::Runtime::Current().web();
  // This loop holds the calling thread, so it has to move the web requests on itself. When no
  // answer comes, the request's own time-out ends it.
  while (!request->IsDone()) {
    web.Wait(50);
    web.Pump();
  }
  return !request->IsNetworkError() && request->ResponseCode() >= 200 && request->ResponseCode() < 300;
}

}  // namespace Net
