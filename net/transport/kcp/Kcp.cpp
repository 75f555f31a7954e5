/*
 * Turns messages into numbered segments and back, resending whatever the peer has not
 * acknowledged. Send cuts a message into snd_queue_; Flush moves segments into snd_buf_ as the
 * window allows and packs them into datagrams; Input removes them again as acknowledgements
 * arrive. On the receiving side, Input sorts segments into rcv_buf_, MoveReady passes the gapless
 * run to rcv_queue_, and Recv joins the fragments. Update supplies the clock for time stamps,
 * time-outs and probes, so nothing is sent before its first call.
 */
#include "net/transport/kcp/Kcp.h"

#include <algorithm>
#include <cstring>

namespace Networks {
namespace {

// Least retransmission time-out in no-delay mode. The time-out itself is never below the round
// trip plus one flush interval; a higher floor would only hold a lost segment back on a fast link.
constexpr std::uint32_t RTO_NDL = 10;
constexpr std::uint32_t RTO_MIN = 100;
constexpr std::uint32_t RTO_MAX = 60000;
constexpr std::uint32_t ASK_SEND = 1;  // we ask the peer for its window
constexpr std::uint32_t ASK_TELL = 2;  // we tell the peer our window
constexpr std::uint32_t THRESH_MIN = 2;
constexpr std::uint32_t PROBE_INIT = 7000;
constexpr std::uint32_t PROBE_LIMIT = 120000;
// Caps the pool of spare payload buffers, so a burst of traffic does not hold its memory for good.
constexpr std::size_t SPARE_LIMIT = 1024;

// Sequence numbers and clocks wrap: compare them by their signed distance.
std::int32_t Diff(std::uint32_t later, std::uint32_t earlier) { return std::int32_t(later - earlier); }

void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
}
// Byte-wise shifts fix the wire order whatever the host's endianness, and need no alignment of p.
void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}
std::uint16_t Get16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t Get32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

Kcp::Kcp(std::uint32_t conv, std::uint32_t user) : conv_(conv), user_(user) { buffer_.reserve(mtu_); }

void Kcp::WndSize(int sndwnd, int rcvwnd) {
  if (sndwnd > 0) snd_wnd_ = std::uint32_t(sndwnd);
  // WndSize(32, 32) thus gives a send window of 32 but a receive window of 128.
  if (rcvwnd > 0) rcv_wnd_ = std::max(std::uint32_t(rcvwnd), WND_RCV);
}

void Kcp::NoDelay(int nodelay, int interval, int resend, int nc) {
  if (nodelay >= 0) {
    nodelay_ = std::uint32_t(nodelay);
    // The new floor counts from the next round-trip sample; rx_rto_ is not recomputed here.
    rx_minrto_ = nodelay ? RTO_NDL : RTO_MIN;
  }
  if (interval >= 0) interval_ = std::uint32_t(std::clamp(interval, 10, 5000));
  if (resend >= 0) fastresend_ = std::uint32_t(resend);
  if (nc >= 0) nocwnd_ = nc != 0;
}

bool Kcp::SetMtu(int mtu) {
  if (mtu < 50) return false;
  mtu_ = std::uint32_t(mtu);
  // Only later Send calls cut by the new size; fragments already queued keep theirs.
  mss_ = mtu_ - OVERHEAD;
  buffer_.reserve(mtu_);
  return true;
}

Kcp::Segment Kcp::NewSegment(std::span<const std::uint8_t> payload) {
  Segment seg;
  if (!spare_.empty()) {
    seg.data = std::move(spare_.back());
    spare_.pop_back();
  }
  // assign reuses the spare buffer's capacity, which saves an allocation for most payloads of
  // similar size.
  seg.data.assign(payload.begin(), payload.end());
  return seg;
}

// Takes the payload buffer away, so the caller must drop the segment afterwards or read what it
// needs first.
void Kcp::Recycle(Segment& seg) {
  if (spare_.size() < SPARE_LIMIT && seg.data.capacity() > 0) {
    seg.data.clear();
    spare_.push_back(std::move(seg.data));
  }
}

int Kcp::Send(std::span<const std::uint8_t> message) {
  // With mss 1376, 3000 bytes make three fragments of 1376, 1376 and 248 bytes, numbered 2, 1, 0.
  // An empty message still makes one segment.
  std::size_t count = message.size() <= mss_ ? 1 : (message.size() + mss_ - 1) / mss_;
  if (count >= WND_RCV) return SEND_TOO_MANY_FRAGMENTS;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t size = std::min<std::size_t>(message.size(), mss_);
    Segment seg = NewSegment(message.first(size));
    seg.frg = std::uint8_t(count - i - 1);
    snd_queue_.push_back(std::move(seg));
    message = message.subspan(size);
  }
  return SEND_OK;
}

