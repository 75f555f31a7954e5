/*
 * Carries a link from connect to close, with one thread reading the socket and the main thread
 * running the handlers. The receive thread passes bytes to the derived DoReceive, which queues
 * whole packages; failures become queued events. UpdateNetwork drains the packages first and the
 * events after them. Closing joins the threads before the descriptor goes, and clears the wake-up
 * last so the next connect can wait on it again.
 */
#include "net/transport/NxNetworkBase.h"

#include "net/transport/NetLog.h"
#include "net/buffer/StreamBufferPool.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

namespace Networks {

namespace {
constexpr std::size_t kMaxInPlace = 127;  // in-place arrays a read fills at most
}  // namespace

void BlockBrokenPipeSignal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

NxNetworkBase::NxNetworkBase(int maxBytesOnceSent, int maxReceiveBuffer)
    : mMaxBytesOnceSent(maxBytesOnceSent), mMaxReceiveBuffer(maxReceiveBuffer) {}

NxNetworkBase::~NxNetworkBase() {
  // Derived transports stop their threads in their own destructor (the threads call into them);
  // this only makes sure none outlives the object.
  mReceiveWork = false;
  mWake.Signal();
  if (mReceiveThread.joinable()) mReceiveThread.join();
}

void NxNetworkBase::Dispose() { Close(); }

void NxNetworkBase::SetHostPort(std::string host, int port) {
  mIp = std::move(host);
  mPort = port;
}

// Close runs first, so reconnecting over a socket that is still held queues a closed event before
// any connect event.
void NxNetworkBase::Connect() {
  Close();
  try {
    DoConnect();
  } catch (const std::exception& e) {
    mStatus = SOCKSTAT::CLOSED;
    // The socket tells how far DoConnect came: a host that NxTcpNetwork can't resolve throws
    // before mClientSocket is set, which gives RECEIVE_CLOSED.
    ReportSocketConnected(mClientSocket.valid() ? NETWORK_FAILED : RECEIVE_CLOSED, e.what());
  }
}

void NxNetworkBase::OnConnected() {
  StartAllThread();
  mStatus = SOCKSTAT::CONNECTED;
  ReportSocketConnected(CONNECTED_OK, "Connect successfully");
}

void NxNetworkBase::StartAllThread() {
  // A thread that has ended by itself stays joinable, so a new one starts only after StopAllThread
  // has joined the old one.
  if (mReceiveThread.joinable()) return;
  mReceiveWork = true;
  mReceiveThread = std::thread([this] { ReceiveThread(); });
}

void NxNetworkBase::StopAllThread() {
  mReceiveMsgQueue.Dispose();
  // The flag drops before the wake-up: a thread busy in DoReceive sees the flag at its next check,
  // and one asleep in WaitFor is woken.
  mReceiveWork = false;
  mWake.Signal();
  if (mReceiveThread.joinable()) mReceiveThread.join();
}

void NxNetworkBase::DoClose() {
  // The threads end first, so none of them waits on or uses the descriptor once it is closed;
  // then nothing waits on the wake-up any more, and it is cleared for the next socket.
  StopAllThread();
  mWake.Reset();
  mClientSocket.Close();
}

void NxNetworkBase::CloseSocket() {
  mStatus = SOCKSTAT::CLOSED;
  DoClose();
}

void NxNetworkBase::Close() {
  // Only the descriptor is tested, not mStatus. After the server ended the link the socket is
  // still held, so this still joins the threads, frees it and queues CLOSED_BY_CLIENT as a second
  // closed event.
  if (!mClientSocket.valid()) return;
  try {
    CloseSocket();
  } catch (const std::exception& e) {
    ReportSocketClosed(NETWORK_FAILED, e.what());
    return;
  }
  ReportSocketClosed(CLOSED_BY_CLIENT, "Disconnected!");
}

void NxNetworkBase::SendMessage(PooledBuffer) {}

void NxNetworkBase::LeaveConnected() {
  // The exchange leaves CONNECTING alone, and does nothing when another thread has already set
  // CLOSED.
  SOCKSTAT connected = SOCKSTAT::CONNECTED;
  mStatus.compare_exchange_strong(connected, SOCKSTAT::CLOSED);
}

void NxNetworkBase::ReportSocketConnected(int result, std::string msg) {
  if (!OnConnect) return;
  std::lock_guard hold(mNetworkEvtLock);
  // The handler is copied into the event, so replacing OnConnect later does not change who
  // receives this one.
  mNetworkEvtList.push_back({this, result, std::move(msg), OnConnect});
}

void NxNetworkBase::ReportSocketClosed(int result, std::string msg) {
  if (!OnClosed) return;
  std::lock_guard hold(mNetworkEvtLock);
  mNetworkEvtList.push_back({this, result, std::move(msg), OnClosed});
}

// Tries the read first and sleeps only when nothing is there. Data sets n, Failed sets error, and
// Woken means that the link is being stopped, which raises no event here.
NxNetworkBase::Read NxNetworkBase::ReadSome(std::span<const std::span<std::uint8_t>> inPlace,
                                            std::span<std::uint8_t> into, int& n, std::string& error) {
  const int fd = mClientSocket.fd();
  for (;;) {
    if (!mReceiveWork) return Read::Woken;
    short wait = POLLIN;
    if (mSSLStream) {
      switch (mSSLStream->Read(into, n, error)) {
        case TlsStream::Io::Done:
          return Read::Data;
        case TlsStream::Io::Closed:
          return Read::Closed;
        case TlsStream::Io::Failed:
          return Read::Failed;
        case TlsStream::Io::WantWrite:
          // TLS may have to write before it can go on reading, so the wait is then for room to
          // send.
          wait = POLLOUT;
          break;
        case TlsStream::Io::WantRead:
          break;
      }
    } else {
      ssize_t got;
      if (inPlace.empty()) {
        got = ::recv(fd, into.data(), into.size(), MSG_DONTWAIT);
      } else {
        // The extra slot holds the receive buffer, which takes what is left once the in-place
        // arrays are full.
        iovec parts[kMaxInPlace + 1];
        std::size_t count = 0;
        for (std::span<std::uint8_t> part : inPlace) parts[count++] = {part.data(), part.size()};
        parts[count++] = {into.data(), into.size()};
        msghdr message{};
        message.msg_iov = parts;
        message.msg_iovlen = count;
        got = ::recvmsg(fd, &message, MSG_DONTWAIT);
      }
      if (got > 0 || (got == 0 && !mIsTcp)) {  // an empty datagram is no end of stream
        n = int(got);
        return Read::Data;
      }
      if (got == 0) return Read::Closed;
      if (errno == EINTR) continue;
      // Nobody listens (yet) at the UDP peer: the datagrams are lost, KCP sends them again.
      if (!mIsTcp && errno == ECONNREFUSED) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        error = std::strerror(errno);
        return Read::Failed;
      }
    }
    // A negative result is the wake-up; otherwise the loop tries the read again.
    if (WaitFor(fd, wait, mWake) < 0) return Read::Woken;
  }
}

