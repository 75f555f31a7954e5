#pragma once
// What the app services need of networking (net/, above them), reached through hooks that the
// network module installs at start-up (Net::InstallAppHooks). The stand-ins: every request
// completes at once without a request object (which every caller counts as a failure), and every
// upload fails. Main thread only.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/web/WebForm.h"

namespace Engine {
class WebRequest;
}

namespace App {

struct NetHooks {
  // Called once with the finished request (null when none could be made).
  using Completion = std::function<void(const Engine::WebRequest* request)>;
  // The one-shot HTTP helper: a GET, and a form POST.
  std::function<void(std::string url, Completion callback, float timeOut, bool isLogError)> send;
  std::function<void(std::string url, Engine::WebForm form, Completion callback, float timeOut, bool isLogError)> sendPost;
  // The object-storage upload of a local file; true when the service accepted it.
  std::function<bool(std::string_view bucketName, std::string_view objectKey, const std::filesystem::path& file)> putObject;
};

// The hooks in use; a member left empty is its stand-in.
NetHooks& Net();
void ResetNetHooks();

// The calls through the hooks (the stand-in when a member is empty).
void SendGet(std::string url, NetHooks::Completion callback, float timeOut, bool isLogError);
void SendPost(std::string url, Engine::WebForm form, NetHooks::Completion callback, float timeOut, bool isLogError);
bool PutObject(std::string_view bucketName, std::string_view objectKey, const std::filesystem::path& file);

}  // namespace App