int Kcp::PeekSize() const {
  if (rcv_queue_.empty()) return -1;
  const Segment& first = rcv_queue_.front();
  if (first.frg == 0) return int(first.data.size());
  // The front segment starts a message and its frg counts those that follow: frg 2 needs three
  // queued segments.
  if (rcv_queue_.size() < std::size_t(first.frg) + 1) return -1;
  std::size_t length = 0;
  for (const Segment& seg : rcv_queue_) {
    length += seg.data.size();
    if (seg.frg == 0) break;
  }
  return int(length);
}

int Kcp::Recv(std::span<std::uint8_t> buffer) {
  int peek = PeekSize();
  if (peek < 0) return -1;
  if (std::size_t(peek) > buffer.size()) return -3;
  // Noted before the queue shrinks, since afterwards it can't be told that the window had been
  // closed.
  bool recover = rcv_queue_.size() >= rcv_wnd_;
  std::size_t length = 0;
  while (!rcv_queue_.empty()) {
    Segment& seg = rcv_queue_.front();
    if (!seg.data.empty()) std::memcpy(buffer.data() + length, seg.data.data(), seg.data.size());
    length += seg.data.size();
    // Copied out because pop_front destroys the segment that seg refers to.
    std::uint8_t frg = seg.frg;
    Recycle(seg);
    rcv_queue_.pop_front();
    if (frg == 0) break;
  }
  // Room in the queue may admit segments that were in order but had to wait in rcv_buf_.
  MoveReady();
  // The queue was full, so the peer saw a closed window: tell it the window opened.
  if (recover && rcv_queue_.size() < rcv_wnd_) probe_ |= ASK_TELL;
  return int(length);
}

std::uint16_t Kcp::WndUnused() const {
  std::size_t queued = rcv_queue_.size();
  // The wire field has 16 bits, so a larger free window is reported as 65535.
  return queued < rcv_wnd_ ? std::uint16_t(std::min<std::size_t>(rcv_wnd_ - queued, 0xFFFF)) : 0;
}

void Kcp::UpdateAck(std::int32_t rtt) {
  std::int64_t srtt = rx_srtt_, rttval = rx_rttval_;
  // Zero stands for no sample yet, which is why later averages are kept at 1 or more. With
  // interval 100, a first sample of 100 gives srtt 100, rttval 50 and a time-out of 300; a second
  // of 60 gives 95, 47 and 283.
  if (srtt == 0) {
    srtt = rtt;
    rttval = rtt / 2;
  } else {
    std::int64_t delta = rtt > srtt ? rtt - srtt : srtt - rtt;
    rttval = (3 * rttval + delta) / 4;
    srtt = std::max<std::int64_t>((7 * srtt + rtt) / 8, 1);
  }
  rx_srtt_ = std::int32_t(srtt);
  rx_rttval_ = std::int32_t(rttval);
  std::int64_t rto = srtt + std::max<std::int64_t>(interval_, 4 * rttval);
  rx_rto_ = std::uint32_t(std::clamp<std::int64_t>(rto, rx_minrto_, RTO_MAX));
}

// snd_una_ is the oldest unacknowledged number, or the next to be sent when nothing is in flight.
// Must follow each removal from snd_buf_, as the window and range checks rely on it.
void Kcp::ShrinkBuf() { snd_una_ = snd_buf_.empty() ? snd_nxt_ : snd_buf_.front().sn; }

void Kcp::ParseAck(std::uint32_t sn) {
  if (Diff(sn, snd_una_) < 0 || Diff(sn, snd_nxt_) >= 0) return;
  for (auto it = snd_buf_.begin(); it != snd_buf_.end(); ++it) {
    if (it->sn == sn) {
      Recycle(*it);
      snd_buf_.erase(it);
      break;
    }
    // snd_buf_ is ordered by sn, so once past the number it has already been removed.
    if (Diff(sn, it->sn) < 0) break;
  }
}

void Kcp::ParseUna(std::uint32_t una) {
  // una is the next number the peer expects: una 5 drops 3 and 4 but keeps 5.
  while (!snd_buf_.empty() && Diff(una, snd_buf_.front().sn) > 0) {
    Recycle(snd_buf_.front());
    snd_buf_.pop_front();
  }
}

