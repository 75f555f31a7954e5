/*
 * Sends one ICMP echo request from the constructor and looks for its reply each time isDone is
 * called. Any failure on the way leaves sent_ false, and isDone then returns false without
 * touching the socket.
 */
#include "engine/Ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace Engine {
namespace {

// The Internet checksum: adds big-endian 16-bit words, an odd last byte counting as a high byte,
// folds the carries back in (0x1FFFE becomes 0xFFFF) and inverts the result.
std::uint16_t Checksum(const std::uint8_t* data, std::size_t length) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < length; i += 2) sum += std::uint32_t(data[i] << 8 | data[i + 1]);
  if (length % 2) sum += std::uint32_t(data[length - 1] << 8);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return std::uint16_t(~sum);
}

std::atomic<std::uint16_t> nextSeq{1};

}  // namespace

Ping::Ping(std::string address) : ip_(std::move(address)) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  if (::inet_pton(AF_INET, ip_.c_str(), &to.sin_addr) != 1) return;
  fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd_ < 0) {
    fd_ = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    raw_ = fd_ >= 0;
  }
  if (fd_ < 0) return;
  id_ = std::uint16_t(::getpid() ^ reinterpret_cast<std::uintptr_t>(this));
  seq_ = nextSeq++;
  std::array<std::uint8_t, 16> echo{};
  echo[0] = ICMP_ECHO;
  echo[4] = std::uint8_t(id_ >> 8), echo[5] = std::uint8_t(id_);
  echo[6] = std::uint8_t(seq_ >> 8), echo[7] = std::uint8_t(seq_);
  std::memcpy(echo.data() + 8, "fcping!!", 8);
  // Computed while bytes 2 and 3 are still zero, as the checksum covers its own field.
  std::uint16_t sum = Checksum(echo.data(), echo.size());
  echo[2] = std::uint8_t(sum >> 8), echo[3] = std::uint8_t(sum);
  start_ = std::chrono::steady_clock::now();
  sent_ = ::sendto(fd_, echo.data(), echo.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
          ssize_t(echo.size());
}

Ping::~Ping() {
  if (fd_ >= 0) ::close(fd_);
}

bool Ping::isDone() {
  if (time_ >= 0) return true;
  if (!sent_) return false;
  std::array<std::uint8_t, 1500> in{};
  for (;;) {
    ssize_t n = ::recv(fd_, in.data(), in.size(), 0);
    // The socket does not block, so an empty queue ends the poll here and a later call tries
    // again.
    if (n <= 0) return false;
    std::size_t at = 0;
    if (raw_) {  // a raw socket gives the IP header too, and sees every ICMP message
      if (n < 20) continue;
      // The low four bits count 32-bit words: a first byte of 0x45 gives 5 * 4 = 20 bytes to skip.
      at = std::size_t(in[0] & 0x0F) * 4;
    }
    // The id and sequence reach up to byte at + 7, so a shorter message is dropped before they are
    // read.
    if (std::size_t(n) < at + 8 || in[at] != ICMP_ECHOREPLY) continue;
    std::uint16_t seq = std::uint16_t(in[at + 6] << 8 | in[at + 7]);
    std::uint16_t id = std::uint16_t(in[at + 4] << 8 | in[at + 5]);
    // The kernel chooses the id of an unprivileged ICMP socket's echoes.
    if (seq != seq_ || (raw_ && id != id_)) continue;
    // The clock stops when a poll reads the reply, so the wait for that poll is included.
    time_ = int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
    return true;
  }
}

}  // namespace Engine