void NxNetworkBase::ReceiveThread() {
  BlockBrokenPipeSignal();
  pthread_setname_np(pthread_self(), "net-receive");
  std::unique_ptr<StreamBuffer> stream = StreamBufferPool::GetStream(mMaxReceiveBuffer, true, true);
  int filled = 0;
  int code = 0;
  std::string error;
  std::vector<std::span<std::uint8_t>> inPlace;
  while (mReceiveWork) {
    // New bytes go behind the unfinished package that DoReceive kept at the front.
    std::span<std::uint8_t> room = stream->GetBuffer().subspan(std::size_t(filled));
    int n = 0;
    inPlace.clear();
    // The TLS branch of ReadSome ignores in-place arrays, so they are asked for on plain TCP
    // alone.
    if (mIsTcp && !mSSLStream) InPlaceParts(inPlace);
    if (inPlace.size() > kMaxInPlace) inPlace.resize(kMaxInPlace);  // the bytes fill them in order
    Read read = ReadSome(inPlace, room, n, error);
    if (read == Read::Woken) break;
    if (read == Read::Closed) {
      code = RECEIVE_CLOSED;
      error = "receive from server 0 bytes,closed it";
      break;
    }
    if (read == Read::Failed) {
      code = NETWORK_FAILED;
      break;
    }
    std::size_t offered = 0;
    for (std::span<std::uint8_t> part : inPlace) offered += part.size();
    // The arrays fill before the buffer, so the split follows from the sizes: with 60 bytes
    // offered, a read of 100 puts 60 in place and adds 40 to filled, while a read of 50 adds none.
    const std::size_t direct = std::min(std::size_t(n), offered);
    filled += n - int(direct);
    try {
      if (!inPlace.empty()) ReadInPlace(direct);
      DoReceive(*stream, filled);
    } catch (const std::exception& e) {
      code = NETWORK_FAILED;
      error = e.what();
      break;
    }
    // A buffer still full after DoReceive leaves the next read no room, and a receive into zero
    // bytes would look like the server closing.
    if (filled == stream->size()) {
      code = NETWORK_FAILED;
      error = "Receive from sever no enough buff size:" + std::to_string(filled);
      break;
    }
  }
  StreamBufferPool::RecycleStream(std::move(stream));
  // Closed before the event is queued, so whoever handles it finds the link closed.
  LeaveConnected();
  // The code stays 0 when the thread was told to stop; Close then reports the event itself.
  if (code != 0) ReportSocketClosed(code, error);
}

void NxNetworkBase::UpdateNetwork() {
  UpdatePacket();
  UpdateEvt();
}

void NxNetworkBase::UpdatePacket() {
  // Packages still queued when the link is CLOSED are not handed over.
  if (mStatus == SOCKSTAT::CLOSED || mReceiveMsgQueue.Empty()) return;
  mReceiveMsgQueue.MoveTo(mTempMsgList);
  try {
    for (const PooledBuffer& package : mTempMsgList)
      if (ReceivePkgHandle) ReceivePkgHandle(package.span());
  } catch (const std::exception& e) {
    NetLog::Error(std::string("Got the fucking exception :") + e.what() + "\n");
  }
  // Outside the try block, so the arrays return to the pool even when a handler threw.
  StreamBufferPool::RecycleAll(mTempMsgList);
}

void NxNetworkBase::UpdateEvt() {
  std::vector<NxNetworkEvt> events;
  {
    std::lock_guard hold(mNetworkEvtLock);
    if (mNetworkEvtList.empty()) return;
    // The handlers run on a swapped-out list without the lock: one that calls Close or Connect
    // queues new events, which would otherwise deadlock here. Those events wait for the next
    // update.
    events.swap(mNetworkEvtList);
  }
  try {
    for (NxNetworkEvt& event : events) event.evtHandle(*event.sender, event.result, event.msg);
  } catch (const std::exception& e) {
    NetLog::Error(std::string("Got the fucking exception :") + e.what() + "\n");
  }
}

}  // namespace Networks
