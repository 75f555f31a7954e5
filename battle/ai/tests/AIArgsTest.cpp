// The computer opponent's parameters: the level table, its float rounding and the AI data files.
#include "battle/ai/AIArgs.h"

#include "battle/base/Fps.h"

#include "json/Json.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Game {
namespace {

// AI data files served from memory through the battle's loader hook.
class AIFiles : public ::testing::Test {
 protected:
  AIFiles() {
    Fps::instance().LoadStrDele = [this](std::string_view path) {
      // An unknown path is answered with an empty string, which is how LoadJson sees that a file
      // is absent.
      auto it = files.find(std::string(path));
      return it == files.end() ? std::string() : it->second;
    };
  }
  // The loader hook holds this fixture's address, so the shared Fps instance has to be dropped
  // before files goes away.
  ~AIFiles() override { Fps::Depose(); }

  // Setting a name again replaces its text, which the test of broken files relies on.
  void Set(const std::string& name, const std::string& json) { files["jsondata/aidata/" + name + ".json"] = json; }

  // A fragment without braces: each test adds them, and optional keys are appended with a leading
  // comma.
  static constexpr const char* kRequired =
      R"("defineiterval":1,"defineAni":"","moveinterval":5,"defencePre":60,"beatPre":40,"counterPre":50,)"
      R"("atkInAirPre":100,"atkfloorPre":100,"firstPre":50,"stateatkPre":50,"normalPre":20,"minDis":5000,)"
      R"("maxDis":30000,"movepre":20,"standpre":50,"randomactpre":10,"adventureFrame":0)";

