#pragma once
// The game server's client as the scripts see it: initClient with host and port, then requests
// (answered through a callback), notifies and push handlers by route. Its variants connect over
// TCP or TLS (VellocClientTcp), KCP (VellocClientKcp) or plain UDP (VellocClientUdp).
//
// Connection-state changes may happen on any thread; they are queued and delivered to the
// listeners on the main thread by update, which also pumps the transporter. Delivering a final
// state (3 to 7) unsubscribes every listener and drops the rest of that batch; with no listener
// nothing is queued. Everything else runs on the main thread.
//
// A disposed client may start again with initClient (a new socket, a new protocol).
#include "json/Json.h"
#include "net/client/NetWorkState.h"
#include "net/protocol/Callback.h"
#include "net/protocol/EventManager.h"
#include "net/protocol/Protocol.h"
#include "net/protocol/ProtocolClient.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Networks {

using StateCallback = Callback<NetWorkState>;

class VellocClient : public ProtocolClient {
 public:
  VellocClient();
  ~VellocClient() override;
  VellocClient(const VellocClient&) = delete;
  VellocClient& operator=(const VellocClient&) = delete;

  // NetWorkStateChangedEvent: each change replaces the whole listener list (copy on write).
  void AddNetWorkStateChanged(StateCallback listener);
  void RemoveNetWorkStateChanged(const StateCallback& listener);
  bool HasStateListener() const { return listenerCount.load(std::memory_order_acquire) > 0; }

  // Starts connecting (per variant). The base stores host, port and the TLS flag and resolves host:
  // a literal address as it stands, else by DNS, up to 10 attempts, after which the state is ERROR.
  virtual void initClient(const std::string& host, int port, bool isTcpEncrypt, ActionCallback callback);
  // Once a frame: delivers the queued states, then pumps the transporter.
  virtual void update(float deltaTime);
  // Closes the protocol and its socket and drops every pending callback and push handler; runs
  // once per connection. The listeners stay subscribed until a final state is delivered.
  virtual void Dispose();

  // Starts the protocol (transporter and handshake). A failure is written to the console and
  // recorded as a network error; the result is then false.
  bool connect();
  bool connect(const Json::Value& user);
  bool connect(ActionCallback callback);
  bool connect(const Json::Value* user, HandshakeCallback callback);

  // Request ids count from 2. Before the protocol works the message is dropped, the callback
  // stays registered (and is never called).
  void request(std::string_view route, const Json::Value& msg, JsonCallback callback);
  void request(std::string_view route, JsonCallback callback);
  void notify(std::string_view route, const Json::Value& msg);
  void addEvent(std::string route, JsonCallback callback) { eventManager.AddOnEvent(std::move(route), std::move(callback)); }
  void RemoveEvent(std::string_view route, const JsonCallback& callback) { eventManager.RemoveEvent(route, callback); }

  // The protocol's side.
  const std::string& host() const override { return mHost; }
  bool isTcpEncrypt() const override { return mIsTcpEncpry; }
  void responseMessage(std::optional<Message> msg) override;
  void processMessage(std::optional<Message> msg) { responseMessage(std::move(msg)); }
  // Only while CONNECTING or CONNECTED: the matching final state, then Dispose.
  void disconnect() override;
  void SelfDisconnect() override;
  void DisconnectByKick() override;

  // False once the device is known to have an IPv4 address of its own.
  bool IsIpv6Only();

  NetWorkState state() const { return netWorkState.load(); }
  bool IsDisposed() const { return disposed; }
  int Port() const { return port; }
  std::uint32_t LastRequestId() const { return reqId; }
  const EventManager& Events() const { return eventManager; }
  const std::vector<std::string>& HostEntry() const { return hostEntry; }

  bool isMessageInMainThread = false;  // the scripts may set it; not used
  bool mIsTcpEncpry = false;
  std::unique_ptr<Protocol> protocol;
  int timeoutMSec = 8000;
  int connectTimeoutMSec = 8000;
  int reConnectTimes = 0;

 protected:
  // Any thread: the current state, queued for the listeners when there are some.
  void NetWorkChanged(NetWorkState state);
  // The body of Dispose, once per connection.
  void Dispose(bool disposing);
  // A protocol over socket; the previous one (closed) is dropped first.
  void MakeProtocol(Socket socket, bool isTcp, std::optional<EndPoint> endPoint, Kcp* kcp);
  // One DNS lookup of host: literal texts of its addresses, in the answer's order.
  virtual std::vector<std::string> LookUpHost(const std::string& host);
  // Whether responses and pushes are written to the battle log (the TCP client).
  virtual bool LogsMessages() const { return false; }
  virtual const char* ClassName() const { return "VellocClient"; }
  void WriteBattleLog(std::string_view line) const;

  EventManager eventManager;
  std::string mHost;
  int port = 0;
  bool disposed = false;
  std::uint32_t reqId = 1;
  bool isIpv6Only = true;
  int m_nCurrentAddress = 0;  // the resolved address in use
  std::vector<std::string> hostEntry;  // the resolved addresses, as literal texts
  int nDnsTimes = 0;

 private:
  static std::mutex m_queueLockNetState;  // guards lsNetState and the writes of netWorkState
  std::atomic<NetWorkState> netWorkState{NetWorkState::CLOSED};
  std::vector<NetWorkState> lsNetState;
  std::vector<NetWorkState> delivering;  // main thread: the batch being delivered

  using Listeners = std::vector<StateCallback>;
  mutable std::mutex listenerLock;
  std::shared_ptr<const Listeners> listeners;
  std::atomic<std::size_t> listenerCount{0};
  const Json::Document emptyMsg;
};

// The pattern with {0}, {1}... replaced by args (the error records' texts).
std::string FormatNetText(std::string_view pattern, std::initializer_list<std::string_view> args);

// The literal addresses of host: host itself when it is one, else its DNS answer (empty on failure).
std::vector<std::string> ResolveHost(const std::string& host);

}  // namespace Networks
