// The Android class bridge against a desktop Java VM and the stub Android-side classes, and the
// recording fake that stands in where no VM is wanted.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/BridgeMessages.h"
#include "engine/platform/JniBridge.h"
#include "engine/platform/RecordingBridge.h"
#include "engine/platform/tests/TestJvm.h"
#include "engine/tests/EngineTest.h"

namespace {

using Engine::BridgeArg;
using Engine::BridgeError;
using namespace EngineTests;

// Receives one text message and keeps what arrived.
class Receiver : public Engine::Component {
 public:
  // Texts in order of arrival; the tests check both that it is still empty before a frame and what
  // it holds after one.
  std::vector<std::string> got;
  void OnCreate() override {
    ReceiveMessage<std::string>("OnRequstePermission", [this](const std::string& text) { got.push_back(text); });
    // Throws on purpose, to show that a failing handler does not hold up the messages queued
    // behind it.
    ReceiveMessage<std::string>("Boom", [](const std::string&) { throw std::runtime_error("handler failed"); });
  }
};

class JniBridgeTest : public EngineTest {
 protected:
  // Runs before each test. StartTestJvm also clears the Java recorder, so JavaCalls shows only
  // what the current test asked for. A skip here keeps the test body from running, so the bodies
  // may use bridge_ without a null check.
  void SetUp() override {
    std::string why;
    bridge_ = StartTestJvm(why);
    if (!bridge_) GTEST_SKIP() << "no Java VM: " << why;
  }
  std::unique_ptr<Engine::JniBridge> bridge_;
};

TEST_F(JniBridgeTest, StaticCallsCarryIntsAndTextsBothWays) {
  Engine::AndroidBridge& b = *bridge_;
  EXPECT_EQ(b.CallStaticInt(kUtil, "Add", {40, 2}), 42);
  EXPECT_TRUE(b.CallStaticBool(kUtil, "CheckPermission", {std::string("android.permission.CAMERA")}));
  EXPECT_FALSE(b.CallStaticBool(kUtil, "CheckPermission", {std::string("android.permission.RECORD_AUDIO")}));
  EXPECT_EQ(b.CallStaticString(kUtil, "GetAndroidId", {}), "a1b2c3");
  EXPECT_EQ(b.CallStaticString(kUtil, "Nothing", {}), "");  // a null answer
  b.CallStatic(kSdk, "EventReport", {std::string("p"), std::string("k"), std::string("v")});
  // A void call has nothing to return, so its three arguments are checked through the line the
  // Java recorder kept.
  EXPECT_EQ(b.GetStaticString(kRecorder, "last"), "EventReport p k v");

  // Texts cross as UTF-16: beyond the basic plane, NULs and bytes that are no UTF-8 (U+FFFD).
  struct Case {
    // Bad input is replaced byte by byte, not once per broken sequence: the cut E6 8B and the
    // overlong C0 AF each come back as two U+FFFD (EF BF BD). The text with a NUL needs its length
    // of 3 given, as a plain literal would end after "a".
    std::string in, out;
  } cases[] = {{"", ""},
               {"plain", "plain"},
               {"ünïcödé 🥊 拳", "ünïcödé 🥊 拳"},
               {std::string("a\0b", 3), std::string("a\0b", 3)},
               {"bad \xff\xfe end", "bad \xEF\xBF\xBD\xEF\xBF\xBD end"},
               {"cut \xE6\x8B", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
               {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"}};
  for (const Case& c : cases) EXPECT_EQ(b.CallStaticString(kUtil, "Echo", {c.in}), c.out) << c.in;

  EXPECT_EQ(b.GetStaticInt(kUtil, "greeting"), 42);
  EXPECT_EQ(b.GetStaticString(kUtil, "motto"), "ünïcödé 🥊");
  EXPECT_TRUE(b.HasStaticObject(kPlayer, "currentActivity"));
}

TEST_F(JniBridgeTest, JavaFailuresBecomeErrorsWithTheirTextAndTheBridgeGoesOn) {
  Engine::AndroidBridge& b = *bridge_;
  // Turns a call into its error text. "no error" contains none of the searched names, so a call
  // that wrongly succeeds fails its check too.
  auto message = [&](auto call) -> std::string {
    try {
      call();
    } catch (const BridgeError& e) {
      return e.what();
    }
    return "no error";
  };
  // Searched for rather than compared whole, so the test does not depend on other text around the
  // Java message.
  EXPECT_NE(message([&] { b.CallStatic(kUtil, "Fail", {std::string("boom")}); })
                .find("java.lang.IllegalStateException: boom"),
            std::string::npos);
  EXPECT_NE(message([&] { b.CallStatic(kUtil, "NoSuchThing", {}); }).find("NoSuchMethodError"), std::string::npos);
  // The right name with the wrong arguments is another method.
  EXPECT_NE(message([&] { b.CallStaticInt(kUtil, "Add", {1}); }).find("NoSuchMethodError"), std::string::npos);
  EXPECT_NE(message([&] { b.GetStaticInt(kUtil, "nofield"); }).find("NoSuchFieldError"), std::string::npos);
  EXPECT_NE(message([&] { b.CallStatic("fightcore/android/Missing", "X", {}); }).find("NoClassDefFoundError"),
            std::string::npos);
  // The same absent class that makes CallStatic throw is a plain false here.
  EXPECT_FALSE(b.HasClass("fightcore/android/Missing"));
  EXPECT_TRUE(b.HasClass(kUtil));
  // A class whose static initialiser throws is an error, not an absence.
  EXPECT_NE(message([&] { b.HasClass("fightcore/android/BrokenInit"); }).find("ExceptionInInitializerError"),
            std::string::npos);
  // An exception out of a method on the object itself has to arrive the same way as one from a
  // static method.
  EXPECT_NE(message([&] { b.CallOnStaticObject(kPlayer, "currentActivity", "Crash", {}); })
                .find("UnsupportedOperationException: not on this activity"),
            std::string::npos);
  // An absent field is reported here as NoSuchFieldException but by GetStaticInt above as
  // NoSuchFieldError, so the two expected names cannot be swapped.
  EXPECT_NE(message([&] { b.CallOnStaticObject(kPlayer, "noActivity", "Vibrate", {1}); }).find("NoSuchFieldException"),
            std::string::npos);
  // Nothing stays pending on the Java side: the next call works.
  EXPECT_EQ(b.CallStaticInt(kUtil, "Add", {1, 2}), 3);
}

TEST_F(JniBridgeTest, ActivityCallsAndCallsFromAnotherThread) {
  bridge_->CallOnStaticObject(kPlayer, "currentActivity", "Vibrate", {25});
  bridge_->CallOnStaticObject(kPlayer, "currentActivity", "ShowToast", {std::string("hi")});
  int fromThread = 0;
  std::thread worker([&] { fromThread = bridge_->CallStaticInt(kUtil, "Add", {20, 1}); });
  // The join has to come before fromThread is read; it is a plain int written by the worker.
  worker.join();
  EXPECT_EQ(fromThread, 21);
  // One line per activity call, in call order. The comparison is exact, so it also shows that Add
  // on the worker leaves no line in the record.
  EXPECT_EQ(JavaCalls(*bridge_), "Activity.Vibrate 25\nActivity.ShowToast hi");
}

TEST_F(JniBridgeTest, AnswersSentFromJavaThreadsArriveOnTheMainThreadNextFrame) {
  auto& object = runtime_.CreateObject("PermissionManager");
  auto& receiver = object.AddComponent<Receiver>();
  EXPECT_TRUE(bridge_->CallStaticBool(kUtil, "RequstePermission", {std::string("android.permission.CAMERA"), 9999}));
  EXPECT_TRUE(receiver.got.empty());  // not inside the call
  Frame();
  EXPECT_EQ(receiver.got, std::vector<std::string>{"PERMISSION_GRANTED"});
  // The frame took the message out of the queue as well as delivering it.
  EXPECT_EQ(Engine::BridgeMessages::Pending(), 0u);

  // One a missing object, one whose handler throws, one after them: the last still arrives.
  Engine::BridgeMessages::Post("Nobody", "OnRequstePermission", "x");
  Engine::BridgeMessages::Post("PermissionManager", "Boom", "x");
  Engine::BridgeMessages::Post("PermissionManager", "OnRequstePermission", "again");
  Frame();
  EXPECT_EQ(receiver.got.back(), "again");
  // A message to an object that does not exist costs a warning and does not stop the frame.
  EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "missing object 'Nobody'"));
}

// Goes through the fake in one sequence. Later checks count and index the calls made earlier, so
// adding or moving a call changes the expected numbers below.
TEST(RecordingBridgeTest, CannedAnswersErrorsAndAnswersSentBack) {
  Engine::RecordingBridge fake;
  EXPECT_FALSE(fake.CallStaticBool("A", "b", {}));
  EXPECT_EQ(fake.CallStaticString("A", "s", {std::string("x"), 3}), "");
  fake.SetAnswer("A.b", true);
  // The literal picks the const char* overload; without that one it would convert to bool and be
  // stored as a bool answer.
  fake.SetAnswer("A.s", "text");
  fake.SetAnswer("A.i", 7);
  EXPECT_TRUE(fake.CallStaticBool("A", "b", {}));
  EXPECT_EQ(fake.CallStaticString("A", "s", {}), "text");
  // Int answers are shared by methods and fields, so the one set for "A.i" serves a field read as
  // well.
  EXPECT_EQ(fake.GetStaticInt("A", "i"), 7);
  fake.SetError("A.f", "java.lang.IllegalStateException: boom");
  EXPECT_THROW(fake.CallStatic("A", "f", {}), BridgeError);
  fake.SetMissingClass("Gone");
  EXPECT_FALSE(fake.HasClass("Gone"));
  EXPECT_THROW(fake.CallStatic("Gone", "f", {}), BridgeError);
  fake.SetStaticObject("P.activity", false);
  EXPECT_THROW(fake.CallOnStaticObject("P", "activity", "m", {}), BridgeError);
  // The six are b and s with default answers, b, s and i with set ones, and f, which is recorded
  // although it threw. HasClass adds nothing.
  ASSERT_EQ(fake.Calls().size(), 6u);  // the refused class and the null field are not calls
  // Index 1 is the first call of "s", kept with its text and its number in order.
  EXPECT_EQ(fake.Calls()[1].args, (std::vector<BridgeArg>{std::string("x"), 3}));
  EXPECT_EQ(fake.CountOf("A.b"), 2);
  EXPECT_EQ(fake.CountOf(".f"), 1);

  int answered = 0;
  fake.SetResponder([&](const Engine::RecordingBridge::Call& call) {
    // The comma keeps both steps under the if, so answered counts just the Login calls that
    // posted.
    if (call.member == "Login") Engine::BridgeMessages::Post("X", "OnLogin", "ok"), ++answered;
  });
  fake.CallStatic("Sdk", "Login", {0});
  EXPECT_EQ(answered, 1);
  // No runtime runs a frame here, so the posted message is still waiting.
  EXPECT_EQ(Engine::BridgeMessages::Pending(), 1u);
  // The queue is reached through static functions and outlives this test; a message left in it
  // could reach a later one.
  Engine::BridgeMessages::Clear();
}

}  // namespace
