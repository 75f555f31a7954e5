// The KCP protocol on its own: the segment format on the wire, the fragment limit, and delivery
// over a simulated network that loses, reorders and duplicates datagrams.
#include "net/transport/kcp/Kcp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <random>
#include <vector>

namespace {

using Networks::Kcp;
using Bytes = std::vector<std::uint8_t>;

struct Head {
  std::uint32_t conv, ts, sn, una, len;
  std::uint8_t cmd, frg;
  std::uint16_t wnd;
};

std::uint32_t Le32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }

// The segments of one datagram.
std::vector<Head> Segments(const Bytes& datagram) {
  std::vector<Head> heads;
  for (std::size_t at = 0; at + 24 <= datagram.size();) {
    const std::uint8_t* p = datagram.data() + at;
    Head h{Le32(p), Le32(p + 8), Le32(p + 12), Le32(p + 16), Le32(p + 20), p[4], p[5], std::uint16_t(p[6] | p[7] << 8)};
    heads.push_back(h);
    at += 24 + h.len;
  }
  return heads;
}

Bytes Segment(std::uint32_t conv, std::uint8_t cmd, std::uint32_t sn, const Bytes& data, std::uint8_t frg = 0) {
  Bytes out(24 + data.size());
  std::copy(data.begin(), data.end(), out.begin() + 24);
  auto put = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = std::uint8_t(v >> (8 * i));
  };
  put(0, conv);
  out[4] = cmd;
  out[5] = frg;
  out[6] = 128;
  put(12, sn);
  put(20, std::uint32_t(data.size()));
  return out;
}

// Any segment, every field chosen (a forger's).
Bytes Encode(const Head& h, const Bytes& data = {}) {
  Bytes out = Segment(h.conv, h.cmd, h.sn, data, h.frg);
  auto put = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = std::uint8_t(v >> (8 * i));
  };
  out[6] = std::uint8_t(h.wnd);
  out[7] = std::uint8_t(h.wnd >> 8);
  put(8, h.ts);
  put(16, h.una);
  return out;
}

Kcp Configured(std::vector<Bytes>& sent) {
  Kcp kcp(123123, 1);
  kcp.WndSize(64, 64);
  kcp.NoDelay(1, 10, 2, 1);
  kcp.SetMtu(512);
  kcp.SetOutput([&sent](std::span<const std::uint8_t> d) { sent.emplace_back(d.begin(), d.end()); });
  return kcp;
}

TEST(KcpTest, WritesTheStandardSegmentHead) {
  std::vector<Bytes> sent;
  Kcp kcp = Configured(sent);
  Bytes message(1000, 0xAB);  // 3 fragments of at most 488 bytes
  ASSERT_EQ(kcp.Send(message), Kcp::SEND_OK);
  kcp.Flush();
  EXPECT_TRUE(sent.empty()) << "nothing goes out before the first update";
  kcp.Update(16);
  std::vector<Head> heads;
  for (const Bytes& d : sent) {
    EXPECT_LE(d.size(), 512u);
    for (const Head& h : Segments(d)) heads.push_back(h);
  }
  ASSERT_EQ(heads.size(), 3u);
  for (std::uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(heads[i].conv, 123123u);
    EXPECT_EQ(heads[i].cmd, Kcp::CMD_PUSH);
    EXPECT_EQ(heads[i].frg, 2 - i);
    EXPECT_EQ(heads[i].sn, i);
    EXPECT_EQ(heads[i].ts, 16u);
    EXPECT_EQ(heads[i].una, 0u);
    EXPECT_EQ(heads[i].wnd, Kcp::WND_RCV) << "a receive window of 64 is raised to 128";
  }
  EXPECT_EQ(heads[0].len + heads[1].len + heads[2].len, 1000u);
  EXPECT_EQ(heads[0].len, 488u);
}

TEST(KcpTest, RefusesMessagesOfAReceiveWindowOfFragments) {
  std::vector<Bytes> sent;
  Kcp kcp = Configured(sent);
  const std::size_t mss = 512 - 24;
  struct Case {
    std::size_t size;
    int result;
  } cases[] = {{0, Kcp::SEND_OK}, {60 * 1024, Kcp::SEND_OK}, {127 * mss, Kcp::SEND_OK},
               {127 * mss + 1, Kcp::SEND_TOO_MANY_FRAGMENTS}, {1 << 20, Kcp::SEND_TOO_MANY_FRAGMENTS}};
  for (const Case& c : cases) EXPECT_EQ(kcp.Send(Bytes(c.size, 1)), c.result) << c.size << " bytes";
}

