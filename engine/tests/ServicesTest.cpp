// The random generator, the application and the screen.
#include <gmock/gmock.h>

#include <climits>

#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/tests/EngineTest.h"
#include "engine/tests/TempFolder.h"

namespace EngineTests {
namespace {

using Engine::Random;

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a(42), b(42), c(43);
  // One difference in 100 draws is enough, as two seeds may well agree on a single draw.
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    std::uint32_t x = a.Next();
    EXPECT_EQ(x, b.Next());
    differs = differs || x != c.Next();
  }
  EXPECT_TRUE(differs);
  a.Seed(7);
  b.Seed(7);
  EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Random, IntRangesExcludeTheTopAndCoverEveryValue) {
  Random random(1);
  int counts[10] = {};
  for (int i = 0; i < 100000; ++i) {
    int v = random.Range(0, 10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
    ++counts[v];
  }
  // 100000 draws over ten values give 10000 each on average. The standard deviation is about 95,
  // so 500 leaves more than five of them, and the fixed seed makes the result repeatable.
  for (int n : counts) EXPECT_NEAR(n, 10000, 500);
  // An empty range, and below it a reversed one, gives the lower argument back.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, -3), 5);
  for (int i = 0; i < 1000; ++i) {
    // The width of this range is 4294967295, which does not fit in an int, so computing it as a
    // signed difference would overflow.
    int wide = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
    // The top is excluded, so -3 is the one value this range holds.
    EXPECT_LE(random.Range(-3, -2), -3);
  }
}

TEST(Random, FloatRangesIncludeBothEnds) {
  Random random(2);
  // Each starts at the opposite end, so the first draw already moves them into place.
  float low = 1, high = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = random.Range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    float u = random.Value();
    low = std::min(low, u);
    high = std::max(high, u);
  }
  // Of 200000 even draws about 200 fall below 0.001 and as many above 0.999, so a generator that
  // reaches both ends passes easily.
  EXPECT_LT(low, 0.001f);
  EXPECT_GT(high, 0.999f);
}

TEST(Random, TheRuntimeUsesTheSeedItIsGiven) {
  Engine::RuntimeOptions options;
  options.clock = std::make_unique<Engine::ManualClock>();
  options.seed = 99;
  Engine::Runtime runtime(std::move(options));
  // A generator of its own with the same seed: the first number matches only if the runtime has
  // drawn nothing before.
  Random expected(99);
  EXPECT_EQ(runtime.random().Next(), expected.Next());
}

TEST(Application, FoldersStartUnderTheRootAndCanBeSet) {
  Engine::Application app("/data/app");
  EXPECT_EQ(app.PersistentDataPath(), "/data/app/persistent");
  EXPECT_EQ(app.StreamingAssetsPath(), "/data/app/streaming");
  EXPECT_EQ(app.TemporaryCachePath(), "/data/app/cache");
  EXPECT_EQ(app.DataPath(), "/data/app/data");
  app.SetPersistentDataPath("/sdcard/game");
  EXPECT_EQ(app.PersistentDataPath(), "/sdcard/game");
  EXPECT_EQ(app.GetPlatform(), Engine::Platform::Linux);
  app.SetPlatform(Engine::Platform::Android);
  EXPECT_EQ(Engine::PlatformName(app.GetPlatform()), "Android");
}

TEST(Application, OnlyHttpAndHttpsAddressesAreOpened) {
  // The console switch is static and so shared by all tests, which is why it is turned on again at
  // the end.
  Engine::Log::SetConsole(false);
  Engine::Application app("/nowhere");
  struct Case {
    const char* url;
    bool opened;
  };
  for (const Case& c : {Case{"http://example.com", true}, Case{"HTTPS://example.com/a?b=c#d", true},
                        Case{"https://10.0.0.1:8080/", true}, Case{"file:///etc/passwd", false},
                        Case{"javascript:alert(1)", false}, Case{"intent://scan/#Intent;end", false},
                        Case{"ftp://example.com", false}, Case{"http://", false}, Case{"http:///etc/passwd", false},
                        Case{"http://a b", false}, Case{"http://a\n", false}, Case{"", false},
                        Case{"example.com", false}}) {
    EXPECT_EQ(app.OpenUrl(c.url), c.opened) << c.url;
  }
  // Opened addresses are recorded in order and exactly as given, capitals included; refused ones
  // leave no entry.
  EXPECT_THAT(app.OpenedUrls(),
              ::testing::ElementsAre("http://example.com", "HTTPS://example.com/a?b=c#d", "https://10.0.0.1:8080/"));
  Engine::Log::SetConsole(true);
}

TEST(Application, TheDeviceIdStaysTheSameAcrossRuns) {
  TempFolder folder;
  std::string id = Engine::Application(folder.path()).DeviceId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  // A second Application shares nothing with the first but the folder, so the id must have been
  // stored there.
  EXPECT_EQ(Engine::Application(folder.path()).DeviceId(), id);
  Engine::Application other(folder.path());
  other.SetDeviceId("set-by-test");
  EXPECT_EQ(other.DeviceId(), "set-by-test");
}

TEST(Screen, ANewResolutionResetsTheSafeArea) {
  Engine::Screen screen;
  // Starts 44 from the left, so it differs from the full screen that the new resolution must bring
  // back.
  screen.SetSafeArea({44, 0, 1832, 1080});
  screen.SetResolution(2436, 1125, true, 120);
  EXPECT_EQ(screen.Width(), 2436);
  EXPECT_EQ(screen.Height(), 1125);
  EXPECT_EQ(screen.CurrentResolution().refreshRate, 120);
  EXPECT_EQ(screen.SafeArea(), (Engine::ScreenRect{0, 0, 2436, 1125}));
  EXPECT_THROW(screen.SetResolution(0, 100, false), std::invalid_argument);
  // The refused call threw before changing anything, so the former width stands.
  EXPECT_EQ(screen.Width(), 2436);
}

}  // namespace
}  // namespace EngineTests
