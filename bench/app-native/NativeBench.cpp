// Figures of the logger, the Android bridge and the bridge's message path:
//   app.logger_record_us          queueing one new error record with 1,000 pending and 10,000
//                                 counted keys, beside 10,000 pending (it must not grow with them)
//   app.logger_record_store_us    the same with the whole counts map and pending list written to
//                                 the store after every record (the old way), and the ratio
//   app.logger_flush_ms           the once-a-frame write of that map and list
//   app.bridge_call_ns            a static call with a text answer over JNI on the desktop VM,
//                                 beside the recording fake
//   app.message_post_ns           a message posted on another thread and delivered on the main
//                                 thread, per message, beside the post alone
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "app/AppHooks.h"
#include "app/NetHooks.h"
#include "app/log/Logger.h"
#include "bench/common/Figures.h"
#include "bench/common/Timing.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/platform/BridgeMessages.h"
#include "engine/platform/JniBridge.h"
#include "engine/platform/RecordingBridge.h"
#include "engine/web/WebRequest.h"

namespace {

using bench::Clock;
using bench::Figure;
using bench::Seconds;
using Type = App::Logger::LogType;

// Queues `count` new records and answers the seconds per record.
double RecordSeconds(int count, int& serial, bool flushEach) {
  auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    App::Logger::LogError(Type::OtherError, false, "bench message " + std::to_string(serial++));
    if (flushEach) App::Logger::FlushStore();
  }
  return Seconds(Clock::now() - start) / count;
}

void Logger(Engine::Runtime& runtime) {
  (void)runtime;
  App::Logger::ResetForTests();
  // Uploads confirm at once, so records can be moved out of the pending list.
  App::Net().sendPost = [](std::string url, Engine::WebForm, App::NetHooks::Completion done, float, bool) {
    auto ok = Engine::WebRequest::Get(url);
    done(ok.get());
  };
  App::Logger::InitLog();
  int serial = 0;
  auto upload = [] {
    for (int i = 0; i < 5; ++i) App::Logger::CheckReportError();
  };
  for (int i = 0; i < 9000; ++i) App::Logger::LogError(Type::OtherError, false, "bench message " + std::to_string(serial++));
  upload();
  for (int i = 0; i < 1000; ++i) App::Logger::LogError(Type::OtherError, false, "bench message " + std::to_string(serial++));
  App::Logger::FlushStore();
  std::cerr << "app bench: logger with " << App::Logger::PendingRecords().size() << " pending records\n";
  double at1000 = RecordSeconds(1000, serial, false);
  auto flushStart = Clock::now();
  App::Logger::FlushStore();
  double flush = Seconds(Clock::now() - flushStart);
  double withStore = RecordSeconds(50, serial, true);
  for (int i = 0; i < 9000; ++i) App::Logger::LogError(Type::OtherError, false, "bench message " + std::to_string(serial++));
  App::Logger::FlushStore();
  double at10000 = RecordSeconds(1000, serial, false);
  Figure("app.logger_record_us", at1000 * 1e6, "us");
  Figure("app.logger_record_10000_pending_us", at10000 * 1e6, "us");
  Figure("app.logger_record_store_us", withStore * 1e6, "us");
  Figure("app.logger_record_store_ratio", withStore / at1000, "x");
  Figure("app.logger_flush_ms", flush * 1e3, "ms");
  App::Net() = {};
  App::Logger::ResetForTests();
}

double CallSeconds(Engine::AndroidBridge& bridge, const char* cls, int count) {
  std::string answer;
  for (int i = 0; i < 1000; ++i) answer = bridge.CallStaticString(cls, "Echo", {std::string("ping")});
  return bench::BestSeconds(5, [&] {
           for (int i = 0; i < count; ++i) answer = bridge.CallStaticString(cls, "Echo", {std::string("ping")});
         }) /
         count;
}

void Bridge() {
  Engine::RecordingBridge fake;
  fake.SetAnswer("fightcore/android/AndroidUtil.Echo", "ping");
  double recorded = CallSeconds(fake, "fightcore/android/AndroidUtil", 20000);
  fake.ClearCalls();
  try {
    Engine::JniBridge::Options options;
    options.classPath = FIGHTCORE_JAVA_CLASSES;
    auto jni = Engine::JniBridge::Start(options);
    double call = CallSeconds(*jni, "fightcore/android/AndroidUtil", 100000);
    Figure("app.bridge_call_ns", call * 1e9, "ns");
  } catch (const Engine::BridgeError& e) {
    std::cerr << "app bench: no Java VM (" << e.what() << "): app.bridge_call_ns left out\n";
  }
  Figure("app.bridge_fake_call_ns", recorded * 1e9, "ns");
}

struct Sink : Engine::Component {
  int got = 0;
  void OnCreate() override {
    ReceiveMessage<std::string>("M", [this](const std::string&) { ++got; });
  }
};

void Messages(Engine::Runtime& runtime) {
  auto& sink = runtime.CreateObject("Sink").AddComponent<Sink>();
  constexpr int kCount = 200000;
  auto start = Clock::now();
  std::thread poster([] {
    for (int i = 0; i < kCount; ++i) Engine::BridgeMessages::Post("Sink", "M", "payload");
  });
  while (sink.got < kCount) {
    runtime.Tick();
    std::this_thread::yield();
  }
  poster.join();
  double both = Seconds(Clock::now() - start) / kCount;
  auto postStart = Clock::now();
  for (int i = 0; i < kCount; ++i) Engine::BridgeMessages::Post("Sink", "M", "payload");
  double post = Seconds(Clock::now() - postStart) / kCount;
  Engine::BridgeMessages::Clear();
  Figure("app.message_post_ns", both * 1e9, "ns");
  Figure("app.message_post_only_ns", post * 1e9, "ns");
}

}  // namespace

int main() {
  Engine::Log::SetConsole(false);
  auto folder = std::filesystem::temp_directory_path() / ("fightcore-native-bench-" + std::to_string(::getpid()));
  {
    Engine::RuntimeOptions options;
    options.clock = std::make_unique<Engine::ManualClock>();
    options.dataRoot = folder;
    Engine::Runtime runtime(std::move(options));
    std::filesystem::create_directories(runtime.application().PersistentDataPath());
    Logger(runtime);
    Bridge();
    Messages(runtime);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