TEST(KcpTest, InputTakesOnlyWholeSegmentsOfItsConversation) {
  std::vector<Bytes> sent;
  Kcp kcp = Configured(sent);
  Bytes one = Segment(123123, Kcp::CMD_PUSH, 0, {1, 2, 3});
  EXPECT_EQ(kcp.Input(Segment(999, Kcp::CMD_PUSH, 0, {9})), -1);
  Bytes cut = Segment(123123, Kcp::CMD_PUSH, 1, {4, 5, 6});
  cut.pop_back();
  Bytes joined = one;
  joined.insert(joined.end(), cut.begin(), cut.end());
  EXPECT_EQ(kcp.Input(joined), -2) << "the whole first segment is kept, the cut second is not";
  Bytes unknown = Segment(123123, 99, 1, {});
  EXPECT_EQ(kcp.Input(unknown), -3);
  EXPECT_EQ(kcp.Input(Bytes(10, 0)), -1);

  Bytes out(16);
  ASSERT_EQ(kcp.PeekSize(), 3);
  Bytes small(2);
  EXPECT_EQ(kcp.Recv(small), -3) << "a buffer too small leaves the message queued";
  ASSERT_EQ(kcp.Recv(out), 3);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 3), (Bytes{1, 2, 3}));
  EXPECT_EQ(kcp.Recv(out), -1);
}

TEST(KcpTest, AFragmentedMessageIsReadOnlyWhenWhole) {
  std::vector<Bytes> sent;
  Kcp kcp = Configured(sent);
  kcp.Input(Segment(123123, Kcp::CMD_PUSH, 0, {1}, 2));
  kcp.Input(Segment(123123, Kcp::CMD_PUSH, 2, {3}, 0));
  EXPECT_EQ(kcp.PeekSize(), -1) << "fragment 1 is missing";
  kcp.Input(Segment(123123, Kcp::CMD_PUSH, 1, {2}, 1));
  kcp.Input(Segment(123123, Kcp::CMD_PUSH, 1, {2}, 1));  // a duplicate changes nothing
  Bytes out(8);
  ASSERT_EQ(kcp.Recv(out), 3);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 3), (Bytes{1, 2, 3}));
  EXPECT_EQ(kcp.PeekSize(), -1);
}

Bytes Numbered(std::uint32_t index, std::size_t size) {
  Bytes b(std::max<std::size_t>(size, 4));
  std::memcpy(b.data(), &index, 4);
  for (std::size_t i = 4; i < b.size(); ++i) b[i] = std::uint8_t(index * 31 + i);
  return b;
}

// Whether a datagram holds a segment of this command and number.
bool Holds(const Bytes& datagram, std::uint8_t cmd, std::uint32_t sn) {
  for (const Head& h : Segments(datagram))
    if (h.cmd == cmd && h.sn == sn) return true;
  return false;
}

// Acknowledgements wait for the flush, out of order or not, so one datagram carries them all; a
// fast resend that an input makes due leaves at once.
TEST(KcpTest, OnlyAFastResendLeavesAtOnce) {
  std::vector<Bytes> fromA, fromB;
  Kcp a = Configured(fromA), b = Configured(fromB);
  a.Update(0);
  b.Update(0);
  for (std::uint32_t i = 0; i < 4; ++i) {  // one datagram each
    a.Send(Numbered(i, 8));
    a.Flush();
  }
  ASSERT_EQ(fromA.size(), 4u);
  b.Input(fromA[0]);
  // Segment 1 is lost: 2 and 3 come out of order.
  b.Input(fromA[2]);
  b.Input(fromA[3]);
  EXPECT_TRUE(fromB.empty()) << "acknowledgements wait for the flush";
  b.Flush();
  ASSERT_EQ(fromB.size(), 1u);
  for (std::uint32_t sn : {0u, 2u, 3u}) EXPECT_TRUE(Holds(fromB[0], Kcp::CMD_ACK, sn)) << sn;
  // Its two acknowledgements after segment 1 make the fast resend of 1 due: it leaves at once.
  fromA.clear();
  a.Input(fromB[0]);
  ASSERT_EQ(fromA.size(), 1u);
  EXPECT_TRUE(Holds(fromA[0], Kcp::CMD_PUSH, 1));
  EXPECT_FALSE(Holds(fromA[0], Kcp::CMD_PUSH, 2));
}

