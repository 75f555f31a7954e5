#pragma once
// The game-server client over KCP on UDP. Its KCP instance (conversation nKcpConv, user nUserID;
// windows 64/64, no-delay 1/10/2/1, MTU 512) lives from initClient to Dispose and is clocked by
// +16 ms every update, whatever the real frame time. A connect that gets no handshake answer
// within connectTimeoutMSec (in frames of 60 a second) sends a new handshake, up to 4 times, then
// gives TIMEOUT. A reconnect keeps the instance, the socket and the transporter.
#include "net/client/VellocClient.h"
#include "net/transport/kcp/Kcp.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Networks {

class VellocClientKcp : public VellocClient {
 public:
  static constexpr int SOCKET_BUFFER = 8192;
  static constexpr int MAX_RECONNECTS = 4;

  VellocClientKcp() = default;
  VellocClientKcp(std::uint32_t conv, std::uint32_t userId) : nKcpConv(conv), nUserID(userId) {}
  ~VellocClientKcp() override;

  // Any set-up failure gives ERROR and throws "Exception:{0}, host:{1}" (std::runtime_error).
  void initClient(const std::string& host, int port, bool isTcpEncrypt, ActionCallback callback) override;
  void update(float deltaTime) override;
  // Main thread, once a frame: the clock, the KCP update, then every whole message to the framer.
  void kcpUpdate();
  void reConnect();
  // The base dispose, then the release of the instance.
  void Dispose() override;

  Kcp* kcpSocket() const { return kcp.get(); }
  std::uint32_t Clock() const { return second; }
  std::uint32_t TimeoutFrames() const { return timeoutSecond; }

  std::uint32_t nKcpConv = 123123;
  std::uint32_t nUserID = 1;

 protected:
  const char* ClassName() const override { return "VellocClientKcp"; }

 private:
  void OnLogin(const char* line);

  std::unique_ptr<Kcp> kcp;
  std::uint32_t second = 0;
  std::uint32_t timeoutSecond = 0;
};

// The settings every KCP link of the client uses (also the test peers').
void ConfigureClientKcp(Kcp& kcp);

}  // namespace Networks
