// The logger's record states, caps, stored keys and upload batches, with the upload behind a fake
// of the HTTP helper (the real helper against a real server is tested in net/).
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "app/AppHooks.h"
#include "app/NetHooks.h"
#include "app/log/LogCollect.h"
#include "app/log/Logger.h"
#include "app/log/LoggerHelper.h"
#include "app/settings/Setting.h"
#include "app/settings/SettingConfig.h"
#include "app/tests/AppTest.h"
#include "app/tests/LoggerFixture.h"
#include "engine/web/WebRequest.h"
#include "json/Json.h"

namespace {

using namespace AppTests;


TEST_F(LoggerTest, EachMessageIsQueuedTenTimesPerAppVersion) {
  for (int i = 0; i < 12; ++i) {
    Logger::LogError(Type::OtherError, false, "disk full");
    Ticks(5);  // uploaded and confirmed each time
  }
  EXPECT_EQ(batches.size(), 10u);
  EXPECT_EQ(Logger::CountOf({Type::OtherError, "disk full", std::nullopt}), 10);
  // The same text of another type is another message.
  Logger::LogError(Type::NetError, false, "disk full");
  EXPECT_EQ(Logger::PendingRecords().size(), 1u);

  SetAppVersion(63);  // an update: the counts start again
  Restart();
  Ticks(5);
  Logger::LogError(Type::OtherError, false, "disk full");
  EXPECT_EQ(Logger::PendingRecords().size(), 1u);
  EXPECT_EQ(runtime_.store().GetInt("APPLICATION_VER"), 63);
}

TEST_F(LoggerTest, AnEqualRecordPendingOrInFlightIsNotQueuedAgain) {
  Logger::LogError(Type::LuaError, false, "nil index");
  Logger::LogError(Type::LuaError, false, "nil index");
  EXPECT_EQ(Logger::PendingRecords().size(), 1u);
  EXPECT_EQ(Logger::CountOf({Type::LuaError, "nil index", std::nullopt}), 1);
  hold = true;
  Ticks(5);
  ASSERT_EQ(Logger::RecordsInFlight().size(), 1u);
  Logger::LogError(Type::LuaError, false, "nil index");  // equal to the one in flight
  EXPECT_TRUE(Logger::PendingRecords().empty());
  EXPECT_FALSE(Logger::CanTakeError());
  Ticks(20);  // ticks only count while an upload is in flight
  EXPECT_EQ(batches.size(), 1u);
  auto ok = Engine::WebRequest::Get("http://login.test");
  held(ok.get());
  EXPECT_TRUE(Logger::CanTakeError());
  EXPECT_EQ(Stored("SENDERRORLOG"), "");
}

TEST_F(LoggerTest, ChecksComeEveryFifthTickAndTheCounterWrapsAfterAThousand) {
  Ticks(4);
  Logger::LogError(Type::OtherError, false, "late");
  EXPECT_TRUE(batches.empty());
  Ticks(1);  // tick 5
  EXPECT_EQ(batches.size(), 1u);
  EXPECT_EQ(Logger::Counter(), 0);  // an upload restarts the count
  Ticks(1004);
  EXPECT_EQ(Logger::Counter(), 1004);
  Ticks(1);  // tick 1005: a check without records, then the wrap
  EXPECT_EQ(Logger::Counter(), 0);
}

TEST_F(LoggerTest, AFailedBatchIsSentAgainFirstWithTypesAsNumbers) {
  succeed = false;
  Logger::LogError(Type::NetError, false, "timeout");
  Logger::LogMsg(Type::AssetsError, false, "missing {0}", {"a.png"});
  Ticks(5);
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(urls[0], "http://login.test/errorLog");
  // The unconfirmed batch stays stored, and is back at the head of the pending list.
  EXPECT_NE(Stored("SENDERRORLOG"), "");
  ASSERT_EQ(Logger::PendingRecords().size(), 2u);
  Logger::LogError(Type::LuaError, false, "new one");
  Logger::LogError(Type::OtherError, true, "with stack");
  succeed = true;
  Ticks(5);
  ASSERT_EQ(batches.size(), 2u);
  Json::Document batch = Json::Parse(batches[1], "batch");
  ASSERT_TRUE(batch.IsArray());
  ASSERT_EQ(batch.Size(), 4u);
  const char* texts[] = {"timeout", "missing a.png", "new one", "with stack"};
  int types[] = {1, 3, 2, 4};
  for (rapidjson::SizeType i = 0; i < 4; ++i) {
    EXPECT_EQ(batch[i]["errType"].GetInt(), types[i]);
    EXPECT_STREQ(batch[i]["log"]["log"].GetString(), texts[i]);
  }
  EXPECT_FALSE(batch[2]["log"].HasMember("stack"));
  ASSERT_TRUE(batch[3]["log"]["stack"].IsArray());
  EXPECT_GT(batch[3]["log"]["stack"].Size(), 0u);
  EXPECT_EQ(Stored("SENDERRORLOG"), "");
  EXPECT_EQ(Stored("NOSENDERRORLOG"), "");
}

TEST_F(LoggerTest, PendingAndUnconfirmedRecordsSurviveARestartInOrder) {
  Logger::LogError(Type::OtherError, false, "first");
  hold = true;
  Ticks(5);  // in flight when the app stops
  Logger::LogError(Type::OtherError, true, "second");
  Restart();
  auto pending = Logger::PendingRecords();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].log, "first");
  EXPECT_EQ(pending[1].log, "second");
  EXPECT_TRUE(pending[1].stack.has_value());
  // Damaged stored texts are passed over, never a crash.
  runtime_.store().SetString("NOSENDERRORLOG", "[{\"logType\":9,\"log\":\"x\"},{\"nolog\":1},7");
  runtime_.store().SetString("LOGINFOCOUNT", "{not json");
  Logger::ResetForTests();
  EXPECT_NO_THROW(Logger::InitLog());
  EXPECT_GE(Logged(Engine::LogLevel::Error, "could not be read"), 1);
}