// Milliseconds from sending a segment that is lost to its resend (at most 100), after 8 round
// trips of 1 ms and then whatever forge feeds the sender.
std::uint32_t ResendDelay(const std::function<void(Kcp& sender, std::uint32_t clock)>& forge) {
  std::vector<Bytes> fromA, fromB;
  Kcp a = Configured(fromA), b = Configured(fromB);
  std::uint32_t clock = 0;
  a.Update(clock);
  b.Update(clock);
  for (std::uint32_t i = 0; i < 8; ++i, clock += 2) {  // round trips of 1 ms
    a.Send(Numbered(i, 8));
    a.Flush();
    for (const Bytes& d : fromA) b.Input(d);
    fromA.clear();
    b.Update(clock + 1);
    b.Flush();
    a.Update(clock + 1);
    for (const Bytes& d : fromB) a.Input(d);
    fromB.clear();
  }
  forge(a, clock);
  a.Send(Numbered(8, 8));
  a.Flush();
  fromA.clear();  // lost, and no acknowledgement will come
  const std::uint32_t sent = clock;
  while (fromA.empty() && clock < sent + 100) a.Update(++clock);
  if (fromA.empty() || !Holds(fromA[0], Kcp::CMD_PUSH, 8)) return 100;
  return clock - sent;
}

TEST(KcpTest, ALostSegmentGoesAgainOneIntervalAfterItsRoundTrip) {
  // Its time-out is the 1 ms round trip plus the 10 ms interval; it goes at the first flush after
  // that, flushes being 10 ms apart.
  std::uint32_t delay = ResendDelay([](Kcp&, std::uint32_t) {});
  EXPECT_GE(delay, 11u);
  EXPECT_LE(delay, 21u);
}

TEST(KcpTest, AnAcknowledgementFromTheFutureOrTooOldIsNoRoundTrip) {
  const std::uint32_t ages[] = {0x7FFFFFF0u, 61000, std::uint32_t(-5000)};  // ~2^31 ms old, past the longest time-out, ahead
  for (std::uint32_t age : ages) {
    std::uint32_t delay = ResendDelay([age](Kcp& sender, std::uint32_t clock) {
      sender.Input(Encode({123123, clock - age, 999, 0, 0, Kcp::CMD_ACK, 0, 128}));
    });
    EXPECT_GE(delay, 11u) << age;
    EXPECT_LE(delay, 21u) << "an acknowledgement " << age << " ms old pinned the time-out";
  }
}

TEST(KcpTest, ASegmentAcknowledgingWhatWasNeverSentIsIgnored) {
  std::vector<Bytes> sent;
  Kcp a = Configured(sent);
  a.Update(0);
  a.Send(Numbered(0, 8));
  a.Send(Numbered(1, 8));
  a.Flush();
  sent.clear();  // both lost
  EXPECT_EQ(a.Input(Encode({123123, 0, 0, 1000, 0, Kcp::CMD_ACK, 0, 128})), 0);
  EXPECT_EQ(a.Input(Encode({123123, 0, 5, 3, 0, Kcp::CMD_PUSH, 0, 128}, {1})), 0);  // una 3: one beyond
  std::uint32_t clock = 0;
  while (sent.empty() && clock < 1000) a.Update(clock += 10);
  ASSERT_EQ(sent.size(), 1u) << "the data in flight is resent";
  EXPECT_TRUE(Holds(sent[0], Kcp::CMD_PUSH, 0) && Holds(sent[0], Kcp::CMD_PUSH, 1));
  EXPECT_FALSE(Holds(sent[0], Kcp::CMD_ACK, 5)) << "nor is the push that came with the forged una taken";

  a.Input(Encode({123123, 0, 0, 1, 0, Kcp::CMD_ACK, 0, 128}));  // what was sent is still acknowledged
  sent.clear();
  while (sent.empty() && clock < 5000) a.Update(clock += 10);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(Holds(sent[0], Kcp::CMD_PUSH, 0));
  EXPECT_TRUE(Holds(sent[0], Kcp::CMD_PUSH, 1));
}

TEST(KcpTest, APushOfAReceiveWindowOfFragmentsOrMoreIsIgnored) {
  std::vector<Bytes> sent;
  Kcp kcp = Configured(sent);
  kcp.Update(0);
  EXPECT_EQ(kcp.Input(Segment(123123, Kcp::CMD_PUSH, 0, {9}, 200)), 0);
  EXPECT_EQ(kcp.Input(Segment(123123, Kcp::CMD_PUSH, 0, {9}, 128)), 0);
  kcp.Flush();
  EXPECT_TRUE(sent.empty()) << "nor acknowledged";
  kcp.Input(Segment(123123, Kcp::CMD_PUSH, 0, {1, 2, 3}));
  Bytes out(8);
  ASSERT_EQ(kcp.Recv(out), 3) << "the stream is not wedged";
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 3), (Bytes{1, 2, 3}));
  // 128 fragments still fit the queue: the first of them is taken and acknowledged.
  kcp.Input(Segment(123123, Kcp::CMD_PUSH, 1, {4}, 127));
  kcp.Flush();
  ASSERT_FALSE(sent.empty());
  EXPECT_TRUE(Holds(sent.back(), Kcp::CMD_ACK, 1));
  EXPECT_EQ(kcp.PeekSize(), -1);
}

