#pragma once
// The game-server client over TCP, optionally TLS. The connect runs without blocking; update
// sees it complete (main thread), then starts the TLS handshake (when enabled) and the game
// handshake. A failed connect goes on with the next resolved address, closing only the failed
// socket; with none left the state is ERROR and the client is disposed. A connect that has not
// completed within connectTimeoutMSec counts as failed.
#include "net/client/VellocClient.h"

#include <chrono>

namespace Networks {

class VellocClientTcp : public VellocClient {
 public:
  static constexpr int SOCKET_BUFFER = 1048576;

  ~VellocClientTcp() override;

  // Fails with "can not parse host :" + host (std::runtime_error) when nothing was resolved.
  void initClient(const std::string& host, int port, bool isTcpEncrypt, ActionCallback callback) override;
  void update(float deltaTime) override;
  // Also abandons a connect under way.
  void Dispose() override;
  // Begins connecting to the address; an existing connection is first ended (SelfDisconnect).
  void StartConnect(const std::string& address, int port);

  bool mIsSocketConnected = false;
  ActionCallback mCallBack;

 protected:
  bool LogsMessages() const override { return true; }
  const char* ClassName() const override { return "VellocClientTcp"; }

 private:
  // Main thread: looks whether the pending connect has completed.
  void PollConnect();
  void OnConnectFailed(const std::string& error);
  void OnHandshake();

  Socket connecting;  // the socket whose connect is under way
  std::string connectingAddress;
  std::chrono::steady_clock::time_point connectDeadline;
};

}  // namespace Networks