void Kcp::ParseFastAck() {
  // Every acknowledgement of a later segment counts as one skip of an earlier one still
  // unacknowledged, also when several share a datagram.
  std::erase_if(acked_, [this](std::uint32_t sn) { return Diff(sn, snd_una_) < 0 || Diff(sn, snd_nxt_) >= 0; });
  if (acked_.empty()) return;
  // The filter above leaves only numbers within the sent range, so the wrapping comparison gives
  // std::sort a consistent order.
  std::sort(acked_.begin(), acked_.end(), [](std::uint32_t a, std::uint32_t b) { return Diff(a, b) < 0; });
  std::size_t later = acked_.size(), next = 0;  // acknowledgements after the segment at hand
  // With 3 and 5 unacknowledged and 4 and 6 just acknowledged, segment 3 counts two skips and
  // segment 5 one.
  for (Segment& seg : snd_buf_) {
    while (next < acked_.size() && Diff(acked_[next], seg.sn) <= 0) {
      ++next;
      --later;
    }
    if (later == 0) break;
    seg.fastack += std::uint32_t(later);
    if (fastresend_ > 0 && seg.fastack >= fastresend_ && (seg.xmit <= fastlimit_ || fastlimit_ == 0)) sendNow_ = true;
  }
}

void Kcp::ParseData(Segment seg) {
  std::uint32_t sn = seg.sn;
  if (Diff(sn, rcv_nxt_ + rcv_wnd_) >= 0 || Diff(sn, rcv_nxt_) < 0) {
    Recycle(seg);
    return;
  }
  auto at = rcv_buf_.end();
  // Searching from the back ends at once for segments that arrive in order.
  while (at != rcv_buf_.begin()) {
    auto before = std::prev(at);
    if (before->sn == sn) {  // a duplicate
      Recycle(seg);
      return;
    }
    if (Diff(sn, before->sn) > 0) break;
    at = before;
  }
  rcv_buf_.insert(at, std::move(seg));
  MoveReady();
}

void Kcp::MoveReady() {
  // With rcv_nxt_ 7 and segments 7, 8 and 10 buffered, 7 and 8 move and rcv_nxt_ stops at 9. A
  // full queue also stops it, so una never covers a segment still in rcv_buf_.
  while (!rcv_buf_.empty() && rcv_buf_.front().sn == rcv_nxt_ && rcv_queue_.size() < rcv_wnd_) {
    rcv_queue_.push_back(std::move(rcv_buf_.front()));
    rcv_buf_.pop_front();
    ++rcv_nxt_;
  }
}

