/*
 * Carries whole packages between the main thread and one TCP, TLS or UDP socket, with KCP as an
 * optional layer. Init must come before start, which runs any TLS handshake on the calling thread
 * before it reports the link as connected. Outgoing data goes through mSendMsgQueue, where a
 * semaphore unit wakes SendThread to write it; KCP output datagrams join the same queue. Incoming
 * bytes pass through the framer into mReceiveMsgQueue, straight from the receive thread or, with
 * KCP, by way of KcpUpdate. _lock guards the KCP instance, while mSendWork and mWake end the send
 * thread's loop and waits.
 */
#include "net/transport/QVTransporterSSL.h"

#include "net/transport/NetLog.h"
#include "net/buffer/StreamBufferPool.h"

#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Networks {
namespace {

// Both statics are built on first use, so a path can be set during the program's static
// initialisation. They are shared by every transporter in the process.
std::mutex& CaFileLock() {
  static std::mutex lock;
  return lock;
}
std::string& CaFile() {
  static std::string path;
  return path;
}

// EBADF and ENOTSOCK mean the descriptor is no longer a socket. Any other error, such as EPIPE or
// ECONNRESET, counts as a failed send.
int SendErrorCode(int error) { return error == EBADF || error == ENOTSOCK ? NxNetworkBase::SEND_DISPOSED : NxNetworkBase::SEND_FAILED; }

// What a writer does after a send failed with `err`: send again (interrupted, or room came back),
// stop quietly (woken while it waited for room), or give up with code and error set.
enum class AfterFailedSend { Again, Stop, Fail };

AfterFailedSend OnFailedSend(int fd, const WakeUp& wake, int err, int& code, std::string& error) {
  if (err == EINTR) return AfterFailedSend::Again;
  // The wait has no time limit, but mWake ends it. A socket error ends it too and gives Again, so
  // that the repeated send fetches the real errno.
  if (err == EAGAIN || err == EWOULDBLOCK) return WaitFor(fd, POLLOUT, wake) < 0 ? AfterFailedSend::Stop : AfterFailedSend::Again;
  code = SendErrorCode(err);
  error = std::strerror(err);
  return AfterFailedSend::Fail;
}

}  // namespace

// A new path takes effect at the next handshake, because authorized reads it just before
// connecting.
void QVTransporterSSL::SetCaFile(std::string path) {
  std::lock_guard hold(CaFileLock());
  CaFile() = std::move(path);
}

// Returns a copy, so the caller can use the path after the lock is released.
std::string QVTransporterSSL::GetCaFile() {
  std::lock_guard hold(CaFileLock());
  return CaFile();
}

QVTransporterSSL::QVTransporterSSL(int maxBytesOnceSent, int maxReceiveBuffer)
    : NxNetworkBase(maxBytesOnceSent, maxReceiveBuffer) {}

// Closing has to happen here, while the members and overrides that the threads use still exist;
// the base destructor would run too late for them.
QVTransporterSSL::~QVTransporterSSL() { Dispose(); }

void QVTransporterSSL::Init(Socket socket, PackageHandler processer, std::string strHost, Kcp* kcp, bool isTcpClient,
                            std::optional<EndPoint> ie, bool isTcpEncrypt) {
  // Moving the new socket in closes the descriptor held before.
  mClientSocket = std::move(socket);
  ReceivePkgHandle = std::move(processer);
  mStrHost = std::move(strHost);
  mIsTcp = isTcpClient;
  mEndPoint = ie;
  mIsTcpEncrypt = isTcpEncrypt;
  // A TLS stream and its certificate verdict belong to the socket they were made for.
  mSSLStream.reset();
  tryAuthed = authed = false;
  {
    std::lock_guard hold(_lock);
    kcpSocket = kcp;
  }
  // Unlike kcpSocket, this flag is read without _lock, so it has to be settled before the threads
  // start.
  mKcpMode = kcp != nullptr;
  if (kcp) {
    mKcpBuffer.resize(KCP_BUFFER_SIZE);
    // The callback captures this, which is why Dispose takes it off the instance again.
    kcp->SetOutput([this](std::span<const std::uint8_t> datagram) { kcpOutput(datagram); });
  }
  // A connected UDP socket takes datagrams from the server's end point only.
  mUdpPeerFixed = !mIsTcp && mEndPoint && mClientSocket.valid() && mClientSocket.Connect(*mEndPoint);
}