TEST_F(LoggerTest, TextsOfTheConsoleAndOfRecords) {
  Logger::LogError(Type::OtherError, false, "braces {0} stay without args");
  EXPECT_EQ(Logger::PendingRecords().back().log, "braces {0} stay without args");
  EXPECT_THROW(Logger::LogError(Type::OtherError, false, "{1}", {"only one"}), App::FormatError);
  Logger::Assert(true, "never");
  Logger::Assert(false, "x={0}", {5});
  EXPECT_EQ(Logger::PendingRecords().back().log, "Assert failed! Message:\nx=5");
  Logger::LogStackTrace("where");
  std::string trace = Logger::PendingRecords().back().log;
  EXPECT_EQ(trace.rfind("where\r\n ", 0), 0u);
  EXPECT_FALSE(Logger::PendingRecords().back().stack.has_value());
  EXPECT_EQ(Logger::ToJson({Type::NetError, "a\"b", std::vector<std::string>{"f1"}}, false),
            "{\"log\":\"a\\\"b\",\"stack\":[\"f1\"]}");
  // The key: MD5 of the type's name and the text ("OtherError" + "x").
  EXPECT_EQ(Logger::MessageKey({Type::OtherError, "x", std::nullopt}), "d1471a30c8b792f5ce645f07c96b1dd4");
  Logger::Log("{0} -- {1}", {1, "two"});
  EXPECT_EQ(Logged(Engine::LogLevel::Info, " -- 1 -- two"), 1);
  EXPECT_NE(Logger::useMemory().find(" mb"), std::string::npos);
}

TEST_F(LoggerTest, TheConsoleWindowListsCollapsesAndTrims) {
  auto& console = runtime_.CreateObject("Console").AddComponent<App::LogCollect>();
  Engine::Log::Warning("same");
  Engine::Log::Warning("same");
  Engine::Log::Error("other");
  console.collapse = true;
  EXPECT_EQ(console.Shown().size(), 2u);
  console.collapse = false;
  EXPECT_EQ(console.Shown().size(), 3u);
  console.restrictLogCount = true;
  for (int i = 0; i < 1100; ++i) Engine::Log::Info("line " + std::to_string(i));
  EXPECT_EQ(console.Count(), 1000u);
  EXPECT_EQ(console.Shown().back().message, "line 1099");
  console.SetEnabled(false);
  Engine::Log::Info("not taken");
  EXPECT_EQ(console.Shown().back().message, "line 1099");
  std::string sent;
  console.onSendCmd = [&](const std::string& text) { sent = text; };
  console.Send();
  EXPECT_EQ(sent, "command");
  console.OnInput(false, 1, 1, 1);  // squared length 3: not more than 3
  EXPECT_FALSE(console.visible);
  console.OnInput(false, 1, 1, 1.01f);
  EXPECT_TRUE(console.visible);
  console.OnInput(true, 0, 0, 0);
  EXPECT_FALSE(console.visible);
  EXPECT_EQ(App::LogCollect::StartRect(1920, 1080), (App::LogCollect::WindowRect{20, 20, 1880, 1040}));
  EXPECT_EQ(App::LogCollect::ColourOf(Engine::LogLevel::Exception), (App::LogCollect::Rgba{1, 0, 0, 1}));
}

}  // namespace
