#pragma once
// The game-server client over plain UDP (one package a datagram), for the scripts. The host must
// be a literal IPv4 address. initClient sends the handshake and returns; update gives TIMEOUT
// (and disposes) when no answer has come within timeoutMSec.
#include "net/client/VellocClient.h"

#include <chrono>

namespace Networks {

class VellocClientUdp : public VellocClient {
 public:
  // A host that is not a literal IPv4 address gives ERROR and throws std::runtime_error.
  void initClient(const std::string& host, int port, bool isTcpEncrypt, ActionCallback callback) override;
  void update(float deltaTime) override;

 protected:
  const char* ClassName() const override { return "VellocClientUdp"; }

 private:
  std::chrono::steady_clock::time_point deadline;
  bool answered = false;
};

}  // namespace Networks
