/*
 * Drives one connection through its states. start() launches the transporter and sends the
 * handshake; the answer comes back through processMessage, which builds the message codec and the
 * heartbeat, acknowledges, and opens the way for data packages. From then on messageProtocol
 * encodes what goes out and decodes what the client receives. The state is atomic because the
 * timer thread reads it in send(), and heartBeatLock covers the service pointer that RestHeartBeat
 * uses from the receive thread.
 */
#include "net/protocol/Protocol.h"

#include "net/transport/NetLog.h"
#include "net/codec/PackageProtocol.h"

#include <stdexcept>
#include <string>

namespace Networks {
namespace {

constexpr const char* kHandshakeError = "Handshake error! Please check your handshake config.";

// Gives null for a missing member and also for a value that is not an object, so callers need no
// type check first.
const Json::Value* Member(const Json::Value& object, const char* name) {
  if (!object.IsObject()) return nullptr;
  auto it = object.FindMember(name);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

}  // namespace

Protocol::Protocol(ProtocolClient& pc, Socket socket, bool isTcp, std::optional<EndPoint> endPoint, Kcp* kcp)
    : transporter(std::make_unique<QVTransporterSSL>(TRANSPORT_BUFFER, TRANSPORT_BUFFER)),
      handshake(*this),
      pc(pc),
      mIsTcp(isTcp) {
  // The handlers capture this, which stays valid as the object can be neither copied nor moved.
  transporter->Init(
      std::move(socket), [this](std::span<const std::uint8_t> package) { processMessage(package); }, pc.host(), kcp,
      isTcp, endPoint, pc.isTcpEncrypt());
  transporter->OnClosed = [this](NxNetworkBase& sender, int result, const std::string& msg) {
    onSocketClose(sender, result, msg);
  };
  transporter->ResetHeartBeatHandle = [this] { RestHeartBeat(); };
}

Protocol::~Protocol() {
  // The events this raises are never delivered: nobody updates the transporter any more.
  ReplaceHeartBeat(nullptr);
  // The heartbeat has been stopped by now, so no tick sends through the transporter while it
  // closes.
  transporter->close();
}

void Protocol::start(const Json::Value* user, HandshakeCallback callback) {
  transporter->start();
  handshake.request(user, std::move(callback));
  state = ProtocolState::handshaking;
}

void Protocol::send(std::string_view route, std::uint32_t id, const Json::Value& msg) {
  if (state != ProtocolState::working || !messageProtocol) return;
  PooledBuffer body = messageProtocol->encode(route, id, msg);
  try {
    // The encoded message is the package body as it stands: no copy into a package array.
    if (state != ProtocolState::closed) transporter->send(PackageType::PKG_DATA, std::move(body));
  } catch (...) {
    if (id != 0) messageProtocol->cancelRequest(id);  // not sent: no response will come
    throw;
  }
}

void Protocol::send(PackageType type, std::span<const std::uint8_t> body) {
  if (state == ProtocolState::closed) return;
  transporter->send(PackageProtocol::encode(type, body));
}

void Protocol::send(PackageType type, const Json::Value& msg) {
  // A data package needs the route and id that messageProtocol encodes, which bare JSON text
  // lacks.
  if (type == PackageType::PKG_DATA) return;
  std::string text = Json::Write(msg);
  send(type, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void Protocol::processMessage(std::span<const std::uint8_t> bytes) {
  Package package = PackageProtocol::decode(bytes);
  switch (package.type) {
    case PackageType::PKG_HANDSHAKE: {
      // An answer counts only while one is awaited; a repeated one is ignored.
      if (state != ProtocolState::handshaking) break;
      NetLog::Console("Recv ProtocolState.handshaking");
      std::span<const std::uint8_t> body = package.bytes();
      Json::Document answer =
          Json::Parse(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()), "handshake");
      processHandshakeData(answer);
      state = ProtocolState::working;
      break;
    }
    case PackageType::PKG_HEARTBEAT:
      // Not answered: the timer sends on its own schedule, and this only counts as a sign of life.
      if (state == ProtocolState::working) RestHeartBeat();
      break;
    case PackageType::PKG_DATA:
      if (state == ProtocolState::working && messageProtocol)
        pc.responseMessage(messageProtocol->decode(package.body.span(), std::size_t(package.length)));
      break;
    case PackageType::PKG_KICK:
      pc.DisconnectByKick();
      close();
      break;
    default:
      break;
  }
}

void Protocol::processHandshakeData(const Json::Value& answer) {
  const Json::Value* code = Member(answer, "code");
  const Json::Value* sys = Member(answer, "sys");
  // Checked before anything is replaced, so a refused answer leaves the earlier codec and
  // heartbeat in place. IsInt must come before GetInt; a code sent as the text "200" is refused as
  // well.
  if (!code || !sys || !sys->IsObject() || !code->IsInt() || code->GetInt() != 200)
    throw std::runtime_error(kHandshakeError);

  // A JSON null stands in for each part the server left out, so the codec is given a valid
  // reference either way.
  static const Json::Value none;
  const Json::Value* dict = Member(*sys, "dict");
  const Json::Value* protos = Member(*sys, "protos");
  const Json::Value* server = protos ? Member(*protos, "server") : nullptr;
  const Json::Value* client = protos ? Member(*protos, "client") : nullptr;
  messageProtocol = std::make_unique<MessageProtocol>(dict ? *dict : none, server ? *server : none,
                                                      client ? *client : none);

  const Json::Value* heartbeat = Member(*sys, "heartbeat");
  // A missing or non-integer value becomes 0, which turns the heartbeat off. A value of 15 ticks
  // every 15000 ms and times out after more than 45000 ms of silence.
  int seconds = heartbeat && heartbeat->IsInt() ? heartbeat->GetInt() : 0;
  auto next = std::make_unique<HeartBeatService>(seconds, *this);
  // Taken before the move, which leaves next empty. Starting comes after the replacement, so the
  // old timer has ended before the new one runs.
  HeartBeatService& service = *next;
  ReplaceHeartBeat(std::move(next));
  service.start();

  handshake.ack();
  NetLog::Console("Send ProtocolState.handshaking === 2");
  // Set before the callback runs, so that it can already send requests; send() would drop them in
  // the handshaking state.
  state = ProtocolState::working;

  const Json::Value* user = Member(answer, "user");
  static const Json::Value emptyObject(rapidjson::kObjectType);
  handshake.invokeCallback(user && user->IsObject() ? *user : emptyObject);
}

// Just the pointer swap happens under the lock, so RestHeartBeat meets either the old service or
// the new one. Null simply ends the heartbeat.
void Protocol::ReplaceHeartBeat(std::unique_ptr<HeartBeatService> next) {
  std::unique_ptr<HeartBeatService> previous;
  {
    std::lock_guard hold(heartBeatLock);
    previous = std::move(heartBeatService);
    heartBeatService = std::move(next);
  }
  // The earlier handshake's timer ends here, outside the lock that the receive thread takes.
  if (previous) previous->stop();
}

void Protocol::close() {
  // Comes first, so a tick that reaches send() while stop() waits for the timer finds the state
  // closed and sends nothing.
  state = ProtocolState::closed;
  {
    std::lock_guard hold(heartBeatLock);
    if (heartBeatService) heartBeatService->stop();
  }
  transporter->close();
}

void Protocol::RestHeartBeat() {
  std::lock_guard hold(heartBeatLock);
  if (heartBeatService) heartBeatService->resetTimeout();
}

void Protocol::PostHeartBeatTimeout() {
  // Runs on the timer thread, so it just reports: calling close() here would have the timer stop
  // itself.
  transporter->ReportSocketClosed(NxNetworkBase::NETWORK_FAILED, "heartbeat time-out");
}

void Protocol::onDisconnect() {
  if (state != ProtocolState::closed) pc.disconnect();
}

// Sorts the result into three outcomes for the client: a normal or own closing, a closing met
// while receiving, which is treated like a kick, and a plain disconnect for the rest.
void Protocol::onSocketClose(NxNetworkBase&, int result, const std::string&) {
  if (result == NxNetworkBase::CONNECTED_OK || result == NxNetworkBase::CLOSED_BY_CLIENT)
    pc.SelfDisconnect();
  else if (result == NxNetworkBase::RECEIVE_CLOSED)
    pc.DisconnectByKick();
  else
    pc.disconnect();
}

}  // namespace Networks
