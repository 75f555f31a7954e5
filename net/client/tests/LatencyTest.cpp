// Latency measurement: a target's statistics, the ping list through engine pings (ICMP echo to
// loopback), the endless measurement of PingTest, and the KCP measurement against the test game
// server.
#include "engine/Clock.h"
#include "engine/Ping.h"
#include "engine/Runtime.h"
#include "net/client/PingData.h"
#include "net/client/PingManager.h"
#include "net/client/PingTest.h"
#include "net/client/tests/ClientFixture.h"
#include "net/tests/support/TestGameServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Networks;
using NetTest::TestGameServer;

// Adds an engine runtime with a manual clock to the captured logs and errors. Tests step it frame
// by frame, while the short sleeps give real sockets time to answer.
class LatencyTest : public NetTest::ClientFixture {
 protected:
  LatencyTest() {
    Engine::RuntimeOptions options;
    options.clock = std::make_unique<Engine::ManualClock>();
    runtime = std::make_unique<Engine::Runtime>(std::move(options));
  }
  // Frames until condition holds, at most frames of them (real time passes too, 1 ms a frame).
  bool RunUntil(const std::function<bool()>& condition, int frames) {
    // The condition is tested after a frame, so at least one frame runs even if it already holds.
    // A condition that is never true simply runs the given number of frames.
    for (int i = 0; i < frames; ++i) {
      runtime->RunFrame();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
  }
  std::unique_ptr<Engine::Runtime> runtime;
};

TEST(PingData, StatisticsOfTheSamples) {
  PingData target("127.0.0.1", "local");
  EXPECT_EQ(target.strIP, "127.0.0.1");
  EXPECT_EQ(target.strType, "local");
  for (int v : {10, 20, 30}) target.updateValue(v);
  target.nTimes = 3;
  target.initSendData(true);
  EXPECT_EQ(target.nPing, 20);
  // The jitter is the population standard deviation: the mean is 20, the squared deviations 100, 0
  // and 100 average 66.667, and the root is 8.165 to four decimals.
  EXPECT_DOUBLE_EQ(PingData::GetSTJitter(target.szPingValue), 8.165);
  EXPECT_EQ(target.nMinPing, 10);
  EXPECT_EQ(target.nMaxPing, 30);
  // The timestamp changes from run to run, so the text is checked as a prefix up to it and a
  // suffix after it.
  EXPECT_TRUE(target.strSendValue.starts_with("http://127.0.0.1:4000/netStat?ping=20&minPing=10&maxPing=30&lose=0&total=3&timestamp="))
      << target.strSendValue;
  EXPECT_TRUE(target.strSendValue.ends_with("&type=0&jitter=8.165&net=2")) << target.strSendValue;
  // No samples give 0 rather than a division by zero.
  EXPECT_EQ(PingData::GetSTJitter({}), 0);
  EXPECT_DOUBLE_EQ(Round4(61.0 / 3), 20.3333);

  PingData zero("::1", 2);
  EXPECT_EQ(zero.strType, "腾讯");
  zero.updateValue(0);
  EXPECT_EQ(zero.nMinPing, 0);
  zero.updateValue(5);
  EXPECT_EQ(zero.nMinPing, 5) << "0 means unset: the next sample replaces it";

  // A full window drops the 50 oldest samples and restarts the counts.
  PingData window("127.0.0.1", "w");
  // Samples 1 to 70 without the oldest 50 leave 51 to 70, hence 20 values with 51 in front.
  for (int i = 0; i < 70; ++i) window.updateValue(i + 1);
  window.nTimes = 60;
  window.nPingLose = 3;
  window.initSendData(true);
  EXPECT_EQ(window.szPingValue.size(), 20u);
  EXPECT_EQ(window.szPingValue.front(), 51);
  EXPECT_EQ(window.nTimes, 0);
  EXPECT_EQ(window.nPingLose, 0);
  // The average restarts with the counts, although 20 samples remain.
  EXPECT_EQ(window.nPing, 0);
}

TEST_F(LatencyTest, AnEnginePingOfLoopbackIsAnswered) {
  Engine::Ping ping("127.0.0.1");
  if (!ping.sent()) GTEST_SKIP() << "neither an unprivileged ICMP socket nor a raw one is allowed here";
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return ping.isDone(); }, 2000));
  // Loopback may answer faster than the time can express, so 0 is accepted.
  EXPECT_GE(ping.time(), 0);
  Engine::Ping none("::1");  // IPv4 only: never answers
  EXPECT_FALSE(none.sent());
  EXPECT_FALSE(none.isDone());
}

