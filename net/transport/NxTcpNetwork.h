#pragma once
// A threaded TCP transport for the scripts, with its own framing both ways: a 4-byte
// little-endian signed length n, then n bytes. Received payloads (without the length, in pooled
// arrays) reach ReceivePkgHandle on the main thread through UpdateNetwork; what is sent goes out
// unchanged (the caller adds the length). A length below 0, or one that cannot fit the receive
// buffer, closes the link with the event -4; a length of 0 is an empty package.
//
// Threads: Connect (main thread) begins a non-blocking connect finished on a connect thread,
// which starts the receive and send threads; every event and package is handed over by
// UpdateNetwork. Closing wakes and joins all of them.
#include "net/transport/NxNetworkBase.h"
#include "net/transport/NxSemaphore.h"

#include <string>
#include <thread>

namespace Networks {

class NxTcpNetwork final : public NxNetworkBase {
 public:
  static constexpr int CONNECT_TIMEOUT_MS = 8000;

  NxTcpNetwork(int maxBytesOnceSent, int maxReceiveBuffer, bool flag);
  ~NxTcpNetwork() override;

  void SendMessage(PooledBuffer bytes) override;
  void Dispose() override;
  SOCKSTAT Status() const { return mStatus.load(); }

 private:
  void DoConnect() override;
  void StartAllThread() override;
  void StopAllThread() override;
  void DoReceive(StreamBuffer& buffer, int& filled) override;
  void ConnectThread(EndPoint remote);
  void SendThread();

  std::thread mConnectThread;
  std::thread mSendThread;
  std::atomic<bool> mSendWork{false};
  NxSemaphore mSendSemaphore;
  MessageQueue mSendMsgQueue{10};
};

// The address family of a host: "host&&ipv4" in this system, so always IPv4.
class IPv6SupportMidleware {
 public:
  static std::string GetIPv6(const std::string& host, int port);
  static void getIPType(const std::string& host, int port, std::string& newHost, int& family);
};

}  // namespace Networks
