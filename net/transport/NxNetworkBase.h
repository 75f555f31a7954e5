#pragma once
// The base of the threaded socket transports: the receive thread, the queue of received
// packages and the list of connection events, both handed to the main thread by UpdateNetwork.
//
// Threads: the receive thread reads and calls DoReceive; Close, Dispose and UpdateNetwork run on
// the main thread. Closing wakes the socket threads (a wake-up descriptor beside the socket in
// every wait), waits for them to end, and only then closes the descriptor. A handler called by
// UpdateNetwork may close the transporter; the transporter must outlive that call.
#include "net/transport/MessageQueue.h"
#include "net/transport/NxNetworkEvt.h"
#include "net/buffer/PooledBuffer.h"
#include "net/transport/Socket.h"
#include "net/buffer/StreamBuffer.h"
#include "net/transport/TlsStream.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Networks {

enum class SOCKSTAT { CLOSED = 0, CONNECTING = 1, CONNECTED = 2 };

class NxNetworkBase {
 public:
  // Result codes of connection events.
  static constexpr int CONNECTED_OK = 0;      // "Connect successfully"
  static constexpr int SEND_DISPOSED = -1;    // the socket or stream was gone while sending
  static constexpr int SEND_FAILED = -2;      // any other failure while sending
  static constexpr int RECEIVE_CLOSED = -3;   // the server closed the connection
  static constexpr int NETWORK_FAILED = -4;   // any other failure (a refused certificate too)
  static constexpr int CLOSED_BY_CLIENT = -5;  // "Disconnected!"

  using PackageHandler = std::function<void(std::span<const std::uint8_t> package)>;

  NetworkEventHandler OnConnect;
  NetworkEventHandler OnClosed;
  PackageHandler ReceivePkgHandle;            // one whole package, main thread
  std::function<void()> ResetHeartBeatHandle;  // after every whole package received

  NxNetworkBase(int maxBytesOnceSent, int maxReceiveBuffer);
  virtual ~NxNetworkBase();
  NxNetworkBase(const NxNetworkBase&) = delete;
  NxNetworkBase& operator=(const NxNetworkBase&) = delete;

  virtual void Dispose();
  void SetHostPort(std::string host, int port);
  // Closes, then DoConnect; a failure becomes a connect event (-3 when the socket was gone,
  // -4 otherwise).
  void Connect();
  const Socket& ClientSocket() const { return mClientSocket; }
  bool IsConnect() const { return mStatus == SOCKSTAT::CONNECTED; }
  // Main thread, once a frame: hands the received packages, then the connection events, to
  // their handlers. A failing handler is recorded as a network error and the rest of its batch
  // is dropped.
  virtual void UpdateNetwork();
  // For a thread that pumps the link as fast as packages come (not a frame loop): blocks until
  // a received package waits for UpdateNetwork or `timeout` passed; true when one waits.
  bool WaitForPackages(std::chrono::microseconds timeout) { return mReceiveMsgQueue.WaitNotEmpty(timeout); }
  // Queue a connection event for the main thread (any thread), when its handler is set.
  void ReportSocketConnected(int result, std::string msg);
  void ReportSocketClosed(int result, std::string msg);

 protected:
  virtual void DoConnect() = 0;
  virtual void OnConnected();
  virtual void StartAllThread();
  virtual void StopAllThread();
  virtual void DoClose();
  virtual void Close();
  // Receive thread, after every read: buffer holds `filled` bytes; set filled to what is kept.
  virtual void DoReceive(StreamBuffer& buffer, int& filled) = 0;
  // Receive thread, plain TCP only: arrays the next read fills before the receive buffer (none
  // by default), and, before DoReceive, how many bytes of the read went into them.
  virtual void InPlaceParts(std::vector<std::span<std::uint8_t>>& parts) { (void)parts; }
  virtual void ReadInPlace(std::size_t n) { (void)n; }
  virtual void SendMessage(PooledBuffer bytes);

  // Stops the threads and closes the socket, raising no event.
  void CloseSocket();
  // mStatus CONNECTED -> CLOSED, when it is CONNECTED.
  void LeaveConnected();

  bool authed = false;  // the TLS server certificate was accepted
  std::unique_ptr<TlsStream> mSSLStream;
  bool mIsTcpEncrypt = false;
  int mMaxBytesOnceSent;
  int mMaxReceiveBuffer;
  Socket mClientSocket;
  std::string mIp;
  std::string mStrHost;
  int mPort = 0;
  std::atomic<SOCKSTAT> mStatus{SOCKSTAT::CLOSED};
  bool mIsTcp = true;
  std::optional<EndPoint> mEndPoint;
  WakeUp mWake;
  std::thread mReceiveThread;
  std::atomic<bool> mReceiveWork{false};
  MessageQueue mReceiveMsgQueue{10};

 private:
  enum class Read { Data, Closed, Failed, Woken };
  void ReceiveThread();
  // Reads into `inPlace` (plain TCP), then into `into`; n counts both.
  Read ReadSome(std::span<const std::span<std::uint8_t>> inPlace, std::span<std::uint8_t> into, int& n,
                std::string& error);
  void UpdatePacket();
  void UpdateEvt();

  std::vector<PooledBuffer> mTempMsgList;  // main thread only
  std::mutex mNetworkEvtLock;
  std::vector<NxNetworkEvt> mNetworkEvtList;
};

// Blocks SIGPIPE in the calling thread, so a write to a closed peer fails with EPIPE instead.
void BlockBrokenPipeSignal();

}  // namespace Networks