TEST_F(LatencyTest, ThePingListAnswersOneLinePerEntryFromAccumulatingTargets) {
  // Without a permitted socket every ping would count as a loss and the totals below would say
  // nothing.
  if (!Engine::Ping("127.0.0.1").sent()) GTEST_SKIP() << "no ICMP socket allowed";
  // The manager is shared by the whole process and keeps its targets by name, so the totals below
  // rely on no earlier use of the name lo.
  PingManager& manager = PingManager::Instance();
  std::string answer;
  std::string empty = "[]";
  manager.Ping(&empty, [&](std::string a) { answer = a; });
  // No frame has run yet: an empty list is answered within the call itself.
  EXPECT_EQ(answer, "[]");

  std::string list = R"([{"name":"lo","ip":"127.0.0.1"},{"name":"lo","ip":"127.0.0.9"},{"name":"six","ip":"::1"}])";
  answer.clear();
  // Two pings per entry. The first entry reports 2 and the second, adding to the same target, 2 +
  // 2 = 4; the first line is not raised afterwards.
  manager.Ping(&list, [&](std::string a) { answer = a; }, 2);
  ASSERT_TRUE(RunUntil([&] { return !answer.empty(); }, 2000));
  Json::Document doc = Json::Parse(answer, "answer");
  ASSERT_TRUE(doc.IsArray());
  ASSERT_EQ(doc.Size(), 3u);
  EXPECT_STREQ(doc[0]["name"].GetString(), "lo");
  EXPECT_EQ(doc[0]["total"].GetInt(), 2);
  EXPECT_EQ(doc[1]["total"].GetInt(), 4) << "the second entry of one name goes on with the same target";
  EXPECT_EQ(manager.pingObjects["lo"]->strIP, "127.0.0.1") << "a stored target keeps its address";
  EXPECT_EQ(doc[1]["lose"].GetInt(), 0);
  EXPECT_LT(doc[1]["ping"].GetDouble(), 999);
  EXPECT_EQ(doc[2]["lose"].GetInt(), 2) << "an unanswered ping is a loss";
  EXPECT_EQ(doc[2]["ping"].GetDouble(), 999) << "and a 999 ms sample";

  // Valid JSON but an object instead of a list: no answer comes, and one error is recorded.
  std::string broken = R"({"name":"x"})";
  bool called = false;
  manager.Ping(&broken, [&](std::string) { called = true; });
  // The three frames give a late callback the chance to show itself before the check.
  RunUntil([] { return false; }, 3);
  EXPECT_FALSE(called);
  EXPECT_EQ(Errors().size(), 1u);
  manager.Ping(nullptr, [&](std::string) { called = true; });
  EXPECT_FALSE(called);
}

TEST_F(LatencyTest, PingTestMeasuresEachTargetAndASilentOneRecordsOnlyLosses) {
  if (!Engine::Ping("127.0.0.1").sent()) GTEST_SKIP() << "no ICMP socket allowed";
  auto saved = PingTest::ProbeAddresses;
  // The addresses are static and are read when the component is added, so they are replaced before
  // AddComponent and restored right after it, which keeps other tests unaffected.
  PingTest::ProbeAddresses = {"127.0.0.1", "127.0.0.1", "::1"};
  Engine::SceneObject& object = runtime->CreateObject("ping");
  PingTest& test = object.AddComponent<PingTest>();
  PingTest::ProbeAddresses = saved;
  EXPECT_EQ(test.targets[2]->strType, "百度");
  // Two seconds of frames and more: the answering targets have samples, the silent one losses only.
  ASSERT_TRUE(RunUntil([&] { return test.targets[0]->nTimes >= 2 && test.targets[2]->nPingLose >= 1; }, 2000));
  EXPECT_FALSE(test.targets[0]->szPingValue.empty());
  // The ping list enters 999 ms for a lost ping; here a loss adds no sample, so it cannot distort
  // the average.
  EXPECT_TRUE(test.targets[2]->szPingValue.empty());
  EXPECT_TRUE(test.targets[1]->isPinging);
}

