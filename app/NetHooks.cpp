/*
 * Forwards network requests and uploads to one shared table of hooks, testing the member on each
 * call, so a hook may be installed or cleared between calls.
 */
#include "app/NetHooks.h"

namespace App {

NetHooks& Net() {
  static NetHooks hooks;
  return hooks;
}

void ResetNetHooks() { Net() = {}; }

void SendGet(std::string url, NetHooks::Completion callback, float timeOut, bool isLogError) {
  if (Net().send) return Net().send(std::move(url), std::move(callback), timeOut, isLogError);
  // Runs before SendGet returns, so the caller must be ready for its callback already.
  if (callback) callback(nullptr);
}

void SendPost(std::string url, Engine::WebForm form, NetHooks::Completion callback, float timeOut, bool isLogError) {
  if (Net().sendPost) return Net().sendPost(std::move(url), std::move(form), std::move(callback), timeOut, isLogError);
  if (callback) callback(nullptr);
}

bool PutObject(std::string_view bucketName, std::string_view objectKey, const std::filesystem::path& file) {
  return Net().putObject ? Net().putObject(bucketName, objectKey, file) : false;
}

}  // namespace App