int Kcp::Input(std::span<const std::uint8_t> datagram) {
  if (datagram.size() < std::size_t(OVERHEAD)) return -1;
  std::uint32_t prev_una = snd_una_;
  acked_.clear();
  int result = 0;
  while (datagram.size() >= std::size_t(OVERHEAD)) {
    const std::uint8_t* p = datagram.data();
    std::uint32_t conv = Get32(p);
    std::uint8_t cmd = p[4];
    std::uint8_t frg = p[5];
    std::uint16_t wnd = Get16(p + 6);
    std::uint32_t ts = Get32(p + 8);
    std::uint32_t sn = Get32(p + 12);
    std::uint32_t una = Get32(p + 16);
    std::uint32_t len = Get32(p + 20);
    datagram = datagram.subspan(OVERHEAD);
    if (conv != conv_) {
      result = -1;
      break;
    }
    // len comes from the peer and must be checked before any subspan uses it.
    if (datagram.size() < len) {
      result = -2;
      break;
    }
    if (cmd != CMD_PUSH && cmd != CMD_ACK && cmd != CMD_WASK && cmd != CMD_WINS) {
      result = -3;
      break;
    }
    // Forged or stale beyond repair, and ignored whole: a segment that acknowledges more than was
    // sent (taking it would drop data in flight unsent), or a push of more fragments than the
    // receive queue holds (its message could never be read, and nothing after it).
    if (Diff(una, snd_nxt_) > 0 || (cmd == CMD_PUSH && frg >= rcv_wnd_)) {
      datagram = datagram.subspan(len);
      continue;
    }
    rmt_wnd_ = wnd;
    // Every command carries una and wnd, so pushes and probes acknowledge data too.
    ParseUna(una);
    ShrinkBuf();
    if (cmd == CMD_ACK) {
      // A time stamp from the future, or older than the longest time-out, is no round trip.
      std::int32_t rtt = Diff(current_, ts);
      if (rtt >= 0 && rtt <= std::int32_t(RTO_MAX)) UpdateAck(rtt);
      ParseAck(sn);
      ShrinkBuf();
      acked_.push_back(sn);
    } else if (cmd == CMD_PUSH) {
      // A segment already delivered is acknowledged again, as the first acknowledgement may have
      // been lost. One beyond the window is not, so the peer keeps it and resends.
      if (Diff(sn, rcv_nxt_ + rcv_wnd_) < 0) {
        // Acknowledged with the next flush, as all are: one datagram then carries the
        // acknowledgements of everything that arrived in between.
        acklist_.emplace_back(sn, ts);
        if (Diff(sn, rcv_nxt_) >= 0) {
          Segment seg = NewSegment(datagram.first(len));
          seg.cmd = cmd;
          seg.frg = frg;
          seg.wnd = wnd;
          seg.ts = ts;
          seg.sn = sn;
          seg.una = una;
          ParseData(std::move(seg));
        }
      }
    } else if (cmd == CMD_WASK) {
      probe_ |= ASK_TELL;
    }
    datagram = datagram.subspan(len);
  }
  // Runs after the whole datagram is parsed, so segments it acknowledges further on are not
  // counted as skipped.
  if (!acked_.empty()) ParseFastAck();

  // Without a congestion window (no-delay mode nc = 1) cwnd is not consulted; it still grows.
  if (Diff(snd_una_, prev_una) > 0 && cwnd_ < rmt_wnd_) {
    std::uint32_t mss = mss_;
    // Below ssthresh_ the window grows by one segment per datagram that advances snd_una_, however
    // many segments that datagram acknowledges.
    if (cwnd_ < ssthresh_) {
      ++cwnd_;
      incr_ += mss;
    } else {
      if (incr_ < mss) incr_ = mss;
      // Above it growth slows: with mss 1376 and incr_ 13760 this adds 137 + 86 = 223 bytes.
      incr_ += (mss * mss) / incr_ + mss / 16;
      if ((cwnd_ + 1) * mss <= incr_) cwnd_ = (incr_ + mss - 1) / std::max<std::uint32_t>(mss, 1);
    }
    if (cwnd_ > rmt_wnd_) {
      cwnd_ = rmt_wnd_;
      incr_ = rmt_wnd_ * mss;
    }
  }
  if (sendNow_) {
    sendNow_ = false;
    Flush();
  }
  return result;
}

void Kcp::Emit() {
  if (buffer_.empty()) return;
  // The callback sees buffer_ itself, which is cleared right after, so it must use or copy the
  // bytes before returning.
  if (output_) output_(buffer_);
  buffer_.clear();
}

void Kcp::Write(const Segment& seg, std::span<const std::uint8_t> payload) {
  // At mtu 1400 a full payload of 1376 fills a datagram alone, while 58 bare acknowledgements
  // share one.
  if (buffer_.size() + OVERHEAD + payload.size() > mtu_) Emit();
  std::size_t at = buffer_.size();
  buffer_.resize(at + OVERHEAD);
  // Taken after resize, which may move the buffer.
  std::uint8_t* p = buffer_.data() + at;
  Put32(p, conv_);
  p[4] = seg.cmd;
  p[5] = seg.frg;
  Put16(p + 6, seg.wnd);
  Put32(p + 8, seg.ts);
  Put32(p + 12, seg.sn);
  Put32(p + 16, seg.una);
  Put32(p + 20, std::uint32_t(payload.size()));
  buffer_.insert(buffer_.end(), payload.begin(), payload.end());
}

