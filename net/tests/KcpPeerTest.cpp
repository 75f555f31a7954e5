// Our KCP transport against an independent implementation: the Go KCP library packaged in
// Debian, as an echo peer, directly and through a relay that loses, reorders and duplicates.
#include "net/tests/support/ChildProcess.h"
#include "net/tests/support/ClientLink.h"
#include "net/tests/support/LossyRelay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <span>
#include <vector>

namespace {

using namespace NetTest;
using Networks::EndPoint;

#if defined(__SANITIZE_THREAD__)
constexpr std::uint32_t kPackages = 1500;  // the instrumented build is several times slower
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr std::uint32_t kPackages = 1500;
#else
constexpr std::uint32_t kPackages = 10000;
#endif
#else
constexpr std::uint32_t kPackages = 10000;
#endif

// Sizes from 1 byte to 60 KB, most of them small as game traffic is; both ends included.
std::vector<std::size_t> PackageSizes(std::uint32_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::size_t> sizes;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t pick = random() % 100;
    std::size_t size = pick < 90 ? 1 + random() % 1024 : pick < 99 ? 1024 + random() % 7168 : 8192 + random() % 53249;
    sizes.push_back(i == 0 ? 1 : i == 1 ? 60 * 1024 : size);
  }
  return sizes;
}

std::string Body(std::uint32_t index, std::size_t size) {
  std::string body(size, '\0');
  for (std::size_t i = 0; i < size; ++i) body[i] = char((index * 131 + i * 7) >> (i % 3));
  std::memcpy(body.data(), &index, std::min<std::size_t>(size, 4));
  return body;
}

class KcpPeer : public testing::Test {
 protected:
  void SetUp() override {
    peer = std::make_unique<ChildProcess>(std::vector<std::string>{FIGHTCORE_BINARY_DIR "/bin/kcp-peer", "echo"});
    auto line = peer->WaitForLine("listening ", 10000);
    ASSERT_TRUE(line) << "the Go KCP peer did not start";
    std::string address = line->substr(line->find(' ') + 1);
    std::size_t colon = address.rfind(':');
    echo = *EndPoint::Parse(address.substr(0, colon), std::stoi(address.substr(colon + 1)));
  }

  // Sends the packages (at most 256 unanswered at a time) and checks every echo in order.
  void Exchange(const EndPoint& server, std::uint32_t count = kPackages) {
    auto link = ClientLink::Kcp(server);
    link->transporter().start();
    std::vector<std::size_t> sizes = PackageSizes(count, 11);
    std::uint32_t sent = 0;
    std::size_t checked = 0, progress = 0;
    auto lastProgress = std::chrono::steady_clock::now();
    bool done = link->PumpUntil(
        [&] {
          if (checked != progress) {
            progress = checked;
            lastProgress = std::chrono::steady_clock::now();
          } else if (std::chrono::steady_clock::now() - lastProgress > std::chrono::seconds(10)) {
            return true;  // stalled
          }
          for (; checked < link->packages.size(); ++checked) {
            std::string expected = Body(std::uint32_t(checked), sizes[checked]);
            if (link->packages[checked] != expected) {
              ADD_FAILURE() << "package " << checked << " differs (" << link->packages[checked].size() << " bytes, "
                            << sizes[checked] << " sent)";
              return true;
            }
          }
          while (sent < count && sent - checked < 256) {
            link->SendPackage(Body(sent, sizes[sent]));
            ++sent;
          }
          return checked >= count;
        },
        120000);
    EXPECT_TRUE(done && checked == count) << checked << " of " << count << " packages came back";
    EXPECT_LE(link->packages.size(), count) << "a package came back twice";
  }

  std::unique_ptr<ChildProcess> peer;
  EndPoint echo;
};

TEST_F(KcpPeer, ExchangesPackagesWithTheGoLibrary) { Exchange(echo); }

TEST_F(KcpPeer, ExchangesPackagesThroughFivePercentLoss) {
  LossyRelay relay(echo, {0.05, 0.05, 0.02, 5});
  Exchange(relay.endPoint());
  EXPECT_GT(relay.dropped(), 0u);
}

TEST_F(KcpPeer, ExchangesPackagesThroughTwentyPercentLoss) {
  LossyRelay relay(echo, {0.20, 0.05, 0.02, 20});
  Exchange(relay.endPoint());
  EXPECT_GT(relay.dropped(), 0u);
}

