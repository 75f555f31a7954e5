#include "platform/sdk/MorvaneCN.h"

#include "app/QVNativeCallLua.h"

namespace GameChannel {

void MorvaneCN::OnCreate() {
  ReceiveMessage<std::string>("OnPluginCbk", [this](const std::string& p) { OnPluginCbk(p); });
  ReceiveMessage<std::string>("OnShowAdCbk", [this](const std::string& p) { OnShowAdCbk(p); });
}

void MorvaneCN::OnPluginCbk(std::string_view param) {
  if (param == "2") {
    isAdComplete = true;
  } else if (param == "5") {
    auto callback = std::move(AdCb);
    AdCb = nullptr;
    bool complete = isAdComplete;
    isAdComplete = false;
    if (complete && callback) callback("5");
  }
}

void MorvaneCN::OnShowAdCbk(std::string_view param) {
  auto& lua = App::QVNativeCallLua::instance();
  if (lua.isInit) lua.PostEvent("OnShowAdCbk", std::string(param));
}

}  // namespace GameChannel
