#pragma once
// A transport for the scripts over one socket (TCP, plain UDP to ipEnd, or KCP over UDP): the
// packages of the game-server framing (4-byte head, 24-bit big-endian body length) are cut out of
// what arrives and handed, each in a new array, to messageProcesser; a closed link calls
// onDisconnect. Both run on the main thread, from Update: the receive thread only reads and
// queues. With KCP every received datagram goes to the KCP instance (owned by the caller) under
// _lock, and its output datagrams go to ipEnd.
#include "net/codec/PackageFramer.h"
#include "net/transport/Socket.h"
#include "net/transport/kcp/Kcp.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace Networks {

class Transporter {
 public:
  static constexpr int HeadLength = 4;
  static constexpr int BufferSize = 262144;

  using Processer = std::function<void(std::span<const std::uint8_t> package)>;

  Transporter(Socket socket, Processer processer, Kcp* kcp, bool isTcp, std::optional<EndPoint> ipEnd);
  ~Transporter();
  Transporter(const Transporter&) = delete;
  Transporter& operator=(const Transporter&) = delete;

  void start() { receive(); }
  // Begins receiving; a second call while receiving only writes its log line.
  void receive();
  void send(std::span<const std::uint8_t> bytes);
  // Main thread, once a frame: the received packages, then a disconnect.
  void Update();
  void close();
  // KCP only: clocks the instance (milliseconds) under the lock; its owner calls it every frame.
  void KcpUpdate(std::uint32_t current);
  bool IsTcp() const { return isTcp; }
  TransportState transportState() const { return closed ? TransportState::closed : framer.state(); }
  // The bytes as hexadecimal numbers, to the log.
  static void print(std::span<const std::uint8_t> bytes, int offset, int limit);

  std::function<void()> onDisconnect;

 private:
  void ReceiveLoop();
  void Post(std::vector<std::uint8_t> package);
  void kcpOutput(std::span<const std::uint8_t> datagram);
  void SendTo(std::span<const std::uint8_t> bytes);

  Socket socket;
  Processer messageProcesser;
  const bool isTcp;
  std::optional<EndPoint> ipEnd;
  Kcp* kcpSocket;
  std::mutex _lock;      // the KCP instance
  std::mutex sendLock;   // one writer on the socket at a time
  PackageFramer framer;  // receive thread
  WakeUp wake;
  std::atomic<bool> closed{false};
  std::atomic<bool> onReceiving{false};
  std::thread receiveThread;
  std::mutex inLock;
  std::vector<std::vector<std::uint8_t>> received;
  bool disconnected = false;  // guarded by inLock
};

}  // namespace Networks
