#pragma once
// A TLS client stream over a connected, non-blocking socket (OpenSSL). The server certificate is
// accepted only when its chain leads to a trusted CA (the CA file, or the system's store when
// none is set), it is in date, and it names the host the client asked for.
//
// Each call holds the stream's lock, so the receive and the send thread never use the TLS
// object at once; the calls never block, the threads wait on the socket outside the lock.
#include "net/transport/Socket.h"

#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace Networks {

class TlsStream {
 public:
  enum class Io { Done, WantRead, WantWrite, Closed, Failed };
  struct Handshake {
    enum Outcome { Accepted, Refused, Failed } outcome = Failed;
    std::string message;  // what failed
    std::string reason;   // why the certificate was refused, when it was
  };

  TlsStream(const Socket& socket, std::string& error);
  ~TlsStream();
  TlsStream(const TlsStream&) = delete;
  TlsStream& operator=(const TlsStream&) = delete;

  bool valid() const { return ssl_ != nullptr; }
  // Runs the client handshake with host as the server name; caFile empty uses the system store.
  // Waits on the socket at most timeoutMs in all, and not past a signal of wake.
  Handshake Connect(std::string_view host, const std::string& caFile, const WakeUp& wake, int timeoutMs);

  // One non-blocking step; n is the number of bytes moved when Done.
  Io Read(std::span<std::uint8_t> into, int& n, std::string& error);
  Io Write(std::span<const std::uint8_t> from, int& n, std::string& error);

 private:
  Io Result(int ret, std::string& error);

  std::mutex lock_;
  int fd_;
  SSL_CTX* ctx_ = nullptr;
  SSL* ssl_ = nullptr;
};

}  // namespace Networks
