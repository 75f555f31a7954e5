#pragma once
// The game-server transporter without TLS: QVTransporterSSL with encryption always off. Nothing
// in the system makes one; it serves as a plain TCP, UDP or KCP link.
#include "net/transport/QVTransporterSSL.h"

#include <memory>

namespace Networks {

class QVTransporter {
 public:
  QVTransporter(int maxBytesOnceSent, int maxReceiveBuffer)
      : inner(std::make_unique<QVTransporterSSL>(maxBytesOnceSent, maxReceiveBuffer)) {}

  void Init(Socket socket, NxNetworkBase::PackageHandler processer, std::string strHost, Kcp* kcp, bool isTcpClient,
            std::optional<EndPoint> ie) {
    inner->Init(std::move(socket), std::move(processer), std::move(strHost), kcp, isTcpClient, ie, false);
  }
  void start() { inner->start(); }
  void send(PooledBuffer package) { inner->send(std::move(package)); }
  void Update() { inner->Update(); }
  void KcpUpdate(std::uint32_t current) { inner->KcpUpdate(current); }
  void close() { inner->close(); }
  bool IsTcp() const { return inner->IsTcp(); }
  // The connection events (OnConnect, OnClosed) and handlers of the link.
  QVTransporterSSL& link() { return *inner; }

 private:
  std::unique_ptr<QVTransporterSSL> inner;
};

}  // namespace Networks
