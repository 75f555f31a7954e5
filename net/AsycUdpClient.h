#pragma once
// A TCP control connection paired with a UDP data channel on the same server address. The server
// writes 4 bytes on the TCP connection; the client sends them back as its first datagram, and from
// then on data travels as UDP datagrams while a one-byte keep-alive (1) goes over TCP once a
// second. A one-byte datagram 255 is a ping: answered at once when none of ours is under way, else
// the answer to ours (OnPing, whole milliseconds). Byte counters are shared by all instances.
//
// Threads: Connect returns at once; a connect thread makes the link, then the receive, send and
// alive threads run until Disconnect. OnConnect, OnPing, OnException and OnDisconnect run on those
// threads; received datagrams are queued and handed to OnMessage by Update, on the owner's thread,
// as are the debug lines to OnDebug. The UDP socket is connected to the server's end point, so
// datagrams of other senders are dropped. Dispose drops every handler, disconnects and joins the
// threads.
#include "net/transport/Socket.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Net {

// A list of handlers that add and remove replace as a whole; raising calls a snapshot.
template <class... Args>
class HandlerList {
 public:
  using Handler = std::shared_ptr<const std::function<void(Args...)>>;

  Handler add(std::function<void(Args...)> f) {
    auto handler = std::make_shared<const std::function<void(Args...)>>(std::move(f));
    std::lock_guard hold(lock_);
    auto next = std::make_shared<std::vector<Handler>>(list_ ? *list_ : std::vector<Handler>());
    next->push_back(handler);
    list_ = std::move(next);
    return handler;
  }
  void remove(const Handler& handler) {
    std::lock_guard hold(lock_);
    if (!list_) return;
    auto next = std::make_shared<std::vector<Handler>>(*list_);
    next->erase(std::remove(next->begin(), next->end(), handler), next->end());
    list_ = std::move(next);
  }
  void clear() {
    std::lock_guard hold(lock_);
    list_.reset();
  }
  bool empty() const {
    std::lock_guard hold(lock_);
    return !list_ || list_->empty();
  }
  void raise(Args... args) const {
    std::shared_ptr<const std::vector<Handler>> snapshot;
    {
      std::lock_guard hold(lock_);
      snapshot = list_;
    }
    if (snapshot)
      for (const Handler& h : *snapshot) (*h)(args...);
  }

 private:
  mutable std::mutex lock_;
  std::shared_ptr<const std::vector<Handler>> list_;
};

class AsycUdpClient {
 public:
  static constexpr std::uint8_t pingByte = 255;
  static constexpr int TOKEN_LENGTH = 4;

  // While set, every datagram received or sent adds a debug line ("Received N", "Sent N").
  struct DebugInfo {
    static inline std::atomic<bool> Data{false};
  };

  AsycUdpClient() = default;
  ~AsycUdpClient();
  AsycUdpClient(const AsycUdpClient&) = delete;
  AsycUdpClient& operator=(const AsycUdpClient&) = delete;

  // Nothing while connected. ip must be a numeric address (std::invalid_argument otherwise).
  void Connect(const std::string& ip, int tcpPort, int udpPort);
  bool Connected() const { return connected_.load(); }
  // Queues one datagram for the send thread.
  void Send(std::vector<std::uint8_t> data);
  // Sends a ping unless one is under way.
  void Ping();
  bool Pinging() const;
  // Sends one ping datagram to ip and gives the whole milliseconds the send took (no answer awaited).
  static std::int64_t Ping(const Networks::EndPoint& ip);

  static std::int32_t UpBytes() { return upByteBuffer.exchange(0); }
  static std::int32_t DownBytes() { return downByteBuffer.exchange(0); }
  static std::int32_t UpBytesTotal() { return upByteTotal.load(); }
  static std::int32_t DownBytesTotal() { return downByteTotal.load(); }

  // Owner's thread, once a frame: the received datagrams to OnMessage, then the debug lines to OnDebug.
  void Update();
  void Debug(std::string line);
  void CatchException(const std::exception& e);
  // What the receive thread does with each datagram: a ping answered or timed, anything else
  // queued for OnMessage (public for the fuzzer; without a link a peer's ping is not answered).
  void Receive(std::vector<std::uint8_t> datagram);
  // Closes both sockets and stops the threads; one caller at a time, OnDisconnect raised once.
  void Disconnect();
  // Drops every handler of the six events, disconnects and waits for the threads.
  void Dispose();

  HandlerList<> OnConnect;
  HandlerList<> OnDisconnect;
  HandlerList<const std::vector<std::uint8_t>&> OnMessage;
  HandlerList<const std::exception&> OnException;
  HandlerList<std::int32_t> OnPing;
  HandlerList<const std::string&> OnDebug;

 private:
  struct Link;
  void ConnectSequence(std::shared_ptr<Link> link);
  void ReceiveLoop(std::shared_ptr<Link> link);
  void SendLoop(std::shared_ptr<Link> link);
  void AliveLoop(std::shared_ptr<Link> link);
  void Handle(Link* link, std::vector<std::uint8_t> datagram);
  void Join();

  static inline std::atomic<std::int32_t> upByteBuffer{0}, downByteBuffer{0}, upByteTotal{0}, downByteTotal{0};

  mutable std::mutex pingLock;
  std::optional<std::chrono::steady_clock::time_point> pingWatch;
  std::mutex debugLock;
  std::vector<std::string> debugMessageList;
  std::mutex inLock;
  std::vector<std::vector<std::uint8_t>> inMessages;
  std::mutex outLock;
  std::vector<std::vector<std::uint8_t>> outMessages;

  Networks::EndPoint tcpAdress, udpAdress;
  std::mutex linkLock;
  std::shared_ptr<Link> link_;  // the sockets; none before a connect and after Disconnect
  std::atomic<bool> connected_{false};
  std::mutex threadLock;
  std::vector<std::thread> threads;  // connect, receive, send, alive
};

}  // namespace Net
