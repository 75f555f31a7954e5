// The sample data set (data/sample) decodes cleanly and holds what whole battles need.
#include "battle/data/DataText.h"
#include "battle/data/FileTextLoader.h"
#include "battle/base/Fps.h"
#include "battle/data/RoleJsonDataCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Game {
namespace {

// Each test starts from the sample set decoded as a server would decode it, with whatever was
// logged on the way held in errors_. The ISClient flag and the Fps instance are shared by the
// whole process, so SetUp changes them and TearDown puts them back.
class SampleData : public ::testing::Test {
 protected:
  void SetUp() override {
    savedClient_ = Fps::ISClient;
    Fps::ISClient = false;
    loader_.Install();
    // Both delegates feed one list, so a plain log line counts against the data just as an error
    // does. They have to be in place before the cache decodes, or early messages would be missed.
    Fps::instance().ErrorLogDele = [this](std::string_view m) { errors_.emplace_back(m); };
    Fps::instance().LogDele = [this](std::string_view m) { errors_.emplace_back(m); };
    cache_ = std::make_unique<RoleJsonDataCache>();
    cache_->ServerDecodeBaseData();
    // Effects and sounds are loaded here for each hero, so anything logged by that step is also in
    // errors_ before a test body runs.
    for (const auto& [id, hero] : cache_->dicHeroData) cache_->loadEffectSoundData(hero, nullptr);
  }
  void TearDown() override {
    Fps::ISClient = savedClient_;
    // The delegates capture this fixture, so the Fps instance that holds them is given up before
    // the fixture is destroyed.
    Fps::Depose();
  }
  Json::Document Parse(const std::string& path) { return Json::Parse(loader_.Load(path), path); }