// A forger on the path, who knows the conversation, the addresses and the ports: from the segments
// it sees either way it makes segments of one kind towards the client, one for every so many
// datagrams the server sends.
class Forger {
 public:
  enum Kind {
    kUnaBeyondWhatWasSent,   // an acknowledgement of all the client sent and far more
    kAncientTimeStamp,       // an acknowledgement echoing a time stamp almost 2^31 ms old
    kTooManyFragments,       // the server's next push, announced as fragment 200
  };
  explicit Forger(Kind kind) : kind_(kind) {}

  std::vector<std::vector<std::uint8_t>> See(std::span<const std::uint8_t> datagram, bool toServer) {
    for (std::size_t at = 0; at + 24 <= datagram.size();) {
      const std::uint8_t* p = datagram.data() + at;
      Head h{Le32(p), p[4], p[5], std::uint16_t(p[6] | p[7] << 8), Le32(p + 8), Le32(p + 12), Le32(p + 16)};
      at += 24 + Le32(p + 20);
      conv_ = h.conv;
      if (toServer && h.cmd == 81) {
        up_ = h;
        seenUp_ = true;
      } else if (!toServer) {
        downUna_ = h.una;
        downWnd_ = h.wnd;
        if (h.cmd == 81 && (!seenDown_ || std::int32_t(h.sn - down_.sn) > 0)) down_ = h;
        seenDown_ = seenDown_ || h.cmd == 81;
      }
    }
    // Acknowledgements from the peer bring the round trip back within a few datagrams, so the
    // time stamp is forged with each of them.
    const std::uint32_t every = kind_ == kAncientTimeStamp ? 1 : 20;
    if (toServer || ++downDatagrams_ % every != 0 || !seenUp_ || !seenDown_) return {};
    ++made;
    switch (kind_) {
      case kUnaBeyondWhatWasSent: return {Segment({conv_, 82, 0, downWnd_, up_.ts, up_.sn + 1000, up_.sn + 1000})};
      case kAncientTimeStamp: return {Segment({conv_, 82, 0, downWnd_, up_.ts - 0x7FFF0000u, up_.sn + 1000, downUna_})};
      case kTooManyFragments: return {Segment({conv_, 81, 200, downWnd_, down_.ts, down_.sn + 1, downUna_}, 4)};
    }
    return {};
  }

  std::atomic<int> made{0};

 private:
  struct Head {
    std::uint32_t conv;
    std::uint8_t cmd, frg;
    std::uint16_t wnd;
    std::uint32_t ts, sn, una;
  };
  static std::uint32_t Le32(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
  }
  static std::vector<std::uint8_t> Segment(const Head& h, std::uint32_t length = 0) {
    std::vector<std::uint8_t> out(24 + length, 0x5A);
    auto put = [&](std::size_t at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) out[at + i] = std::uint8_t(v >> (8 * i));
    };
    put(0, h.conv);
    out[4] = h.cmd;
    out[5] = h.frg;
    out[6] = std::uint8_t(h.wnd);
    out[7] = std::uint8_t(h.wnd >> 8);
    put(8, h.ts);
    put(12, h.sn);
    put(16, h.una);
    put(20, length);
    return out;
  }

  Kind kind_;
  std::uint32_t conv_ = 0, downUna_ = 0, downDatagrams_ = 0;
  std::uint16_t downWnd_ = 0;
  Head up_{}, down_{};
  bool seenUp_ = false, seenDown_ = false;
};

// The forged segments are ignored: nothing in flight is dropped unsent, the time-out keeps to the
// round trip (a loss of 20 % needs it), and the stream never wedges.
TEST_F(KcpPeer, ForgedSegmentsChangeNothingThroughTwentyPercentLoss) {
  for (Forger::Kind kind : {Forger::kUnaBeyondWhatWasSent, Forger::kAncientTimeStamp, Forger::kTooManyFragments}) {
    SCOPED_TRACE(testing::Message() << "forgery " << int(kind));
    Forger forger(kind);
    LossyRelay::Faults faults{0.20, 0.05, 0.02, 20};
    faults.forge = [&forger](std::span<const std::uint8_t> d, bool toServer) { return forger.See(d, toServer); };
    LossyRelay relay(echo, faults);
    Exchange(relay.endPoint(), std::min<std::uint32_t>(3000, kPackages));
    EXPECT_GT(forger.made, 10);
  }
}

}  // namespace
