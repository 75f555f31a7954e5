/*
 * Builds a transporter over a connected TCP or TLS socket, or over a UDP socket with KCP, and
 * records what its callbacks deliver in packages and events. Frame drives it one step and
 * PumpUntil repeats that step. The callbacks hold a raw pointer to the link, which therefore lives
 * on the heap at a fixed address.
 */
#include "net/tests/support/ClientLink.h"

#include "net/codec/PackageProtocol.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace NetTest {

using namespace Networks;

ClientLink::ClientLink() : transporter_(std::make_unique<QVTransporterSSL>(1048576, 1048576)) {
  transporter_->OnConnect = [this](NxNetworkBase&, int result, const std::string& msg) {
    events.push_back({result, msg});
  };
  transporter_->OnClosed = transporter_->OnConnect;
}

ClientLink::~ClientLink() {
  // The transporter goes first: its callbacks write into events and packages, and it was given a
  // raw pointer to kcp_.
  transporter_->close();
  transporter_.reset();
}

std::unique_ptr<ClientLink> ClientLink::Tcp(const EndPoint& server) { return Stream(server, "127.0.0.1", false); }

std::unique_ptr<ClientLink> ClientLink::Tls(const EndPoint& server, const std::string& host) {
  return Stream(server, host, true);
}

std::unique_ptr<ClientLink> ClientLink::Stream(const EndPoint& server, const std::string& host, bool tls) {
  std::unique_ptr<ClientLink> link(new ClientLink());
  Socket socket = Socket::Tcp(server.family());
  socket.SetBuffers(1048576, 1048576);
  if (!socket.Connect(server)) throw std::runtime_error("cannot connect to " + server.ToString());
  link->transporter_->Init(
      std::move(socket),
      [raw = link.get()](std::span<const std::uint8_t> package) {
        // The first 4 bytes are the package head. A package must have at least those, since the
        // unsigned size - 4 would wrap.
        raw->packages.emplace_back(reinterpret_cast<const char*>(package.data()) + 4, package.size() - 4);
      },
      host, nullptr, true, std::nullopt, tls);
  return link;
}

std::unique_ptr<ClientLink> ClientLink::Kcp(const EndPoint& server) {
  std::unique_ptr<ClientLink> link(new ClientLink());
  link->kcp_ = std::make_unique<Networks::Kcp>(123123, 1);
  link->kcp_->WndSize(64, 64);
  link->kcp_->NoDelay(1, 10, 2, 1);
  link->kcp_->SetMtu(512);
  Socket socket = Socket::Udp(server.family());
  socket.SetBuffers(8192, 8192);
  // Port 0 lets the system choose a free port on the loopback address of the server's family.
  socket.Bind(*EndPoint::Parse(server.family() == AF_INET6 ? "::1" : "127.0.0.1", 0));
  link->transporter_->Init(
      std::move(socket),
      [raw = link.get()](std::span<const std::uint8_t> package) {
        raw->packages.emplace_back(reinterpret_cast<const char*>(package.data()) + 4, package.size() - 4);
      },
      "127.0.0.1", link->kcp_.get(), false, server, false);
  return link;
}

void ClientLink::SendPackage(std::string_view body) {
  transporter_->send(PackageProtocol::encode(
      PackageType::PKG_DATA, std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size())));
}

void ClientLink::Frame() {
  // The KCP clock gains 16 ms a frame whatever time really passed. PumpUntil sleeps only 1 ms
  // between frames, so KCP timers can run out much sooner than in real time: 100 frames are 1600
  // ms to KCP.
  if (kcp_) transporter_->KcpUpdate(clock += 16);
  transporter_->Update();
}

bool ClientLink::PumpUntil(const std::function<bool()>& condition, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // The frame comes before the check, so even a timeout of 0 pumps once.
    Frame();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace NetTest
