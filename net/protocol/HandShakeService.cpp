/*
 * Puts the handshake together as JSON text, sends it through the protocol and holds the callback
 * until the protocol passes on the answer's user object. When the client's host equals the
 * configured test host, a test package goes out before and after the handshake. That host is one
 * string shared by all instances, read and written under a lock.
 */
#include "net/protocol/HandShakeService.h"

#include "net/transport/NetLog.h"
#include "net/protocol/Protocol.h"

#include <mutex>

namespace Networks {
namespace {

std::mutex& HostLock() {
  static std::mutex lock;
  return lock;
}
std::string& TestHost() {
  static std::string host;
  return host;
}

// A view without a copy: the text must outlive the span, as body does in request().
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

void HandShakeService::SetTestPackageHost(std::string host) {
  std::lock_guard hold(HostLock());
  TestHost() = std::move(host);
}

// Returns a copy, so the caller can go on using it after the lock is released.
std::string HandShakeService::GetTestPackageHost() {
  std::lock_guard hold(HostLock());
  return TestHost();
}

std::string HandShakeService::buildMsg(const Json::Value* user) {
  // Version and Type are inserted without escaping, so they must stay free of quotes and
  // backslashes.
  std::string text = "{\"sys\":{\"version\":\"";
  text += Version;
  text += "\",\"type\":\"";
  text += Type;
  text += "\"},\"user\":";
  text += user ? Json::Write(*user) : std::string("{}");
  text += "}";
  return text;
}

void HandShakeService::SendTestPackage() {
  protocol.send(PackageType::PKG_TEST, Bytes("Test Package"));
  NetLog::Console("====================Send Test Package");
  NetLog::Error("Send Test Package");
}

void HandShakeService::request(const Json::Value* user, HandshakeCallback next) {
  std::string body = buildMsg(user);
  NetLog::Console("Send ProtocolState.handshaking");
  std::string testHost = GetTestPackageHost();
  bool test = !testHost.empty() && testHost == protocol.getVellocClient().host();
  if (test) SendTestPackage();
  protocol.send(PackageType::PKG_HANDSHAKE, Bytes(body));
  if (test) SendTestPackage();
  callback = std::move(next);
}

void HandShakeService::ack() { protocol.send(PackageType::PKG_HANDSHAKE_ACK); }

void HandShakeService::SendTest() { protocol.send(PackageType::PKG_TEST); }

void HandShakeService::invokeCallback(const Json::Value& data) {
  if (callback) callback(data);
}

}  // namespace Networks
