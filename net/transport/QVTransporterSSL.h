#pragma once
// The transporter of one game-server connection: whole packages over a TCP socket, a TLS stream
// over it, or a UDP socket (one package a datagram, or KCP segments). One receive thread, one
// send thread; received packages and connection events reach the main thread through Update.
//
// KCP: the instance belongs to the client; the transporter only uses it, always under its
// lock (KcpLock): input on the receive thread, send and flush on the sending thread, update and
// receive in KcpUpdate on the main thread. Its output datagrams go to this transporter.
#include "net/transport/NxNetworkBase.h"
#include "net/transport/NxSemaphore.h"
#include "net/transport/OutgoingPackage.h"
#include "net/codec/PackageFramer.h"
#include "net/codec/PackageProtocol.h"
#include "net/transport/kcp/Kcp.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Networks {

class QVTransporterSSL final : public NxNetworkBase {
 public:
  static constexpr int HeadLength = PackageProtocol::HEADER_LENGTH;
  static constexpr int KCP_BUFFER_SIZE = 8192;  // KCP messages up to this size need no new array
  static constexpr int TLS_HANDSHAKE_TIMEOUT_MS = 8000;

  // The trusted CA certificates (a PEM file) for TLS links; empty uses the system's store.
  static void SetCaFile(std::string path);
  static std::string GetCaFile();

  QVTransporterSSL(int maxBytesOnceSent, int maxReceiveBuffer);
  ~QVTransporterSSL() override;

  // Takes the socket (connected for TCP; made for UDP, whose datagrams then come from ie
  // only), the package handler, the server's host name (the TLS server name), the KCP instance
  // (none for TCP and plain UDP) and the kind of link. A closed transporter takes a new socket
  // the same way; a TLS link then checks the new server's certificate afresh.
  void Init(Socket socket, PackageHandler processer, std::string strHost, Kcp* kcp, bool isTcpClient,
            std::optional<EndPoint> ie, bool isTcpEncrypt);
  // Begins the transport; with TLS it first runs the handshake on this thread. A refused
  // certificate closes the link and raises the event -4; another handshake failure throws.
  void start();
  // Sends one whole package. With KCP a package the instance refuses (more fragments than a
  // receive window holds) throws std::length_error and is not sent.
  void send(PooledBuffer package);
  // Sends a package of `type` with this body (all of the array, or bytes that other sends may
  // share), the same bytes as send(PackageProtocol::encode(type, body)). Over plain TCP the
  // body is not copied: the send thread writes the head and the body together. A body longer
  // than PackageProtocol::MAX_BODY_LENGTH raises CodecError and is not sent.
  void send(PackageType type, PooledBuffer body);
  void send(PackageType type, std::shared_ptr<const std::vector<std::uint8_t>> body);
  void SendMessage(PooledBuffer bytes) override;
  // Feeds received stream bytes to the package framer.
  void processBytes(std::span<const std::uint8_t> bytes);
  // Main thread, once a frame: received packages, then connection events.
  void Update() { UpdateNetwork(); }
  // KCP only, main thread, once a frame: clocks the instance with `current` (milliseconds),
  // then reads every whole message out of it into the framer.
  void KcpUpdate(std::uint32_t current);
  std::mutex& KcpLock() { return _lock; }
  void close() { Dispose(); }
  void Dispose() override;
  bool IsTcp() const { return mIsTcp; }

 private:
  void DoConnect() override {}
  void StartAllThread() override;
  void StopAllThread() override;
  void DoReceive(StreamBuffer& buffer, int& filled) override;
  void InPlaceParts(std::vector<std::span<std::uint8_t>>& parts) override;
  void ReadInPlace(std::size_t n) override;
  bool authorized();
  void RefuseServer(const std::string& reason);
  void kcpOutput(std::span<const std::uint8_t> datagram);
  void OnPackage(PooledBuffer package);
  void sendBody(PackageType type, OutgoingPackage package);
  void SendThread();
  // Writes the arrays in order; false with the event code and text on a failure. Returns
  // early (true) when the transporter is closing.
  bool WriteAll(std::vector<OutgoingPackage>& list, int& code, std::string& error);
  bool WriteTcp(std::vector<OutgoingPackage>& list, int& code, std::string& error);
  bool WriteTls(std::vector<OutgoingPackage>& list, int& code, std::string& error);
  bool WriteUdp(std::vector<OutgoingPackage>& list, int& code, std::string& error);

  std::thread mSendThread;
  std::atomic<bool> mSendWork{false};
  NxSemaphore mSendSemaphore;
  BasicMessageQueue<OutgoingPackage> mSendMsgQueue{10};
  bool tryAuthed = false;
  PackageFramer framer{[this](PooledBuffer package) { OnPackage(std::move(package)); }};
  bool mKcpMode = false;
  bool mUdpPeerFixed = false;  // the UDP socket is connected to mEndPoint
  Kcp* kcpSocket = nullptr;  // guarded by _lock
  std::mutex _lock;
  std::vector<std::uint8_t> mKcpBuffer;
  std::vector<PooledBuffer> mFramed;  // packages of the bytes being framed, queued together
};

}  // namespace Networks
