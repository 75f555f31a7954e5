#pragma once
// The game-server protocol of one client: sends the handshake, takes the server's answer (route
// dictionary, proto sets, heartbeat interval), keeps the link alive, and dispatches received
// packages: data messages to the client, a kick to a disconnect.
//
// Threads: everything runs on the main thread except the heartbeat timer (which sends
// heartbeats and posts its time-out) and RestHeartBeat (the receive thread for TCP and TLS).
#include "json/Json.h"
#include "net/protocol/HandShakeService.h"
#include "net/protocol/HeartBeatService.h"
#include "net/codec/MessageProtocol.h"
#include "net/codec/Package.h"
#include "net/protocol/ProtocolClient.h"
#include "net/transport/QVTransporterSSL.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>

namespace Networks {

enum class ProtocolState { start = 1, handshaking = 2, working = 3, closed = 4 };

class Protocol {
 public:
  static constexpr int TRANSPORT_BUFFER = 1048576;

  // Makes the transporter over socket (TCP, or UDP with endPoint; kcp for a KCP link, owned by
  // the client and outliving this protocol).
  Protocol(ProtocolClient& pc, Socket socket, bool isTcp, std::optional<EndPoint> endPoint, Kcp* kcp);
  ~Protocol();
  Protocol(const Protocol&) = delete;
  Protocol& operator=(const Protocol&) = delete;

  // Starts the transporter and sends the handshake (user null: {}). May run again (a
  // reconnect): the next answer replaces the message layer and the heartbeat.
  void start(const Json::Value* user, HandshakeCallback callback);
  // Data messages, only while working (dropped before). Id 0 sends a notify. A request that
  // cannot be sent raises its error and leaves no response awaited.
  void send(std::string_view route, std::uint32_t id, const Json::Value& msg);
  void send(std::string_view route, const Json::Value& msg) { send(route, 0, msg); }
  // System packages: nothing once closed.
  void send(PackageType type, std::span<const std::uint8_t> body);
  void send(PackageType type) { send(type, std::span<const std::uint8_t>()); }
  // A system package with msg's JSON text as its body (PKG_DATA: nothing).
  void send(PackageType type, const Json::Value& msg);
  // The transporter's package handler (main thread). Bad data throws.
  void processMessage(std::span<const std::uint8_t> package);
  void close();
  void RestHeartBeat();
  // A heartbeat time-out, from the timer thread: handled on the main thread's next update.
  void PostHeartBeatTimeout();

  ProtocolState getState() const { return state; }
  bool IsTcp() const { return mIsTcp; }
  ProtocolClient& getVellocClient() { return pc; }
  void onDisconnect();
  HandShakeService& handshakeService() { return handshake; }
  // The heartbeat of the current handshake, or null (main thread).
  HeartBeatService* heartBeat() { return heartBeatService.get(); }

  std::unique_ptr<MessageProtocol> messageProtocol;  // none before the handshake answer
  const std::unique_ptr<QVTransporterSSL> transporter;

 private:
  void processHandshakeData(const Json::Value& answer);
  void onSocketClose(NxNetworkBase& sender, int result, const std::string& msg);
  void ReplaceHeartBeat(std::unique_ptr<HeartBeatService> next);

  std::atomic<ProtocolState> state{ProtocolState::start};
  HandShakeService handshake;
  std::mutex heartBeatLock;  // guards heartBeatService against RestHeartBeat
  std::unique_ptr<HeartBeatService> heartBeatService;
  ProtocolClient& pc;
  const bool mIsTcp;  // TCP or TLS, else UDP
};

}  // namespace Networks
