#pragma once
// Builds and sends the client's handshake and keeps the callback that the server's answer runs.
#include "json/Json.h"

#include <functional>
#include <string>
#include <string_view>

namespace Networks {

class Protocol;

// Called on the main thread with the answer's "user" object ({} when it has none).
using HandshakeCallback = std::function<void(const Json::Value& user)>;

class HandShakeService {
 public:
  static constexpr std::string_view Version = "0.3.0";
  static constexpr std::string_view Type = "ombra-socket";

  // The host that also gets a test package around the handshake (a deployment setting; empty,
  // the default, sends none).
  static void SetTestPackageHost(std::string host);
  static std::string GetTestPackageHost();

  explicit HandShakeService(Protocol& protocol) : protocol(protocol) {}

  // Sends the handshake with user (null: {}) and keeps callback.
  void request(const Json::Value* user, HandshakeCallback callback);
  void ack();
  void SendTest();
  void invokeCallback(const Json::Value& data);
  // {"sys":{"version":"0.3.0","type":"ombra-socket"},"user":USER} as compact JSON text.
  static std::string buildMsg(const Json::Value* user);

 private:
  void SendTestPackage();

  Protocol& protocol;
  HandshakeCallback callback;
};

}  // namespace Networks