void QVTransporterSSL::start() {
  if (!mClientSocket.valid()) return;
  framer.reset();
  // Non-blocking calls return EAGAIN instead of hanging, so waiting is left to WaitFor, which a
  // closing thread can interrupt.
  mClientSocket.SetNonBlocking();
  if (mIsTcp && mIsTcpEncrypt) {
    if (!mSSLStream) {
      std::string error;
      auto stream = std::make_unique<TlsStream>(mClientSocket, error);
      // The throw comes before mSSLStream is assigned, so an unusable stream is not kept for a
      // later start.
      if (!stream->valid()) throw std::runtime_error(error);
      mSSLStream = std::move(stream);
    }
    if (!authorized()) return;
  }
  OnConnected();
}

// Runs the handshake at most once for each Init and remembers the verdict. The link may start when
// this returns true.
bool QVTransporterSSL::authorized() {
  if (!mIsTcp || !mIsTcpEncrypt) return true;
  if (!mSSLStream) return false;
  if (tryAuthed) return authed;
  // Set before the handshake, so that after a throw a second start gets authed == false instead of
  // repeating the handshake on a half-used stream.
  tryAuthed = true;
  TlsStream::Handshake handshake =
      mSSLStream->Connect(mStrHost, GetCaFile(), mWake, TLS_HANDSHAKE_TIMEOUT_MS);
  if (handshake.outcome == TlsStream::Handshake::Accepted) {
    authed = true;
    return true;
  }
  // Failed covers trouble such as a time-out or a lost connection and goes to the caller as an
  // exception. A refusal goes on below and ends as a connection event.
  if (handshake.outcome == TlsStream::Handshake::Failed) throw std::runtime_error(handshake.message);
  NetLog::Console("Exception: " + handshake.message);
  if (!handshake.reason.empty()) NetLog::Console("Inner exception: " + handshake.reason);
  NetLog::Console("Authentication failed - closing the connection.");
  RefuseServer(handshake.reason.empty() ? handshake.message : handshake.reason);
  return false;
}

void QVTransporterSSL::RefuseServer(const std::string& reason) {
  // A refused server is a network failure, not the client closing the link itself.
  CloseSocket();
  mSSLStream.reset();
  ReportSocketClosed(NETWORK_FAILED, "Authentication failed: " + reason);
}

void QVTransporterSSL::StartAllThread() {
  NxNetworkBase::StartAllThread();
  // Assigning to a std::thread that is still joinable would terminate the process.
  if (mSendThread.joinable()) return;
  // Must be true before the thread starts, or its loop could end at once.
  mSendWork = true;
  mSendThread = std::thread([this] { SendThread(); });
}

void QVTransporterSSL::StopAllThread() {
  NxNetworkBase::StopAllThread();
  mSendMsgQueue.Dispose();
  // The flag is cleared before the semaphore is raised. In the other order the thread could wake,
  // still see true and go back to waiting, and the join would hang.
  mSendWork = false;
  mSendSemaphore.ProduceResrouce();
  if (mSendThread.joinable()) mSendThread.join();
}

// The block releases _lock before Close, because a receive thread inside DoReceive needs that lock
// to finish. The TLS stream is freed after Close, since the socket threads use it until they end.
void QVTransporterSSL::Dispose() {
  {
    std::lock_guard hold(_lock);
    if (kcpSocket) kcpSocket->SetOutput(nullptr);
    kcpSocket = nullptr;
  }
  Close();
  mSSLStream.reset();
  mSendMsgQueue.Dispose();
}

void QVTransporterSSL::send(PooledBuffer package) {
  if (!mKcpMode) {
    SendMessage(std::move(package));
    return;
  }
  std::lock_guard hold(_lock);
  // Dispose has already detached the instance, so the package is dropped without an error.
  if (!kcpSocket) return;
  if (kcpSocket->Send(package.span()) != Kcp::SEND_OK)
    throw std::length_error("KCP refused a package of " + std::to_string(package.size()) +
                            " bytes: it needs more fragments than a receive window holds");
  kcpSocket->Flush();
}

void QVTransporterSSL::send(PackageType type, PooledBuffer body) {
  OutgoingPackage package = OutgoingPackage::Whole(std::move(body));
  sendBody(type, std::move(package));
}

void QVTransporterSSL::send(PackageType type, std::shared_ptr<const std::vector<std::uint8_t>> body) {
  OutgoingPackage package;
  // A null pointer is sent as a package with an empty body. Otherwise the span points into the
  // vector, which shared keeps alive until the send thread clears its list.
  if (body) package.body = *body;
  package.shared = std::move(body);
  sendBody(type, std::move(package));
}