TEST_F(LatencyTest, AKcpMeasurementPingsAHundredTimesAndANewOneEndsTheOld) {
  TestGameServer server(TestGameServer::Game(TestGameServer::Link::Kcp));
  PingManager& manager = PingManager::Instance();
  double average = -1;
  manager.KcpPing("127.0.0.1", server.port(), 123123, [&](double d) { average = d; });
  EXPECT_EQ(manager.GetKcpPing(), 0);
  // This check before the second call proves that the log line found afterwards comes from
  // replacing the first measurement.
  EXPECT_FALSE(Logged("VellocClientKcp Dispose"));
  manager.KcpPing("127.0.0.1", server.port(), 123123, [&](double d) { average = d; });
  EXPECT_TRUE(Logged("VellocClientKcp Dispose")) << "the old measurement's client ends";

  // The average starts at -1, which no measurement can yield, so any value from 0 up means that
  // the callback ran.
  ASSERT_TRUE(RunUntil([&] { return average >= 0; }, 20000));
  EXPECT_EQ(manager.ping, nullptr);
  EXPECT_LT(average, 100);
  auto messages = server.Messages();
  int pings = 0, entries = 0;
  for (const auto& m : messages) {
    pings += m.route == "ping";
    entries += m.route == "pingEntry";
  }
  // Exactly 100 pings reach the server: the replaced measurement, which never got a frame,
  // contributes none.
  EXPECT_EQ(pings, 100);
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(manager.GetKcpPing(), 0);
}

TEST_F(LatencyTest, AServerAnsweringAfter15MsMeasures15) {
  TestGameServer::Options options = TestGameServer::Game(TestGameServer::Link::Kcp);
  options.answerDelayMs = 15;
  // Both ends of a KCP link must use the same conversation number, so this has to equal the user
  // id passed to Ping below.
  options.kcpConv = 5;  // a measurement speaks the user id as its conversation
  TestGameServer server(options);
  KcpPing ping;
  double average = -1;
  ping.Ping("127.0.0.1", server.port(), 5, [&](double d) { average = d; });
  EXPECT_EQ(ping.client->kcpSocket()->conv(), 5u) << "the user id is the conversation";
  ASSERT_TRUE(TestGameServer::WaitUntil(
      [&] {
        // No engine runtime drives this measurement, so the wait itself has to update the client.
        ping.client->update(0.016f);
        return average >= 0;
      },
      30000));
  EXPECT_EQ(ping.nPingTimes, 100);
  EXPECT_GE(average, 15);
  EXPECT_LT(average, 40) << "a few milliseconds of scheduling at most";
  // The average could hide a single early answer; the minimum shows that no sample beat the
  // server's delay.
  EXPECT_GE(ping.pingData->nMinPing, 15);
}

TEST(KcpPingStatistics, TheAverageSoFarIsTruncated) {
  KcpPing ping;
  ping.pingData = std::make_unique<PingData>("127.0.0.1", "k");
  for (int v : {10, 20, 31}) ping.pingData->updateValue(v);
  // 61 / 3 is stored as 20.3333, rounded to four decimals; only the conversion to int cuts it to
  // 20.
  ping.Statistics();
  EXPECT_EQ(int(ping.pingData->nPing), 20);
  EXPECT_DOUBLE_EQ(ping.pingData->nPing, 20.3333);
}

}  // namespace
