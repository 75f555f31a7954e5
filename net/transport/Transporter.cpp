/*
 * Moves bytes between one socket and the owner's callbacks, using a receive thread for input and
 * the caller's thread for output. Incoming bytes go through KCP first when an instance is set,
 * then through the framer, whose finished packages wait in a queue until Update hands them out.
 * Outgoing bytes take the reverse path and meet in SendTo, which writes to the socket under
 * sendLock. Where locks nest, _lock is taken before sendLock, because KCP produces its datagrams
 * while its caller holds _lock.
 */
#include "net/transport/Transporter.h"

#include "net/transport/NetLog.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace Networks {

Transporter::Transporter(Socket socket, Processer processer, Kcp* kcp, bool isTcp, std::optional<EndPoint> ipEnd)
    : socket(std::move(socket)),
      messageProcesser(std::move(processer)),
      isTcp(isTcp),
      ipEnd(ipEnd),
      kcpSocket(kcp),
      framer([this](PooledBuffer package) { Post(std::vector<std::uint8_t>(package.span().begin(), package.span().end())); }) {
  this->socket.SetNonBlocking();
  // Each instance's output goes to its own peer.
  if (kcpSocket) kcpSocket->SetOutput([this](std::span<const std::uint8_t> d) { kcpOutput(d); });
}

Transporter::~Transporter() {
  close();
  // Joined before _lock is taken: the receive loop takes _lock for KCP input, so joining while
  // holding it could deadlock.
  if (receiveThread.joinable()) receiveThread.join();
  std::lock_guard hold(_lock);
  if (kcpSocket) kcpSocket->SetOutput(nullptr);
}

void Transporter::receive() {
  if (onReceiving.exchange(true)) {
    NetLog::Console("==========================重复调用receive");
    return;
  }
  if (closed) return;
  receiveThread = std::thread([this] { ReceiveLoop(); });
}

void Transporter::ReceiveLoop() {
  std::vector<std::uint8_t> buffer(BufferSize);
  bool lost = false;
  while (!closed) {
    int ready = WaitFor(socket.fd(), POLLIN, wake);
    if (ready < 0) break;
    ssize_t n = ::recv(socket.fd(), buffer.data(), buffer.size(), 0);
    if (n < 0) {
      // On UDP a refusal only reports that an earlier datagram found no listener, so reading goes
      // on; on TCP it ends the link.
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || (!isTcp && errno == ECONNREFUSED)) continue;
      NetLog::Console("BeginReceiveFrom Error");
      lost = true;
      break;
    }
    // Zero bytes mean end of stream on TCP, but on UDP just an empty datagram.
    if (n == 0 && isTcp) {
      NetLog::Console("=============UDP关闭");
      lost = true;
      break;
    }
    std::span<const std::uint8_t> bytes(buffer.data(), std::size_t(n));
    if (kcpSocket) {
      std::lock_guard hold(_lock);
      kcpSocket->Input(bytes);
      // One datagram can complete several messages, and a size of 0 is a valid empty message, so
      // only a negative size ends the loop.
      for (int size; (size = kcpSocket->PeekSize()) >= 0;) {
        std::vector<std::uint8_t> message(static_cast<std::size_t>(size));
        int got = kcpSocket->Recv(message);
        framer.processBytes(std::span(message).first(std::size_t(std::max(got, 0))));
      }
    } else {
      framer.processBytes(bytes);
    }
  }
  // A link closed from this side is not reported as a disconnect.
  if (lost && !closed) {
    std::lock_guard hold(inLock);
    disconnected = true;
  }
}

void Transporter::Post(std::vector<std::uint8_t> package) {
  std::lock_guard hold(inLock);
  received.push_back(std::move(package));
}

void Transporter::Update() {
  std::vector<std::vector<std::uint8_t>> packages;
  bool lost;
  {
    std::lock_guard hold(inLock);
    // Swapping the queue out lets the callbacks run without inLock, so the receive thread can keep
    // posting meanwhile.
    packages.swap(received);
    lost = std::exchange(disconnected, false);
  }
  for (const auto& package : packages)
    if (messageProcesser && !closed) messageProcesser(package);
  if (lost && onDisconnect) onDisconnect();
}

void Transporter::send(std::span<const std::uint8_t> bytes) {
  if (closed) return;
  if (kcpSocket) {
    std::lock_guard hold(_lock);
    kcpSocket->Send(bytes);
    kcpSocket->Flush();
    return;
  }
  SendTo(bytes);
}

void Transporter::SendTo(std::span<const std::uint8_t> bytes) {
  std::lock_guard hold(sendLock);
  std::size_t offset = 0;
  // An empty datagram is still sent once, whereas an empty TCP write does nothing.
  while (offset < bytes.size() || (!isTcp && offset == 0)) {
    ssize_t n = isTcp || !ipEnd ? ::send(socket.fd(), bytes.data() + offset, bytes.size() - offset, MSG_NOSIGNAL)
                                : ::sendto(socket.fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL, ipEnd->addr(), ipEnd->length());
    if (n < 0) {
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(socket.fd(), POLLOUT, wake, 1000) > 0) continue;
      if (errno == EINTR) continue;
      return;  // a lost datagram, or a stream the receive side reports closed
    }
    if (!isTcp) return;
    // TCP may take only part: if 400 of 1000 bytes went out, the next pass starts at offset 400.
    offset += std::size_t(n);
  }
}

void Transporter::kcpOutput(std::span<const std::uint8_t> datagram) {
  if (!closed) SendTo(datagram);
}

void Transporter::KcpUpdate(std::uint32_t current) {
  std::lock_guard hold(_lock);
  if (kcpSocket) kcpSocket->Update(current);
}

void Transporter::close() {
  if (closed.exchange(true)) return;
  wake.Signal();
  // Shutdown ends a pending read or write but keeps the descriptor number reserved while the
  // receive thread may still use it.
  if (isTcp && socket.valid()) ::shutdown(socket.fd(), SHUT_RDWR);
}

// limit is an end index, not a count: offset 2 and limit 5 print bytes 2, 3 and 4.
void Transporter::print(std::span<const std::uint8_t> bytes, int offset, int limit) {
  std::string text;
  char hex[4];
  for (int i = std::max(offset, 0); i < limit && std::size_t(i) < bytes.size(); ++i) {
    std::snprintf(hex, sizeof hex, "%02x ", bytes[std::size_t(i)]);
    text += hex;
  }
  NetLog::Console(text);
}

}  // namespace Networks
