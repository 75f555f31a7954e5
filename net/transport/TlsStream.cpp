/*
 * Runs the client side of TLS over a socket that someone else owns, using OpenSSL. Connect must
 * succeed before Read and Write are used; it checks the server's certificate against the trusted
 * CAs and the host name. Read and Write make one attempt and tell the caller what to wait for, so
 * the waiting happens outside lock_. That lock lets a receive and a send thread share the one SSL
 * object, which OpenSSL does not allow to be used by two threads at once.
 */
#include "net/transport/TlsStream.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace Networks {
namespace {

// Takes the oldest queued error, usually the root cause, and empties the queue. Anything that
// peeks at the queue, such as LostConnection, has to run before it.
std::string LastError(std::string_view fallback) {
  unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return std::string(fallback);
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

// OpenSSL 3 reports a peer that closed the connection without a TLS close as an error.
bool LostConnection() { return ERR_GET_REASON(ERR_peek_error()) == SSL_R_UNEXPECTED_EOF_WHILE_READING; }

// The port is a dummy, as the address alone decides. Bracketed IPv6 counts as a literal too.
bool IsIpLiteral(std::string_view host) { return EndPoint::Parse(host, 0).has_value(); }

// Keeps a write to a peer that has gone from raising SIGPIPE in the calling thread (the
// handshake runs on the thread that starts the link); the write fails with EPIPE instead.
class BrokenPipeGuard {
 public:
  BrokenPipeGuard() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    // Remembers a SIGPIPE that was pending beforehand, so the destructor does not swallow a signal
    // it did not cause.
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~BrokenPipeGuard() {
    sigset_t pending;
    sigpending(&pending);
    if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
      timespec now{};
      // Takes the pending signal without waiting. This must come before the old mask is restored,
      // or the signal would be delivered at that moment.
      sigtimedwait(&pipe_, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }

 private:
  sigset_t pipe_, old_;
  bool wasPending_;
};

}  // namespace

TlsStream::TlsStream(const Socket& socket, std::string& error) : fd_(socket.fd()) {
  ERR_clear_error();
  ctx_ = SSL_CTX_new(TLS_client_method());
  if (ctx_) ssl_ = SSL_new(ctx_);
  if (!ssl_ || SSL_set_fd(ssl_, fd_) != 1) {
    error = LastError("cannot make a TLS stream");
    if (ssl_) SSL_free(ssl_);
    // The context is kept here and freed by the destructor.
    ssl_ = nullptr;
    return;
  }
  // Lets an unfinished SSL_write be repeated from another address; by default OpenSSL rejects a
  // retry whose buffer has moved.
  SSL_set_mode(ssl_, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
}

TlsStream::~TlsStream() {
  // SSL_set_fd does not hand over the descriptor, so the socket stays open.
  if (ssl_) SSL_free(ssl_);
  if (ctx_) SSL_CTX_free(ctx_);
}

// Holds lock_ for the whole handshake, waits included.
TlsStream::Handshake TlsStream::Connect(std::string_view host, const std::string& caFile, const WakeUp& wake,
                                        int timeoutMs) {
  std::lock_guard hold(lock_);
  BrokenPipeGuard guard;
  Handshake result;
  ERR_clear_error();
  int trusted = caFile.empty() ? SSL_CTX_set_default_verify_paths(ctx_)
                               : SSL_CTX_load_verify_locations(ctx_, caFile.c_str(), nullptr);
  if (trusted != 1) {
    result.message = "cannot load the trusted certificates " + caFile + ": " + LastError("unknown error");
    return result;
  }
  // With this mode a certificate that fails verification aborts the handshake, so SSL_connect
  // returning 1 also means that the certificate was accepted.
  SSL_set_verify(ssl_, SSL_VERIFY_PEER, nullptr);
  // OpenSSL checks no name at all when it is given none, or cannot take the one given.
  std::string name(host);
  bool named = false;
  if (IsIpLiteral(host)) {
    // OpenSSL parses the bare address, so "[::1]" is passed as "::1".
    std::string ip = name.front() == '[' ? name.substr(1, name.size() - 2) : name;  // "[::1]"
    named = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), ip.c_str()) == 1;
  } else if (!name.empty()) {
    // Names the server in the ClientHello, so a host with several certificates can pick the right
    // one. The next call sets the name that the certificate must match.
    SSL_set_tlsext_host_name(ssl_, name.c_str());
    named = SSL_set1_host(ssl_, name.c_str()) == 1;
  }
  if (!named) {
    result.outcome = Handshake::Refused;
    result.message = "no host name to check the server certificate against: \"" + name + "\"";
    return result;
  }

  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // SSL_get_error also looks at this thread's error queue, so an old entry could be mistaken for
    // a failure of this call.
    ERR_clear_error();
    errno = 0;
    int ret = SSL_connect(ssl_);
    if (ret == 1) {
      result.outcome = Handshake::Accepted;
      return result;
    }
    int code = SSL_get_error(ssl_, ret);
    short events = code == SSL_ERROR_WANT_READ ? POLLIN : code == SSL_ERROR_WANT_WRITE ? POLLOUT : 0;
    if (events == 0) {
      long verify = SSL_get_verify_result(ssl_);
      // A protocol or certificate error counts as a refusal; a dropped connection does not. The
      // reason is filled in when verification was what failed.
      if (code == SSL_ERROR_SSL && !LostConnection()) {
        result.outcome = Handshake::Refused;
        result.message = LastError("TLS handshake failed");
        if (verify != X509_V_OK) result.reason = X509_verify_cert_error_string(verify);
      } else {
        result.message = LastError(errno == 0 ? "the server closed the connection" : std::strerror(errno));
      }
      return result;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The deadline covers the handshake as a whole. Once it has passed WaitFor is skipped, because
    // a negative time would mean no limit.
    int ready = left.count() > 0 ? WaitFor(fd_, events, wake, int(left.count())) : 0;
    if (ready == 0) {
      result.message = "the TLS handshake timed out";
      return result;
    }
    if (ready < 0) {
      result.message = "the connection was closed during the TLS handshake";
      return result;
    }
  }
}

// Must run on the thread that made the SSL call, right after it and under lock_, since it reads
// that thread's errno and error queue.
TlsStream::Io TlsStream::Result(int ret, std::string& error) {
  switch (SSL_get_error(ssl_, ret)) {
    case SSL_ERROR_WANT_READ:
      return Io::WantRead;
    case SSL_ERROR_WANT_WRITE:
      return Io::WantWrite;
    case SSL_ERROR_ZERO_RETURN:
      return Io::Closed;
    case SSL_ERROR_SYSCALL:
      // The peer ended the connection without a TLS close, which is treated as an ordinary close.
      // The default branch does the same for the form OpenSSL 3 reports.
      if (ERR_peek_error() == 0 && (errno == 0 || ret == 0)) return Io::Closed;
      error = LastError(std::strerror(errno));
      return Io::Failed;
    default:
      if (LostConnection()) {
        ERR_clear_error();
        return Io::Closed;
      }
      error = LastError("TLS failure");
      return Io::Failed;
  }
}

TlsStream::Io TlsStream::Read(std::span<std::uint8_t> into, int& n, std::string& error) {
  std::lock_guard hold(lock_);
  ERR_clear_error();
  errno = 0;
  // The length parameter is an int, so larger spans are capped at 1 GiB.
  int ret = SSL_read(ssl_, into.data(), int(std::min<std::size_t>(into.size(), 1 << 30)));
  if (ret > 0) {
    n = ret;
    return Io::Done;
  }
  return Result(ret, error);
}

// WantRead or WantWrite means the write is unfinished, and the caller must offer the same bytes
// again.
TlsStream::Io TlsStream::Write(std::span<const std::uint8_t> from, int& n, std::string& error) {
  std::lock_guard hold(lock_);
  ERR_clear_error();
  errno = 0;
  int ret = SSL_write(ssl_, from.data(), int(std::min<std::size_t>(from.size(), 1 << 30)));
  if (ret > 0) {
    n = ret;
    return Io::Done;
  }
  return Result(ret, error);
}

}  // namespace Networks
