#pragma once
// The receiver of the publisher plug-in's messages (put on a scene object by the scenes; the
// Android side addresses it by that object's name). "2" marks an ad watched to its end; a "5"
// after it calls the one-shot ad callback AdCb with "5"; every "5" then clears both. The engine
// stand-in has no analytics to switch off at its creation.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace GameChannel {

class MorvaneCN : public Engine::Component {
 public:
  static inline std::function<void(std::string)> AdCb;
  bool isAdComplete = false;

  void OnCreate() override;
  void OnPluginCbk(std::string_view param);
  // Posts the script event "OnShowAdCbk" (nothing while the scripts are not bound).
  void OnShowAdCbk(std::string_view param);

  static std::string GetDeviceInfo(std::string_view /*param*/) { return {}; }
  static void StartPlug(std::string_view, std::string_view) {}
  static void ShowAd(std::string_view, std::string_view) {}
  static void ShowPrivacy() {}
  static void ShowProtocol() {}
};

}  // namespace GameChannel