// Two instances over a simulated network with a 20 ms clock step between flushes.
class Network {
 public:
  Network(double drop, double reorder, double duplicate, unsigned seed)
      : drop_(drop), reorder_(reorder), duplicate_(duplicate), random_(seed) {}

  void Connect(Kcp& a, Kcp& b) {
    a.SetOutput([this](std::span<const std::uint8_t> d) { Carry(toB_, d); });
    b.SetOutput([this](std::span<const std::uint8_t> d) { Carry(toA_, d); });
  }
  void Deliver(Kcp& a, Kcp& b) {
    for (auto& d : Take(toA_)) a.Input(d);
    for (auto& d : Take(toB_)) b.Input(d);
  }

 private:
  void Carry(std::deque<Bytes>& queue, std::span<const std::uint8_t> d) {
    std::uniform_real_distribution<double> chance(0, 1);
    if (chance(random_) < drop_) return;
    Bytes datagram(d.begin(), d.end());
    if (chance(random_) < duplicate_) queue.push_back(datagram);
    if (!queue.empty() && chance(random_) < reorder_)
      queue.insert(queue.end() - 1, std::move(datagram));
    else
      queue.push_back(std::move(datagram));
  }
  static std::deque<Bytes> Take(std::deque<Bytes>& queue) {
    std::deque<Bytes> taken;
    taken.swap(queue);
    return taken;
  }

  double drop_, reorder_, duplicate_;
  std::mt19937 random_;
  std::deque<Bytes> toA_, toB_;
};

TEST(KcpTest, DeliversEveryMessageOnceAndInOrderOverALossyNetwork) {
  struct Case {
    double drop, reorder, duplicate;
  } cases[] = {{0, 0, 0}, {0.05, 0.05, 0.02}, {0.2, 0.1, 0.05}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drop " << c.drop);
    std::vector<Bytes> unused;
    Kcp a = Configured(unused), b = Configured(unused);
    Network net(c.drop, c.reorder, c.duplicate, 7);
    net.Connect(a, b);
    std::mt19937 sizes(3);
    const std::uint32_t count = 1500;
    std::vector<Bytes> expected;
    for (std::uint32_t i = 0; i < count; ++i) {
      expected.push_back(Numbered(i, i % 100 == 0 ? 20000 : sizes() % 1200));
      ASSERT_EQ(a.Send(expected.back()), Kcp::SEND_OK);
    }
    std::uint32_t received = 0;
    Bytes buffer(70000);
    for (std::uint32_t clock = 0; received < count && clock < 600000; clock += 20) {
      a.Update(clock);
      b.Update(clock);
      net.Deliver(a, b);
      for (int n; (n = b.Recv(buffer)) >= 0; ++received) {
        ASSERT_LT(received, count);
        ASSERT_EQ(Bytes(buffer.begin(), buffer.begin() + n), expected[received]) << "message " << received;
      }
    }
    EXPECT_EQ(received, count);
  }
}

TEST(KcpTest, AReceiverThatStopsReadingStopsTheSenderUntilItReadsAgain) {
  std::vector<Bytes> unused;
  Kcp a = Configured(unused), b = Configured(unused);
  Network net(0, 0, 0, 1);
  net.Connect(a, b);
  std::size_t datagrams = 0;
  a.SetOutput([&](std::span<const std::uint8_t> d) {
    ++datagrams;
    b.Input(d);
  });
  for (std::uint32_t i = 0; i < 400; ++i) a.Send(Numbered(i, 8));
  std::uint32_t clock = 0;
  for (int i = 0; i < 200; ++i, clock += 20) {
    a.Update(clock);
    b.Update(clock);
    net.Deliver(a, b);
  }
  // The receiver holds a window of 128 unread messages; the sender has nothing more on the way.
  std::size_t stalled = datagrams;
  for (int i = 0; i < 50; ++i, clock += 20) {
    a.Update(clock);
    b.Update(clock);
    net.Deliver(a, b);
  }
  EXPECT_LT(datagrams - stalled, 10u) << "only window probes go out while the window is closed";

  Bytes buffer(64);
  std::uint32_t received = 0;
  for (int i = 0; received < 400 && i < 20000; ++i, clock += 20) {
    for (int n; (n = b.Recv(buffer)) >= 0; ++received) ASSERT_EQ(Bytes(buffer.begin(), buffer.begin() + n), Numbered(received, 8));
    a.Update(clock);
    b.Update(clock);
    net.Deliver(a, b);
  }
  EXPECT_EQ(received, 400u);
}

}  // namespace