  std::map<std::string, std::string> files;
};

// The figure runs in a straight line from min at level 0 to max at level 100 and is rounded up:
// 300 to 120 at level 1 is 300 - 1.8 = 298.2, so 299. The last case guards the float width, since
// in double 0.07 * 100 lies just above 7 and would round up to 8.
TEST(AIArgs, CaculatePreRoundsUpIn32BitFloat) {
  struct Case {
    int min, max, level, expected;
  } cases[] = {
      {60, 0, 1, 60},     // 59.4
      {300, 120, 1, 299},  // 298.2
      {10, 100, 1, 11},   {0, 80, 25, 20},    {50, 0, 25, 38},  // 37.5
      {30, 0, 25, 23},    {0, 50, 1, 1},      {0, 50, 100, 50}, {40, 60, 100, 60},
      {30, 30, 77, 30},   {0, 80, 33, 27},     // 26.4
      {0, 100, 7, 7},     // exactly 7: no rounding up of an exact figure
  };
  for (const Case& c : cases)
    EXPECT_EQ(AIArgs::CaculatePre(c.min, c.max, c.level), c.expected) << c.min << "," << c.max << " at " << c.level;
}

// The rows include both ends of the level range. At 25, canCounter is a quarter of 50, 12.5, and
// rounds up to 13. The two flags switch at different levels: big skills are off at 1 and on by 25,
// hard attacks are off at 25 and on by 50.
TEST(AIArgs, LevelsGiveTheFiguresOfTheTable) {
  struct Row {
    int level, defencePre, beatPre, counterPre, mistakeAtkPre, minAtk, maxAtk, standpre, movepre, canCounter;
    bool canBig, canHard;
  } rows[] = {
      {1, 11, 1, 1, 50, 60, 299, 41, 30, 1, false, false},
      {25, 33, 20, 25, 38, 45, 255, 45, 23, 13, true, false},
      {50, 55, 40, 50, 25, 30, 210, 50, 15, 25, true, true},
      {100, 100, 80, 100, 0, 0, 120, 60, 0, 50, true, true},
  };
  for (const Row& row : rows) {
    AIArgs a;
    AIArgs::CaculateAIArg(a, row.level);
    // Adds the level to every failure below, as the checks themselves don't show it.
    SCOPED_TRACE(row.level);
    EXPECT_EQ(a.defencePre, row.defencePre);
    EXPECT_EQ(a.beatPre, row.beatPre);
    EXPECT_EQ(a.counterPre, row.counterPre);
    EXPECT_EQ(a.mistakeAtkPre, row.mistakeAtkPre);
    EXPECT_EQ(a.minAtkInterval, row.minAtk);
    EXPECT_EQ(a.maxAtkInterval, row.maxAtk);
    EXPECT_EQ(a.standpre, row.standpre);
    EXPECT_EQ(a.movepre, row.movepre);
    EXPECT_EQ(a.canCounter, row.canCounter);
    EXPECT_EQ(a.canBigSkill, row.canBig);
    EXPECT_EQ(a.canHardAttack, row.canHard);
    EXPECT_EQ(a.randomactpre, 30);
    EXPECT_EQ(a.minDis, 5000);
    EXPECT_EQ(a.maxDis, 30000);
    // Fields outside the level keep the constructor's values.
    EXPECT_EQ(a.moveinterval, 5);
    EXPECT_EQ(a.dodgeordef, 50);
    EXPECT_EQ(a.atkInAirPre, 100);
  }
}

TEST_F(AIFiles, ANumberWithoutAFileIsALevelAndAnythingElseKeepsTheConstructorValues) {
  AIArgs level;
  level.LoadJson("50");
  EXPECT_EQ(level.defencePre, 55);
  EXPECT_EQ(level.minDis, 5000);
  EXPECT_EQ(level.defineAni, "");
  // Numbers just outside 1 to 100, a negative one, a word and an empty name all leave the
  // constructor's figures, such as minDis 1000 where a level would give 5000.
  for (const char* name : {"0", "101", "-3", "someone", ""}) {
    AIArgs a;
    a.LoadJson(name);
    EXPECT_EQ(a.defencePre, 100) << name;
    EXPECT_EQ(a.minDis, 1000) << name;
    EXPECT_EQ(a.maxAtkInterval, 180) << name;
  }
  // A file wins over the level its name would give.
  Set("50", std::string("{") + kRequired + "}");
  AIArgs file;
  file.LoadJson("50");
  // The file's 60 shows that it was read; level 50 would have given 55.
  EXPECT_EQ(file.defencePre, 60);
}

TEST_F(AIFiles, AbsentOptionalKeysTakeTheFileDefaultsNotTheConstructors) {
  Set("plain", std::string("{") + kRequired + "}");
  AIArgs a;
  a.LoadJson("plain");
  // The constructor has 180 here and a file without the key gives 120; dodgeordef likewise becomes
  // 100 instead of 50. A loader that merely skipped absent keys would fail on both.
  EXPECT_EQ(a.maxAtkInterval, 120);
  EXPECT_EQ(a.minAtkInterval, 60);
  EXPECT_EQ(a.maxComboTimes, 3);
  EXPECT_EQ(a.minComboTimes, 3);
  EXPECT_EQ(a.dodgeordef, 100);
  EXPECT_TRUE(a.canBigSkill);
  EXPECT_FALSE(a.canHardAttack);
  EXPECT_EQ(a.canCounter, 0);
  EXPECT_EQ(a.bOrder, 0);
  EXPECT_EQ(a.reactionSpeed, 0);
  EXPECT_EQ(a.mistakeAtkPre, 40);
  EXPECT_EQ(a.defenceType, 3);
  EXPECT_EQ(a.defineenditerval, 0);
  EXPECT_EQ(a.beatPre, 40);
  EXPECT_EQ(a.movepre, 20);

  // Each optional value differs from its file default, so a key that is not read shows up. Some
  // keys differ from their fields: defineOrder fills bOrder, and dogedef fills dodgeordef.
  Set("full", std::string("{") + kRequired +
                  R"(,"defineOrder":1,"dogedef":7,"canCounter":30,"canBigSkill":false,"canHardAttack":true,)"
                  R"("defineenditerval":9,"maxComboTimes":8,"mistakeAtkPre":5})");
  AIArgs b;
  b.LoadJson("full");
  EXPECT_EQ(b.bOrder, 1);
  EXPECT_EQ(b.dodgeordef, 7);
  EXPECT_EQ(b.canCounter, 30);
  EXPECT_FALSE(b.canBigSkill);
  EXPECT_TRUE(b.canHardAttack);
  EXPECT_EQ(b.defineenditerval, 9);
  EXPECT_EQ(b.maxComboTimes, 8);
  EXPECT_EQ(b.mistakeAtkPre, 5);
}

TEST_F(AIFiles, CanCounterIsReadOnlyAsAnInteger) {
  Set("text", std::string("{") + kRequired + R"(,"canCounter":"30"})");
  AIArgs a;
  a.LoadJson("text");
  // A quoted number counts as absent and raises nothing, unlike the quoted maxAtkInterval in the
  // next test.
  EXPECT_EQ(a.canCounter, 0);
}

TEST_F(AIFiles, BrokenFilesRaiseNamingTheFileAndMember) {
  struct Case {
    std::string json, needle;
  } cases[] = {
      {R"({"defineiterval":1})", "defineAni"},                                    // a required key missing
      {std::string("{") + kRequired + R"(,"maxAtkInterval":"90"})", "maxAtkInterval"},  // wrong type
      {std::string("{") + kRequired + R"(,"canBigSkill":1})", "canBigSkill"},       // a flag that is no boolean
      {R"({"defineiterval":1,"defineAni":3})", "defineAni"},
      {"{not json", "malformed"},
      {"[1,2]", "jsondata/aidata/bad.json"},
  };
  // Every message must hold both the needle and the file's path. For the array, which has no
  // member to name, the path serves as the needle too.
  for (const Case& c : cases) {
    Set("bad", c.json);
    AIArgs a;
    try {
      a.LoadJson("bad");
      // Reached only if loading succeeded; an exception other than Json::Error is not caught and
      // fails the test as well.
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const Json::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("jsondata/aidata/bad.json"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace Game