void QVTransporterSSL::sendBody(PackageType type, OutgoingPackage package) {
  package.head = PackageProtocol::head(type, package.body.size());
  if (!mIsTcp || mIsTcpEncrypt || mKcpMode) {
    // A datagram, a KCP message and a TLS record each take the package in one array.
    send(PackageProtocol::encode(type, package.body));
    return;
  }
  package.headLength = std::uint8_t(HeadLength);
  // The package is queued before the unit is raised, so a woken send thread finds it there.
  mSendMsgQueue.Add(std::move(package));
  mSendSemaphore.ProduceResrouce();
}

void QVTransporterSSL::SendMessage(PooledBuffer bytes) {
  mSendMsgQueue.Add(OutgoingPackage::Whole(std::move(bytes)));
  mSendSemaphore.ProduceResrouce();
}

// Called by the KCP instance while Send, Flush or Update runs under _lock, so it must not take
// that lock again. It copies the datagram, since the span is lent for the call, and queues it.
void QVTransporterSSL::kcpOutput(std::span<const std::uint8_t> datagram) {
  SendMessage(StreamBufferPool::DeepCopy(datagram));
}

// The framer hands finished packages to OnPackage, which collects them in mFramed. This runs on
// the receive thread, or on the main thread in KCP mode.
void QVTransporterSSL::processBytes(std::span<const std::uint8_t> bytes) {
  framer.processBytes(bytes);
  // The packages of one read are queued together: one lock, whatever their number.
  mReceiveMsgQueue.AddAll(mFramed);
}

void QVTransporterSSL::OnPackage(PooledBuffer package) {
  mFramed.push_back(std::move(package));
  // The heartbeat is reset as soon as a package is framed, without waiting for the main thread to
  // take it.
  if (ResetHeartBeatHandle) ResetHeartBeatHandle();
}

void QVTransporterSSL::InPlaceParts(std::vector<std::span<std::uint8_t>>& parts) {
  // Stream bytes straight into package arrays; KCP messages come out of the instance instead.
  if (!mKcpMode) framer.inPlaceParts(parts);
}

void QVTransporterSSL::ReadInPlace(std::size_t n) {
  if (!mKcpMode) framer.readInPlace(n);  // its packages are queued with the rest of the read
}

void QVTransporterSSL::DoReceive(StreamBuffer& buffer, int& filled) {
  std::span<const std::uint8_t> received = buffer.GetBuffer().first(std::size_t(filled));
  // Marks the buffer as consumed; the span above was taken with the old count.
  filled = 0;
  if (!mKcpMode) {
    processBytes(received);
    return;
  }
  std::lock_guard hold(_lock);
  if (kcpSocket) kcpSocket->Input(received);
}

void QVTransporterSSL::KcpUpdate(std::uint32_t current) {
  std::lock_guard hold(_lock);
  if (!kcpSocket) return;
  kcpSocket->Update(current);
  while (kcpSocket) {
    int size = kcpSocket->PeekSize();
    if (size < 0) break;
    // A message of 8192 bytes still fits the reused buffer, while one of 8193 gets an array of its
    // own.
    if (size <= KCP_BUFFER_SIZE) {
      // An empty message is read out too, so it cannot hold up the ones behind it.
      int n = kcpSocket->Recv(mKcpBuffer);
      processBytes(std::span(mKcpBuffer).first(std::size_t(std::max(n, 0))));
    } else {
      std::vector<std::uint8_t> large(static_cast<std::size_t>(size));
      int n = kcpSocket->Recv(large);
      processBytes(std::span(large).first(std::size_t(std::max(n, 0))));
    }
  }
}

void QVTransporterSSL::SendThread() {
  BlockBrokenPipeSignal();
  pthread_setname_np(pthread_self(), "net-send");
  std::vector<OutgoingPackage> list;
  list.reserve(10);
  int code = 0;
  std::string error;
  while (mSendWork) {
    // Every unit stands for an array queued before it; one move takes them all.
    mSendSemaphore.WaitAllResources();
    // StopAllThread raises a unit with nothing queued, just to bring the thread to this check.
    if (!mSendWork) break;
    mSendMsgQueue.MoveTo(list);
    bool written = list.empty() || WriteAll(list, code, error);
    list.clear();
    if (!written) break;
  }
  LeaveConnected();
  // A requested stop leaves code at 0 and raises no event from here.
  if (code != 0) ReportSocketClosed(code, error);
}

bool QVTransporterSSL::WriteAll(std::vector<OutgoingPackage>& list, int& code, std::string& error) {
  if (!mIsTcp) return WriteUdp(list, code, error);
  if (mSSLStream) return WriteTls(list, code, error);
  return WriteTcp(list, code, error);
}

