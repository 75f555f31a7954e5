#pragma once
// Social sharing and sign-in: this build carries no such SDK. Nothing is valid, and the callbacks
// of Login and GetAuthInfo are never called. The launch calls initShareSDK once.
#include <any>
#include <functional>
#include <string>

#include "engine/SceneSingleton.h"

namespace GameChannel {

class ShareHelper : public Engine::SceneSingleton<ShareHelper> {
 public:
  bool IsClinetVailed(const std::any& /*platform*/) { return false; }
  void initShareSDK() {}
  void Login(const std::any& /*type*/, const std::function<void(std::string)>& /*callBack*/) {}
  void GetAuthInfo(const std::any& /*platform*/, const std::function<void(std::string)>& /*callBack*/) {}
};

// Feature switches the scripts read.
struct SDKSupport {
  static constexpr bool IsSupportAR = false;
  static constexpr bool IsSupportKTPlay = false;
};

// Anchors that scenes place; they do nothing.
class SDKBehaviour : public Engine::Component {};
class IOSReviewDeal : public Engine::Component {};
class Preview : public Engine::Component {};

}  // namespace GameChannel
