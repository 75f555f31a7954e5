// The battle's tuning numbers and its outward hooks (Fps).
#include "battle/base/Fps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

class FpsTest : public ::testing::Test {
 protected:
  // Hooks live in a shared instance and would leak into the next test. Static settings are put
  // back by the tests that change them.
  void TearDown() override { Fps::Depose(); }
};

TEST_F(FpsTest, HooksAreLookedUpOnEveryCall) {
  Fps::Depose();
  EXPECT_EQ(Fps::LoadJsonStr("jsondata/basedata/hero.json"), "");
  EXPECT_EQ(Fps::LoadEditorJson("x"), "");
  Fps::Log("dropped");  // no hook: nothing happens
  Fps::ErrorLog("dropped");

  std::vector<std::string> lines;
  // Hooks are set on the instance, while callers use the static functions, which find the current
  // hook at call time; the replacement below therefore works without any re-registration.
  Fps::instance().LoadStrDele = [](std::string_view path) { return "text of " + std::string(path); };
  Fps::instance().ErrorLogDele = [&](std::string_view m) { lines.emplace_back(m); };
  EXPECT_EQ(Fps::LoadJsonStr("a.json"), "text of a.json");
  Fps::ErrorLog("状态出错");
  Fps::instance().LoadStrDele = [](std::string_view) { return std::string("replaced"); };
  EXPECT_EQ(Fps::LoadJsonStr("a.json"), "replaced");
  EXPECT_EQ(lines, std::vector<std::string>{"状态出错"});
  EXPECT_FALSE(Fps::IsKcpKeyFrameLog());
}

TEST_F(FpsTest, DistanceTableCopiesTheSettingsWhenMade) {
  Fps::Depose();
  int saved = Fps::ROLE_DEFENCE_NEAR_DISTANCE;
  Fps::ROLE_DEFENCE_NEAR_DISTANCE = 40000;
  // Depose came first, so this access makes a new instance and its table copies 40000. The later
  // change to 1 is not seen. Keys -1 and 1 both hold the near distance.
  const auto& table = Fps::instance().dicAtkDistance;
  Fps::ROLE_DEFENCE_NEAR_DISTANCE = 1;
  EXPECT_EQ(table.at(-1), 40000);
  EXPECT_EQ(table.at(1), 40000);
  EXPECT_EQ(table.at(2), Fps::ROLE_DEFENCE_FAR_DISTANCE);
  EXPECT_EQ(table.size(), 3u);
  Fps::ROLE_DEFENCE_NEAR_DISTANCE = saved;
}

TEST_F(FpsTest, DefaultsAndTheUnsetTextView) {
  // The time limit in logic frames: 60 per second for 70 seconds.
  EXPECT_EQ(Fps::LOGIC * Fps::FIGHTDURATION, 4200);
  EXPECT_EQ(Fps::szTime.front(), "0");
  EXPECT_EQ(Fps::szTime.back(), "70");
  std::string_view before = Fps::DftString();
  EXPECT_EQ(before, "DEFAULT");
  Fps::DFT_STRING_VALUE = "UNSET_BY_SCRIPT_WITH_A_LONG_NAME";
  EXPECT_EQ(Fps::DftString(), "UNSET_BY_SCRIPT_WITH_A_LONG_NAME");
  Fps::DFT_STRING_VALUE = "DEFAULT";
  EXPECT_EQ(before, "DEFAULT");  // the old view stays valid
  // Going back to an earlier text yields the same kept copy, not a new one, so the data pointers
  // match.
  EXPECT_EQ(Fps::DftString().data(), before.data());
}

}  // namespace
}  // namespace Game
