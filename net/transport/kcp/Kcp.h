#pragma once
// KCP: a reliable, ordered message protocol (ARQ) carried in UDP datagrams.
//
// Wire format of one segment, little-endian, 24 bytes of head then the payload:
//   conv u32 | cmd u8 | frg u8 | wnd u16 | ts u32 | sn u32 | una u32 | len u32 | data[len]
// cmd: 81 push (data), 82 ack, 83 window probe (ask), 84 window size (tell). A message larger
// than one segment's room (mtu - 24) is cut into fragments numbered down to 0 (frg), so the
// receiver knows where it ends. Several segments may share one datagram.
//
// An instance is not thread-safe: its owner serialises every call (the transports do so under
// their lock). Output datagrams go to the callback set by SetOutput, from inside Flush, Update
// or Input.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace Networks {

class Kcp {
 public:
  using Output = std::function<void(std::span<const std::uint8_t> datagram)>;

  static constexpr int OVERHEAD = 24;           // segment head
  static constexpr std::uint32_t WND_RCV = 128;  // least receive window, and fragment limit
  static constexpr std::uint8_t CMD_PUSH = 81, CMD_ACK = 82, CMD_WASK = 83, CMD_WINS = 84;

  // Results of Send.
  static constexpr int SEND_OK = 0;
  static constexpr int SEND_TOO_MANY_FRAGMENTS = -2;

  Kcp(std::uint32_t conv, std::uint32_t user);

  std::uint32_t conv() const { return conv_; }
  std::uint32_t user() const { return user_; }

  void SetOutput(Output output) { output_ = std::move(output); }
  // Send and receive windows in segments; the receive window never drops below WND_RCV.
  void WndSize(int sndwnd, int rcvwnd);
  // nodelay: 0 normal, 1 short minimum RTO and gentle back-off; interval: flush period in ms
  // (10..5000); resend: fast resend after that many skipping acks (0 off); nc: 1 no congestion
  // window. A negative argument keeps that setting.
  void NoDelay(int nodelay, int interval, int resend, int nc);
  // Largest datagram; false (and no change) below 50 bytes.
  bool SetMtu(int mtu);
  int mtu() const { return int(mtu_); }
  int mss() const { return int(mss_); }

  // Queues one message. SEND_TOO_MANY_FRAGMENTS when it needs WND_RCV fragments or more (a
  // receiver could never hold it whole); nothing is queued then.
  int Send(std::span<const std::uint8_t> message);
  // Sends what is due now: acknowledgements, window probes, new and resent segments. Does
  // nothing before the first Update.
  void Flush();
  // Takes one received datagram. 0 when it was read; negative when it was not meant for this
  // conversation (-1), is cut short (-2) or carries an unknown command (-3); segments before
  // the bad one are kept. A segment whose una acknowledges more than was sent, or a push of at
  // least a receive window of fragments, is ignored (forged or stale); an acknowledgement gives
  // no round-trip sample from a time stamp in the future or older than the longest time-out.
  // Flushes at once (after the first Update) only when the datagram makes a fast resend due: a
  // datagram worth sending, with data the peer waits for. Acknowledgements and everything else
  // wait for Flush or Update, so that one datagram carries them together.
  int Input(std::span<const std::uint8_t> datagram);
  // Advances the clock (milliseconds, wrapping) and flushes when the interval has passed.
  void Update(std::uint32_t current);

  // Size of the next whole message, or -1 when none is complete.
  int PeekSize() const;
  // Moves the next whole message into buffer: its size, -1 when none is complete, -3 when the
  // buffer is too small (the message stays queued).
  int Recv(std::span<std::uint8_t> buffer);

 private:
  struct Segment {
    std::uint8_t cmd = 0;
    std::uint8_t frg = 0;
    std::uint16_t wnd = 0;
    std::uint32_t ts = 0;
    std::uint32_t sn = 0;
    std::uint32_t una = 0;
    std::uint32_t resendts = 0;
    std::uint32_t rto = 0;
    std::uint32_t fastack = 0;
    std::uint32_t xmit = 0;
    std::vector<std::uint8_t> data;
  };

  Segment NewSegment(std::span<const std::uint8_t> payload);
  void Recycle(Segment& seg);
  std::uint16_t WndUnused() const;
  void UpdateAck(std::int32_t rtt);
  void ShrinkBuf();
  void ParseAck(std::uint32_t sn);
  void ParseUna(std::uint32_t una);
  void ParseFastAck();
  void ParseData(Segment seg);
  void MoveReady();
  // Appends one segment head (and payload) to the output buffer, sending it first when full.
  void Write(const Segment& seg, std::span<const std::uint8_t> payload);
  void Emit();

  std::uint32_t conv_, user_;
  std::uint32_t mtu_ = 1400, mss_ = 1400 - OVERHEAD;
  std::uint32_t snd_una_ = 0, snd_nxt_ = 0, rcv_nxt_ = 0;
  std::uint32_t ssthresh_ = 2;
  std::int32_t rx_rttval_ = 0, rx_srtt_ = 0;
  std::uint32_t rx_rto_ = 200, rx_minrto_ = 100;
  std::uint32_t snd_wnd_ = 32, rcv_wnd_ = WND_RCV, rmt_wnd_ = WND_RCV, cwnd_ = 0;
  std::uint32_t probe_ = 0;
  std::uint32_t current_ = 0, interval_ = 100, ts_flush_ = 100;
  std::uint32_t nodelay_ = 0;
  bool updated_ = false;
  std::uint32_t ts_probe_ = 0, probe_wait_ = 0;
  std::uint32_t incr_ = 0;
  std::uint32_t fastresend_ = 0, fastlimit_ = 5;
  bool nocwnd_ = false;
  bool sendNow_ = false;  // Input made a fast resend due, which should not wait for the next flush

  std::deque<Segment> snd_queue_, rcv_queue_, snd_buf_, rcv_buf_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> acklist_;  // (sn, ts)
  std::vector<std::uint32_t> acked_;                              // acknowledged by one datagram
  std::vector<std::vector<std::uint8_t>> spare_;                  // payload buffers to reuse
  std::vector<std::uint8_t> buffer_;                              // datagram being built
  Output output_;
};

}  // namespace Networks