void Kcp::Flush() {
  if (!updated_) return;

  Segment head;  // acknowledgements and probes carry no payload
  head.cmd = CMD_ACK;
  head.wnd = WndUnused();
  head.una = rcv_nxt_;
  for (auto [sn, ts] : acklist_) {
    head.sn = sn;
    head.ts = ts;
    Write(head, {});
  }
  acklist_.clear();
  head.sn = head.ts = 0;

  // A closed remote window is probed, less and less often, until it opens.
  if (rmt_wnd_ == 0) {
    // The first flush that sees the window closed only starts the timer. A probe follows after
    // 7000 ms, the next after 10500, then 15750, up to 120000 apart.
    if (probe_wait_ == 0) {
      probe_wait_ = PROBE_INIT;
      ts_probe_ = current_ + probe_wait_;
    } else if (Diff(current_, ts_probe_) >= 0) {
      probe_wait_ = std::max(probe_wait_, PROBE_INIT);
      probe_wait_ = std::min(probe_wait_ + probe_wait_ / 2, PROBE_LIMIT);
      ts_probe_ = current_ + probe_wait_;
      probe_ |= ASK_SEND;
    }
  } else {
    ts_probe_ = 0;
    probe_wait_ = 0;
  }
  if (probe_ & ASK_SEND) {
    head.cmd = CMD_WASK;
    Write(head, {});
  }
  if (probe_ & ASK_TELL) {
    head.cmd = CMD_WINS;
    Write(head, {});
  }
  probe_ = 0;

  // This local limit bounds the segments in flight: windows of 32 and 128 with cwnd_ 4 allow four.
  std::uint32_t cwnd = std::min(snd_wnd_, rmt_wnd_);
  if (!nocwnd_) cwnd = std::min(cwnd_, cwnd);
  while (!snd_queue_.empty() && Diff(snd_nxt_, snd_una_ + cwnd) < 0) {
    Segment seg = std::move(snd_queue_.front());
    snd_queue_.pop_front();
    seg.cmd = CMD_PUSH;
    seg.ts = current_;
    seg.sn = snd_nxt_++;
    seg.resendts = current_;
    seg.rto = rx_rto_;
    seg.fastack = 0;
    // Zero marks a segment never sent, which the loop below sends in this same flush.
    seg.xmit = 0;
    snd_buf_.push_back(std::move(seg));
  }

  std::uint32_t resent = fastresend_ > 0 ? fastresend_ : 0xFFFFFFFFu;
  // Outside no-delay mode the first time-out gets an eighth more: 200 becomes 225.
  std::uint32_t rtomin = nodelay_ == 0 ? rx_rto_ >> 3 : 0;
  bool change = false, lost = false;
  for (Segment& seg : snd_buf_) {
    bool due = false;
    if (seg.xmit == 0) {
      due = true;
      seg.xmit = 1;
      seg.rto = rx_rto_;
      seg.resendts = current_ + seg.rto + rtomin;
    } else if (Diff(current_, seg.resendts) >= 0) {
      due = true;
      ++seg.xmit;
      // With rx_rto_ at 200, successive time-outs run 400, 800 in normal mode, 300, 450 with
      // nodelay 1, and 300, 400 with nodelay 2.
      if (nodelay_ == 0)
        seg.rto += std::max(seg.rto, rx_rto_);
      else
        seg.rto += (nodelay_ < 2 ? seg.rto : rx_rto_) / 2;
      seg.resendts = current_ + seg.rto;
      lost = true;
    } else if (seg.fastack >= resent && (seg.xmit <= fastlimit_ || fastlimit_ == 0)) {
      // Past fastlimit_ transmissions a segment is resent by time-out alone.
      due = true;
      ++seg.xmit;
      seg.fastack = 0;
      seg.resendts = current_ + seg.rto;
      change = true;
    }
    if (due) {
      // Stamped anew on each transmission, because the peer's acknowledgement returns ts as the
      // round-trip sample.
      seg.ts = current_;
      seg.wnd = head.wnd;
      seg.una = rcv_nxt_;
      Write(seg, seg.data);
    }
  }
  Emit();

  // Skipped segments show that later ones still arrive, so the window shrinks mildly: 20 in flight
  // with resent 2 give ssthresh_ 10 and cwnd_ 12.
  if (change) {
    std::uint32_t inflight = snd_nxt_ - snd_una_;
    ssthresh_ = std::max(inflight / 2, THRESH_MIN);
    cwnd_ = ssthresh_ + resent;
    incr_ = cwnd_ * mss_;
  }
  // Comes second so that a time-out overrides the milder cut and restarts from one segment.
  if (lost) {
    ssthresh_ = std::max(cwnd / 2, THRESH_MIN);
    cwnd_ = 1;
    incr_ = mss_;
  }
  // cwnd_ starts at 0, so with the congestion window in use the first flush sends no data and only
  // opens it to 1.
  if (cwnd_ < 1) {
    cwnd_ = 1;
    incr_ = mss_;
  }
}

void Kcp::Update(std::uint32_t current) {
  current_ = current;
  if (!updated_) {
    updated_ = true;
    ts_flush_ = current_;
  }
  std::int32_t slap = Diff(current_, ts_flush_);
  if (slap >= 10000 || slap < -10000) {  // the clock jumped: start the period afresh
    ts_flush_ = current_;
    slap = 0;
  }
  if (slap >= 0) {
    ts_flush_ += interval_;
    // With interval 100 and a flush due at 1000, a call at 1030 sets the next for 1100, keeping
    // the beat; a call at 1250 has missed that and sets 1350.
    if (Diff(current_, ts_flush_) >= 0) ts_flush_ = current_ + interval_;
    Flush();
  }
}

}  // namespace Networks
