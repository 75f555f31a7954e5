// Our KCP transport against an independent implementation: the Go KCP library packaged in
// Debian, as an echo peer, directly and through a relay that loses, reorders and duplicates.
#include "net/tests/support/ChildProcess.h"
#include "net/tests/support/ClientLink.h"
#include "net/tests/support/LossyRelay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>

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
  void Exchange(const EndPoint& server) {
    auto link = ClientLink::Kcp(server);
    link->transporter().start();
    std::vector<std::size_t> sizes = PackageSizes(kPackages, 11);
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
          while (sent < kPackages && sent - checked < 256) {
            link->SendPackage(Body(sent, sizes[sent]));
            ++sent;
          }
          return checked >= kPackages;
        },
        120000);
    EXPECT_TRUE(done && checked == kPackages) << checked << " of " << kPackages << " packages came back";
    EXPECT_LE(link->packages.size(), kPackages) << "a package came back twice";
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

}  // namespace
