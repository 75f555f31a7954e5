#pragma once
// The client end of a link in the tests: a transporter over a fresh loopback socket, pumped the
// way the game-server client pumps it each frame (KCP clock +16, then the transporter update).
#include "net/transport/QVTransporterSSL.h"
#include "net/transport/kcp/Kcp.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace NetTest {

class ClientLink {
 public:
  struct Event {
    int result;
    std::string msg;
  };

  // A connected TCP link; not started.
  static std::unique_ptr<ClientLink> Tcp(const Networks::EndPoint& server);
  // The same with TLS, host being the name the server's certificate is checked against.
  static std::unique_ptr<ClientLink> Tls(const Networks::EndPoint& server, const std::string& host);
  // A KCP link (conversation 123123, the client's settings) to server; not started.
  static std::unique_ptr<ClientLink> Kcp(const Networks::EndPoint& server);
  ~ClientLink();

  Networks::QVTransporterSSL& transporter() { return *transporter_; }
  Networks::Kcp* kcp() { return kcp_.get(); }
  // A package of type 4 with body.
  void SendPackage(std::string_view body);
  // One frame: the KCP clock and update, then the transporter update.
  void Frame();
  // Frames (1 ms apart) until condition holds or timeoutMs passed.
  bool PumpUntil(const std::function<bool()>& condition, int timeoutMs);

  std::vector<std::string> packages;  // bodies received, in order
  std::vector<Event> events;          // connection events
  std::uint32_t clock = 0;

 private:
  ClientLink();
  static std::unique_ptr<ClientLink> Stream(const Networks::EndPoint& server, const std::string& host, bool tls);
  std::unique_ptr<Networks::Kcp> kcp_;
  std::unique_ptr<Networks::QVTransporterSSL> transporter_;
};

}  // namespace NetTest
