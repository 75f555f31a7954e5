/*
 * Fills three hooks of App::Net() with functions that capture nothing and forward to SimpleHttp
 * and AliyunHelper.
 */
#include "net/http/NetAppHooks.h"

#include "app/NetHooks.h"
#include "net/http/AliyunHelper.h"
#include "net/http/SimpleHttp.h"

namespace Net {

// Whatever the three hooks held before is replaced.
void InstallAppHooks() {
  App::NetHooks& hooks = App::Net();
  hooks.send = [](std::string url, App::NetHooks::Completion callback, float timeOut, bool isLogError) {
    SimpleHttp::send(std::move(url), std::move(callback), timeOut, isLogError);
  };
  hooks.sendPost = [](std::string url, Engine::WebForm form, App::NetHooks::Completion callback, float timeOut,
                      bool isLogError) {
    SimpleHttp::sendPost(std::move(url), std::move(form), std::move(callback), timeOut, isLogError);
  };
  // Unlike the two hooks above, this one blocks until the upload has ended and returns its result.
  hooks.putObject = [](std::string_view bucket, std::string_view key, const std::filesystem::path& file) {
    return AliyunHelper::instance().PutObject(bucket, key, file);
  };
}

}  // namespace Net