// Gathers up to 64 pieces into one sendmsg, at most two parts each. The resulting 128 parts stay
// below Linux's limit of 1024.
bool QVTransporterSSL::WriteTcp(std::vector<OutgoingPackage>& list, int& code, std::string& error) {
  constexpr std::size_t kBatch = 64;
  const int fd = mClientSocket.fd();
  std::size_t index = 0, offset = 0;  // the first byte not written yet
  while (index < list.size()) {
    if (!mSendWork) return true;
    iovec parts[2 * kBatch];
    std::size_t count = 0;
    for (std::size_t i = index; i < list.size() && i - index < kBatch; ++i) {
      // From where the last write stopped: the rest of a head, then the body (or its rest).
      std::size_t skip = i == index ? offset : 0;
      const OutgoingPackage& piece = list[i];
      // With a 4-byte head, a 10-byte body and 6 bytes already written, the head is skipped and
      // the body resumes at its byte 2. With 2 written, the last 2 head bytes go first.
      if (skip < piece.headLength) {
        parts[count++] = {const_cast<std::uint8_t*>(piece.head.data()) + skip, piece.headLength - skip};
        skip = piece.headLength;
      }
      std::size_t bodySkip = skip - piece.headLength;
      if (bodySkip < piece.body.size())
        parts[count++] = {const_cast<std::uint8_t*>(piece.body.data()) + bodySkip, piece.body.size() - bodySkip};
    }
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = count;
    ssize_t sent = ::sendmsg(fd, &message, MSG_NOSIGNAL);
    if (sent < 0) {
      switch (OnFailedSend(fd, mWake, errno, code, error)) {
        case AfterFailedSend::Again: continue;
        case AfterFailedSend::Stop: return true;
        case AfterFailedSend::Fail: return false;
      }
    }
    std::size_t left = std::size_t(sent);
    // Turns the byte count into a new position. If pieces of 14 and 10 bytes are queued and 20
    // bytes went out, index moves to the second piece and offset becomes 6.
    while (left > 0) {
      std::size_t rest = list[index].size() - offset;
      if (left < rest) {
        offset += left;
        break;
      }
      left -= rest;
      ++index;
      offset = 0;
    }
    while (index < list.size() && list[index].size() == 0) ++index;
  }
  return true;
}

bool QVTransporterSSL::WriteTls(std::vector<OutgoingPackage>& list, int& code, std::string& error) {
  const int fd = mClientSocket.fd();
  for (const OutgoingPackage& piece : list) {
    // TLS pieces are whole arrays (sendBody never splits them); a head is written first anyway.
    for (std::span<const std::uint8_t> bytes : {piece.headBytes(), piece.body}) {
      std::size_t offset = 0;
      while (offset < bytes.size()) {
        if (!mSendWork) return true;
        int n = 0;
        TlsStream::Io io = mSSLStream->Write(bytes.subspan(offset), n, error);
        if (io == TlsStream::Io::Done) {
          offset += std::size_t(n);
          continue;
        }
        if (io == TlsStream::Io::Closed) {
          code = SEND_DISPOSED;
          error = "the TLS stream was closed";
          return false;
        }
        if (io == TlsStream::Io::Failed) {
          code = SEND_FAILED;
          return false;
        }
        // TLS may have to read before it can go on writing, so the wait follows what the stream
        // asked for. The same bytes are then offered again, because offset has not moved.
        if (WaitFor(fd, io == TlsStream::Io::WantRead ? POLLIN : POLLOUT, mWake) < 0) return true;
      }
    }
  }
  return true;
}

bool QVTransporterSSL::WriteUdp(std::vector<OutgoingPackage>& list, int& code, std::string& error) {
  const int fd = mClientSocket.fd();
  // Datagrams are always whole arrays (sendBody never splits them).
  for (const OutgoingPackage& piece : list) {
    std::span<const std::uint8_t> datagram = piece.body;
    for (;;) {
      if (!mSendWork) return true;
      // A connected socket already knows its peer; otherwise the address goes with the datagram.
      ssize_t sent = mUdpPeerFixed || !mEndPoint
                         ? ::send(fd, datagram.data(), datagram.size(), MSG_NOSIGNAL)
                         : ::sendto(fd, datagram.data(), datagram.size(), MSG_NOSIGNAL, mEndPoint->addr(),
                                    mEndPoint->length());
      // A datagram refused or without buffer room is lost like any other datagram.
      if (sent >= 0 || errno == ECONNREFUSED || errno == ENOBUFS) break;
      switch (OnFailedSend(fd, mWake, errno, code, error)) {
        case AfterFailedSend::Again: continue;
        case AfterFailedSend::Stop: return true;
        case AfterFailedSend::Fail: return false;
      }
    }
  }
  return true;
}

}  // namespace Networks