  // Declared before cache_, so it is destroyed after it: members go in reverse order of
  // declaration.
  FileTextLoader loader_{FIGHTCORE_SOURCE_DIR "/data/sample"};
  std::unique_ptr<RoleJsonDataCache> cache_;  // made once the loader is installed
  // Owns copies of the messages, because the delegates receive only string views.
  std::vector<std::string> errors_;
  bool savedClient_ = true;
};

const char* const kFighters[] = {"101", "102"};

TEST_F(SampleData, DecodesWithoutALogLine) {
  // The streamed front() is evaluated only when the check fails, that is, when the list has at
  // least one entry, so it never touches an empty vector.
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_EQ(cache_->dicRoleJsonData.size(), 3u);  // two fighters and the fireball
  EXPECT_TRUE(cache_->dicBaseThrowData.contains("101_fireball"));
  EXPECT_EQ(cache_->version, 1);
  for (const char* role : kFighters) {
    EXPECT_TRUE(cache_->dicUseActPowerData.contains(role)) << role;  // one row per fighter
    EXPECT_TRUE(cache_->dicComboData.contains(role)) << role;
    // Effects and sounds are keyed by the role id plus a suffix, for example "101effect" and
    // "101sound". A missing key makes at() throw, which fails the test as well.
    EXPECT_FALSE(cache_->dicRoleEffectData.at(std::string(role) + "effect").empty());
    EXPECT_FALSE(cache_->dicRoleSoundData.at(std::string(role) + "sound").empty());
  }
}

TEST_F(SampleData, FightersHaveEveryActTheBattleNeeds) {
  std::vector<std::string> needed = {
      "stand", "falldown", "move_forward", "move_backward", "turn", "crouch_turn", "crouch", "crouching", "crouch_end",
      "sd", "sding", "sd_end", "sd_hit", "sd_hit_re", "cd", "cding", "cd_end", "cd_hit", "cd_hit_re",
      "ad", "ading", "ad_end", "ad_hit", "hit_fly1", "hit_fly2", "hit_fly_light", "hit_fall", "hit_rotate",
      "hit_fly_hard", "hit_fall_hard", "hit_inclined", "knock_wall", "get_up_front", "utk", "rush", "rush_end",
      "jump", "jump_front", "jump_back", "back_off", "dodge_front", "dodge_back", "counter", "counter_air", "r1",
      "hard_attack", "provoke", "grab"};
  for (const char* kind : {"mid", "up", "down"}) {
    for (int i = 1; i <= 3; ++i) {
      // Adds 3 kinds x 3 strengths x 2 = 18 names, from "hit_mid1" and "hit_mid1_re" to
      // "hit_down3_re". The second push builds on the name that was just added.
      needed.push_back("hit_" + std::string(kind) + std::to_string(i));
      needed.push_back(needed.back() + "_re");
    }
  }
  for (const char* id : kFighters) {
    auto role = cache_->getRoleJsonData(id);
    for (const std::string& act : needed) EXPECT_TRUE(role->dicAni.contains(act)) << id << " lacks " << act;
    // Each state machine row names the act it starts, so a row pointing at an act the role lacks
    // is caught here with its index.
    for (const MeChineStateItem& row : role->lsMechine) {
      EXPECT_TRUE(role->dicAni.contains(row.sAct)) << id << " row " << row.index << " starts " << row.sAct;
    }
    // Hit reactions land on a lying act that gets up.
    const AniInfo& fly = role->dicAni.at("hit_fly1");
    EXPECT_EQ(fly.getFrameIndex(0).state, RoleState::HitFly);
    const std::string_view lie = fly.getFrameIndex(0).sFall;
    // An ASSERT, because the next line looks the same name up with at() and would throw if the act
    // were absent.
    ASSERT_TRUE(role->dicAni.contains(lie));
    EXPECT_EQ(role->dicAni.at(lie).getFrameIndex(0).state, RoleState::Down);
    EXPECT_EQ(role->dicAni.at("hit_mid1").getFrameIndex(0).state, RoleState::HitBack);
    EXPECT_EQ(role->dicAni.at("sd_hit").getFrameIndex(0).goon, 2);
    EXPECT_NE(role->dicAni.at("utk").getFrameIndex(0).dicUtkPos, nullptr);
  }
  // A projectile is a role of its own with its own acts, while the fighter's "fireball" act
  // carries the bThrow mark.
  auto fireball = cache_->getRoleJsonData("101_fireball");
  EXPECT_TRUE(fireball->dicAni.contains("move"));
  EXPECT_TRUE(fireball->dicAni.contains("hit_enemy"));
  EXPECT_TRUE(cache_->getRoleJsonData("101")->dicAni.at("fireball").bThrow);
}

TEST_F(SampleData, EveryActsFirstFrameSetsItsState) {
  for (const char* id : {"101", "102", "101_fireball"}) {
    auto role = cache_->getRoleJsonData(id);
    for (const auto& [name, ani] : role->dicAni) {
      // getFrameIndex returns a shared empty record for an index without a frame, so an act
      // lacking frame 0 is judged by that record's values instead of throwing.
      const GameObjFrameData& f = ani.getFrameIndex(0);
      // The first frame must name the very act it is stored under; the checks below then reject
      // values left at -1, UnDefine or a zero body box.
      EXPECT_EQ(f.sBeing, name) << id << " " << name;
      EXPECT_NE(f.goon, -1) << id << " " << name;
      EXPECT_NE(f.state, RoleState::UnDefine) << id << " " << name;
      EXPECT_NE(f.bodyState, BodyState::UnDefine) << id << " " << name;
      EXPECT_FALSE(f.rcBody == GameRect::zero) << id << " " << name;
    }
  }
}

TEST_F(SampleData, ShakesCombosAndAiFilesAreConsistent) {
  Json::Document shakes = Parse("jsondata/shakedata.json");
  std::set<std::string> shakeNames;
  // Collects the shake names first, since the frames checked further down refer to shakes by name.
  Json::Node(shakes, "shakedata.json").ForEachMember([&](std::string_view name, const Json::Node& steps) {
    shakeNames.emplace(name);
    steps.ForEachElement([&](std::size_t, const Json::Node& step) {
      std::vector<std::string_view> xy = SplitText(step.String(), ',');
      // Guards the xy[0] and xy[1] reads below. Inside the lambda a failed ASSERT leaves only this
      // call, so the remaining steps are still checked. Parts after the second are allowed and not
      // looked at.
      ASSERT_GE(xy.size(), 2u);
      EXPECT_TRUE(ParseIntText(xy[0]) && ParseIntText(xy[1])) << step.String();
    });
  });
  for (const char* id : {"101", "102", "101_fireball"}) {
    for (const auto& [name, ani] : cache_->getRoleJsonData(id)->dicAni) {
      for (const auto& [index, f] : ani.dicFrameData) {
        // A frame can name two shakes. An empty name and "DEFAULT" are exempt; any other name must
        // be a member of shakedata.json.
        for (std::string_view sk : {f.sShake, f.sHitShake}) {
          if (!sk.empty() && sk != "DEFAULT") {
            EXPECT_TRUE(shakeNames.contains(std::string(sk))) << name << " " << sk;
          }
        }
      }
    }
  }

  for (const auto& [group, combos] : cache_->dicComboData) {
    auto role = cache_->getRoleJsonData(group);
    for (const ComboData& combo : combos) {
      // A route is a flat list of triples: act, number, next act. For example "a,5,b,b,3,c" gives
      // (a,5,b) and (b,3,c); at i = 3 the check compares route[3] with route[2], both "b".
      std::vector<std::string_view> route = SplitText(combo.keyact, ',');
      // Without a multiple of three, the reads at i + 1 and i + 2 could run past the end, so the
      // test stops here.
      ASSERT_EQ(route.size() % 3, 0u) << combo.keyact;
      for (std::size_t i = 0; i < route.size(); i += 3) {
        EXPECT_TRUE(role->dicAni.contains(route[i]));
        EXPECT_TRUE(ParseIntText(route[i + 1]));
        EXPECT_TRUE(role->dicAni.contains(route[i + 2]));
        if (i > 0) {
          EXPECT_EQ(route[i], route[i - 1]) << "each triple starts with the previous one's next act";
        }
      }
    }
  }

  const char* const required[] = {"defineiterval", "moveinterval", "defencePre", "beatPre", "counterPre", "atkInAirPre",
                                  "atkfloorPre", "firstPre", "stateatkPre", "normalPre", "minDis", "maxDis", "movepre",
                                  "standpre", "randomactpre", "adventureFrame"};
  for (const char* name : {"jsondata/aidata/normal.json", "jsondata/aidata/hard.json"}) {
    Json::Document ai = Parse(name);
    Json::Node root(ai, name);
    EXPECT_NO_THROW(root.RequireString("defineAni")) << name;
    // Each key has its own check, so one run reports every missing or non-integer key together
    // with its file.
    for (const char* key : required) EXPECT_NO_THROW(root.RequireInt(key)) << name << " " << key;
  }
}

}  // namespace
}  // namespace Game
